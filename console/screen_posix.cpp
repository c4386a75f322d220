// Screen services on a POSIX terminal, through ANSI escape sequences.
#include "common.h"
#include "screen.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ---- escape sequences -------------------------------------------------------

constexpr const char clear_seq[] = "\x1b[H\x1b[2J";            // cursor home, erase screen
constexpr const char colour_seq[] = "\x1b[30;107m\x1b[2J";     // black on bright white, erase so the background fills
constexpr const char wait_prompt[] = "Presione una tecla para continuar . . . ";

// ---- state, set once by console_start ---------------------------------------

bool out_tty = false;
bool in_tty = false;

// Restores std::cout's own buffer when the program ends, before the standard
// streams are flushed for the last time.
struct Utf8Output {
    std::streambuf* saved = nullptr;
    std::unique_ptr<Latin1ToUtf8> filter;
    ~Utf8Output()
    {
        if (saved) {
            std::cout.flush();
            std::cout.rdbuf(saved);
        }
    }
} utf8_output;

bool locale_is_utf8()
{
    // Only the character set of the environment matters; numbers stay "C".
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

// ---- terminal modes during the wait -----------------------------------------

struct termios saved_modes;
volatile sig_atomic_t modes_changed = 0;

void restore_modes()
{
    if (modes_changed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
        modes_changed = 0;
    }
}

// SIGINT, SIGTERM or SIGHUP while waiting: give the terminal back, then die of
// the same signal (the handler was reset to the default on entry).
extern "C" void on_fatal_signal(int sig)
{
    restore_modes();
    raise(sig);
}

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP};

// Non-canonical, no echo, one byte at a time; keys typed ahead are dropped.
// Signals from the keyboard (Ctrl-C) still work.
bool enter_key_mode()
{
    if (tcgetattr(STDIN_FILENO, &saved_modes) != 0)
        return false;
    struct termios raw = saved_modes;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    modes_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        restore_modes();
        return false;
    }
    return true;
}

} // namespace

void console_start(const char* program)
{
    console_program = program;
    out_tty = isatty(STDOUT_FILENO) == 1;
    in_tty = isatty(STDIN_FILENO) == 1;
    // A closed pipe is a write error reported at the end, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    // Nobody reads prompts from a pipe: no flush before every entry.
    if (!in_tty)
        std::cin.tie(nullptr);
    if (out_tty && locale_is_utf8()) {
        utf8_output.filter = std::make_unique<Latin1ToUtf8>(std::cout.rdbuf());
        utf8_output.saved = std::cout.rdbuf(utf8_output.filter.get());
    }
}

void gotoxy(int column, int line)
{
    if (out_tty)
        std::cout << cursor_sequence(column, line);
}

void clear_screen()
{
    if (out_tty)
        std::cout << clear_seq;
}

void set_colours()
{
    if (out_tty)
        std::cout << colour_seq;
}

void wait_key()
{
    if (!in_tty)
        return;
    std::cout << wait_prompt << std::flush;

    constexpr int count = sizeof fatal_signals / sizeof fatal_signals[0];
    struct sigaction on_signal = {}, previous[count];
    on_signal.sa_handler = on_fatal_signal;
    on_signal.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&on_signal.sa_mask);
    for (int i = 0; i < count; ++i)
        sigaction(fatal_signals[i], &on_signal, &previous[i]);

    if (enter_key_mode()) {
        unsigned char key;
        while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
        }
        restore_modes();
    }

    for (int i = 0; i < count; ++i)
        sigaction(fatal_signals[i], &previous[i], nullptr);
    std::cout << std::endl;
}
