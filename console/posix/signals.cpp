// The handlers make async-signal-safe calls only.
#include "posix/signals.h"

#include "posix/terminal_modes.h"
#include "platform.h"
#include "terminal/host.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <unistd.h>

namespace {

volatile sig_atomic_t was_continued = 0;
volatile sig_atomic_t was_resized = 0;

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: give the terminal back, then die of the
// same signal (SA_RESETHAND has put the default action back).
extern "C" void on_fatal_signal(int sig)
{
    restore_modes();
    attributes_off();
    raise(sig);
}

// The program goes on after a stop: the dialogue's mode and colours again,
// once it holds the terminal (in the background it would take the shell's;
// a read there stops it again until it is brought back). The entry being
// typed is then written again (terminal/keyboard.cpp: write_screen_again).
void resume()
{
    attributes_on_again();
    if (tcgetpgrp(STDIN_FILENO) == getpgrp() && take_wanted_mode())
        was_continued = 1;
}

// SIGTSTP, SIGTTIN, SIGTTOU: give the terminal back and stop as the default
// action would; on_continue runs when the program goes on. Where no shell
// controls the program's process group (an orphaned group), the system drops
// the stop and the program goes on at once: it takes the terminal back as
// after a continue.
extern "C" void on_stop_signal(int sig)
{
    int saved_errno = errno;
    hold_typed_line();
    restore_modes();
    attributes_off();
    struct sigaction stop = {}, ours;
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, &ours);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig); // stopped here until continued
    sigaction(sig, &ours, nullptr);
    resume(); // after a continue, on_continue has done it already
    errno = saved_errno;
}

// After any stop, SIGSTOP included.
extern "C" void on_continue(int)
{
    int saved_errno = errno;
    resume();
    errno = saved_errno;
}

extern "C" void on_resize(int)
{
    was_resized = 1;
}

struct Catch {
    int sig;
    void (*handler)(int);
    bool fatal; // reset to the default on entry, and raised again at once
};

constexpr Catch caught[] = {
    {SIGINT, on_fatal_signal, true},
    {SIGTERM, on_fatal_signal, true},
    {SIGHUP, on_fatal_signal, true},
    {SIGQUIT, on_fatal_signal, true},
    {SIGTSTP, on_stop_signal, false},
    {SIGTTIN, on_stop_signal, false},
    {SIGTTOU, on_stop_signal, false},
    {SIGCONT, on_continue, false},
    {SIGWINCH, on_resize, false},
};
constexpr int ncaught = static_cast<int>(std::size(caught));

struct sigaction previous[ncaught];

} // namespace

// Inside a handler the others wait, so a restore is never cut short; SIGTTOU
// among them lets the terminal be given back from the background too. No
// SA_RESTART: a read of the keyboard returns, so the reader sees a continue
// or a resize at once.
void catch_signals()
{
    sigset_t all;
    sigemptyset(&all);
    for (const Catch& c : caught)
        sigaddset(&all, c.sig);
    for (int i = 0; i < ncaught; ++i) {
        sigaction(caught[i].sig, nullptr, &previous[i]);
        if (previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction on = {};
        on.sa_handler = caught[i].handler;
        if (caught[i].fatal)
            on.sa_flags = SA_RESETHAND | SA_NODEFER;
        on.sa_mask = all;
        sigdelset(&on.sa_mask, SIGCONT); // a stopped handler must see it
        sigaction(caught[i].sig, &on, nullptr);
    }
}

void release_signals()
{
    for (int i = 0; i < ncaught; ++i)
        sigaction(caught[i].sig, &previous[i], nullptr);
}

unsigned take_key_events()
{
    unsigned events = 0;
    if (was_continued) {
        was_continued = 0;
        events |= KeyEvents::continued;
    }
    if (was_resized) {
        was_resized = 0;
        events |= KeyEvents::resized;
    }
    return events;
}
