// Screen services on a POSIX terminal: what ansi_screen.cpp leaves to the
// platform, and the wait for a key with the terminal's modes.
#include "ansi_screen.h"
#include "keyboard.h"
#include "platform.h"
#include "screen.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The character set of the environment's locale. Only LC_CTYPE is looked
// at, and put back: the program's own locale stays "C", so numbers are read
// and written with a point.
bool locale_is_utf8()
{
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* cs = nl_langinfo(CODESET);
        utf8 = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

// ---- the terminal while waiting for a key ------------------------------------
// The wait puts the terminal in key mode: non-canonical, no echo, one byte at
// a time, keys typed ahead dropped; signals from the keyboard still work.
// Every way out gives the user's modes back: the key, the end of input, a
// signal that ends the program, and a stop (Ctrl-Z), after which a continue
// takes key mode again. The handlers make async-signal-safe calls only.

struct termios saved_modes; // the user's
struct termios key_modes;
volatile sig_atomic_t in_key_mode = 0;
volatile sig_atomic_t waiting = 0;

void set_modes(const struct termios& modes, int when)
{
    while (tcsetattr(STDIN_FILENO, when, &modes) != 0 && errno == EINTR) {
    }
}

void restore_modes()
{
    if (in_key_mode) {
        set_modes(saved_modes, TCSANOW);
        in_key_mode = 0;
    }
}

void take_key_mode()
{
    in_key_mode = 1;
    set_modes(key_modes, TCSAFLUSH);
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: give the terminal back, then die of the
// same signal (SA_RESETHAND has put the default action back).
extern "C" void on_fatal_signal(int sig)
{
    restore_modes();
    raise(sig);
}

// SIGTSTP, SIGTTIN, SIGTTOU: give the terminal back and stop as the default
// action would; on_continue runs when the program goes on.
extern "C" void on_stop_signal(int sig)
{
    int saved_errno = errno;
    restore_modes();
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
    errno = saved_errno;
}

// After any stop, SIGSTOP included: key mode again, once the program holds
// the terminal (in the background it would take the shell's; a read there
// stops it again until it is brought back).
extern "C" void on_continue(int)
{
    int saved_errno = errno;
    if (waiting && tcgetpgrp(STDIN_FILENO) == getpgrp())
        take_key_mode();
    errno = saved_errno;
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
};
constexpr int ncaught = static_cast<int>(std::size(caught));

// Installs the handlers, except for a signal the program was started with
// ignored (nohup, a background job): that one stays ignored. Inside a
// handler the others wait, so a restore is never cut short; SIGTTOU among
// them lets the terminal be given back from the background too.
void catch_signals(struct sigaction (&previous)[ncaught])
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

void release_signals(const struct sigaction (&previous)[ncaught])
{
    for (int i = 0; i < ncaught; ++i)
        sigaction(caught[i].sig, &previous[i], nullptr);
}

} // namespace

bool platform_is_terminal(int fd)
{
    return isatty(fd) == 1;
}

void platform_start()
{
    // A closed pipe is a write error reported at the end, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    if (out_terminal)
        start_terminal_output(locale_is_utf8());
}

void platform_finish(int) {}

int terminal_width()
{
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

void wait_key()
{
    if (!in_terminal)
        return;
    std::cout << wait_prompt << std::flush;

    struct sigaction previous[ncaught];
    catch_signals(previous);
    if (tcgetattr(STDIN_FILENO, &saved_modes) == 0) {
        key_modes = saved_modes;
        key_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        key_modes.c_cc[VMIN] = 1;
        key_modes.c_cc[VTIME] = 0;
        waiting = 1;
        take_key_mode();
        unsigned char key;
        while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
        }
        waiting = 0;
        restore_modes();
    }
    release_signals(previous);
    std::cout << std::endl;
}

// ---- entries at the keyboard ------------------------------------------------

std::size_t read_keyboard(char* buf, std::size_t size)
{
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buf, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return 0; // a read error ends the input
    }
}

