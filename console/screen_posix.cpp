// Screen services on a POSIX terminal: what ansi_screen.cpp leaves to the
// platform, and the wait for a key with the terminal's modes.
#include "ansi_screen.h"
#include "keyboard.h"
#include "latin1.h"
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
#include <poll.h>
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

// ---- the terminal during the dialogue -----------------------------------------
// While the keyboard and the screen are both the terminal, the dialogue runs
// in one mode: non-canonical, no echo, one byte at a time; the keyboard's
// signals still work. The line editor echoes each entry when it reads it.
// On a terminal that takes no escape sequences the entries keep its own line
// mode, and only the wait for a key takes that mode, while it waits.
// Every way out gives the user's modes back: the end of the run, exit(), a
// signal that ends the program, and a stop (Ctrl-Z), after which a continue
// takes the dialogue's mode again. The handlers make async-signal-safe calls
// only.

struct termios saved_modes; // the user's
struct termios dialogue_modes;
volatile sig_atomic_t in_dialogue_mode = 0;
volatile sig_atomic_t dialogue = 0; // keyboard and screen are the terminal, until the end
volatile sig_atomic_t mode_wanted = 0; // the dialogue's mode, now (a continue takes it again)
volatile sig_atomic_t was_continued = 0;
volatile sig_atomic_t was_resized = 0;

void set_modes(const struct termios& modes)
{
    while (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

void restore_modes()
{
    if (in_dialogue_mode) {
        set_modes(saved_modes);
        in_dialogue_mode = 0;
    }
}

void take_dialogue_mode()
{
    mode_wanted = 1;
    in_dialogue_mode = 1;
    set_modes(dialogue_modes);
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

// After any stop, SIGSTOP included: the dialogue's mode again, once the
// program holds the terminal (in the background it would take the shell's;
// a read there stops it again until it is brought back). The entry being
// typed is then written again (see the line editor's reader).
extern "C" void on_continue(int)
{
    int saved_errno = errno;
    if (dialogue && mode_wanted && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
        take_dialogue_mode();
        was_continued = 1;
    }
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

// Installs the handlers, except for a signal the program was started with
// ignored (nohup, a background job): that one stays ignored. Inside a
// handler the others wait, so a restore is never cut short; SIGTTOU among
// them lets the terminal be given back from the background too. No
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

// The end of the dialogue, by any path: the user's modes, the user's handlers.
void end_dialogue()
{
    if (!dialogue)
        return;
    dialogue = 0;
    mode_wanted = 0;
    restore_modes();
    release_signals();
}

void start_dialogue(bool utf8, bool editing)
{
    if (tcgetattr(STDIN_FILENO, &saved_modes) != 0)
        return;
    dialogue_modes = saved_modes;
    dialogue_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    dialogue_modes.c_cc[VMIN] = 1;
    dialogue_modes.c_cc[VTIME] = 0;
    catch_signals();
    dialogue = 1;
    std::atexit(end_dialogue);
    if (!editing)
        return;
    // The text between two waits for the keyboard goes in one piece.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    take_dialogue_mode();
    const cc_t* cc = saved_modes.c_cc;
    start_line_editor(utf8, {cc[VERASE], cc[VKILL], cc[VWERASE]}, "");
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
    if (out_terminal) {
        bool utf8 = locale_is_utf8();
        TerminalFace face = terminal_face(std::getenv("TERM"), std::getenv("NO_COLOR"), terminal_width());
        start_terminal_output(utf8, face);
        if (in_terminal)
            start_dialogue(utf8, face.escapes);
    }
}

void write_in_locale(const char* latin1)
{
    if (out_terminal || !locale_is_utf8()) { // a terminal's output is widened already
        std::cout << latin1;
        return;
    }
    Latin1ToUtf8 widen(std::cout.rdbuf());
    std::ostream(&widen) << latin1;
}

void platform_finish(int)
{
    end_dialogue();
}

int terminal_width()
{
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

// The wait for a key, when the keyboard and the screen are both the
// terminal: keys typed before it are dropped, and the one that ends it is
// not echoed; the rest of that key's sequence (an arrow's, say) goes too.
// With the keyboard piped and the screen a terminal, no wait: the output
// ends at the start of a row.
void wait_key()
{
    if (!dialogue) {
        if (out_terminal)
            end_row();
        return;
    }
    std::cout << wait_prompt << std::flush;
    bool line_mode = !in_dialogue_mode;
    if (line_mode)
        take_dialogue_mode();
    drop_typed_keys();
    tcflush(STDIN_FILENO, TCIFLUSH);
    unsigned char key;
    ssize_t n;
    while ((n = read(STDIN_FILENO, &key, 1)) < 0 && errno == EINTR) {
    }
    if (n == 1 && key == 0x1B) {
        char rest[64];
        while (read_keys(rest, sizeof rest, 100) > 0) {
        }
    }
    if (line_mode) {
        mode_wanted = 0;
        restore_modes();
    }
    std::cout << std::endl;
}

// ---- the keyboard -------------------------------------------------------------

long read_keys(char* buf, std::size_t size, int wait_ms)
{
    if (wait_ms >= 0) {
        struct pollfd p = {STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, wait_ms);
        if (ready == 0)
            return 0;
        if (ready < 0)
            return errno == EINTR ? 0 : -1;
    }
    ssize_t n = read(STDIN_FILENO, buf, size);
    if (n > 0)
        return static_cast<long>(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return 0;
    return -1; // the end of input, or a read error, which ends it too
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

void keep_line(std::string_view) {}
