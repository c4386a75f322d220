// Screen services on a POSIX terminal, through ANSI escape sequences.
#include "ansi.h"
#include "common.h"
#include "keyboard.h"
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
#include <sys/ioctl.h>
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

// On a terminal std::cout writes through a column tracker (and, for a UTF-8
// locale, the Latin-1 widening before it). The own buffer comes back when
// the program ends, before the standard streams are flushed for the last time.
struct TerminalOutput {
    std::streambuf* saved = nullptr;
    std::unique_ptr<ColumnTracker> tracker;
    std::unique_ptr<Latin1ToUtf8> filter;
    ~TerminalOutput()
    {
        if (saved) {
            std::cout.flush();
            std::cout.rdbuf(saved);
        }
    }
} terminal_output;

int terminal_width()
{
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0)
        return ws.ws_col;
    return 80;
}

// Where the entry being read began, and the width it was typed in.
int entry_column = 0;
int entry_width = 80;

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
    if (in_tty)
        use_keyboard();
    if (out_tty) {
        bool utf8 = locale_is_utf8();
        TerminalOutput& t = terminal_output;
        t.tracker = std::make_unique<ColumnTracker>(std::cout.rdbuf(), utf8);
        std::streambuf* first = t.tracker.get();
        if (utf8) {
            t.filter = std::make_unique<Latin1ToUtf8>(first);
            first = t.filter.get();
        }
        t.saved = std::cout.rdbuf(first);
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

void keyboard_echoed(std::string_view text)
{
    ColumnTracker* t = terminal_output.tracker.get();
    if (!t)
        return;
    int width = terminal_width();
    t->set_column(echo_end(t->column_on(width), text, width, t->utf8()).column);
}

bool entry_on_screen()
{
    return out_tty;
}

void entry_begin()
{
    entry_width = terminal_width();
    entry_column = terminal_output.tracker->column_on(entry_width);
}

void erase_entry(std::string_view typed)
{
    EchoEnd end = echo_end(entry_column, typed, entry_width, terminal_output.tracker->utf8());
    std::cout << rows_up(end.rows) << to_column(entry_column) << erase_below;
}

void note_below(const char* message)
{
    std::cout << "\n\t\t" << message;
    // The message's rows, 16 columns of tabs included.
    int cells = 16 + static_cast<int>(std::strlen(message));
    std::cout << rows_up((cells - 1) / entry_width + 1) << to_column(entry_column);
}

void retype(std::string_view typed)
{
    // Straight to the terminal: typed bytes are in the terminal's own
    // character set already.
    std::cout.flush();
    std::string shown = echo_text(typed);
    terminal_output.tracker->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
}
