#include "posix/terminal_modes.h"

#include "posix/signals.h"
#include "terminal/escapes.h"
#include "terminal/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <termios.h>
#include <unistd.h>

namespace {

struct termios saved_modes; // the user's
struct termios keys_modes;
// The entries in the terminal's own line mode: the user's modes, but the
// stop key (Ctrl-Z) keeps the line typed so far (NOFLSH), which the stop
// takes back from the terminal (hold_typed_line) and the program gives the
// entry after the continue.
struct termios line_modes;

// The dialogue's state, each a Mode: the entries' for the run, the one
// wanted now, the terminal's now. sig_atomic_t, as the handlers read them.
volatile sig_atomic_t entries = static_cast<int>(Mode::user);
volatile sig_atomic_t wanted = static_cast<int>(Mode::user);
volatile sig_atomic_t current = static_cast<int>(Mode::user);

// The program's colours: none set, on the screen now, or set but given back
// for the shell (a stop, the end) and wanted again after a continue.
enum Colours : int { none, on, given_back };
volatile sig_atomic_t colours = none;

char held[4096];
volatile sig_atomic_t held_size = 0;

// Bytes straight to the terminal, from a signal handler too.
void write_out(const char* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t n = write(STDOUT_FILENO, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void set_modes(const struct termios& modes)
{
    while (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

// The terminal in `mode` now.
void take(Mode mode)
{
    set_modes(mode == Mode::keys ? keys_modes : mode == Mode::line ? line_modes : saved_modes);
    current = static_cast<int>(mode);
}

} // namespace

Mode wanted_mode()
{
    return static_cast<Mode>(static_cast<int>(wanted));
}

Mode current_mode()
{
    return static_cast<Mode>(static_cast<int>(current));
}

void colours_set()
{
    colours = on;
}

void attributes_off()
{
    if (colours == on) {
        int saved_errno = errno;
        write_out(esc::attributes_off, sizeof esc::attributes_off - 1);
        colours = given_back;
        errno = saved_errno;
    }
}

void attributes_on_again()
{
    if (colours == given_back && tcgetpgrp(STDOUT_FILENO) == getpgrp()) {
        int saved_errno = errno;
        write_out(esc::colours_on, sizeof esc::colours_on - 1);
        colours = on;
        errno = saved_errno;
    }
}

// In a stop handler, at an entry in line mode: the part of a line typed so
// far, taken from the terminal (out of canonical mode for a moment, the
// bytes waiting become readable), so that the shell does not get it.
void hold_typed_line()
{
    if (current_mode() != Mode::line)
        return;
    int saved_errno = errno;
    struct termios now = line_modes;
    now.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    now.c_cc[VMIN] = 0;
    now.c_cc[VTIME] = 0;
    set_modes(now);
    while (held_size < static_cast<sig_atomic_t>(sizeof held)) {
        ssize_t n = read(STDIN_FILENO, held + held_size, sizeof held - static_cast<std::size_t>(held_size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        held_size = held_size + static_cast<sig_atomic_t>(n);
    }
    set_modes(line_modes);
    errno = saved_errno;
}

std::string take_held_line()
{
    std::string line(held, static_cast<std::size_t>(held_size));
    held_size = 0;
    return line;
}

void restore_modes()
{
    if (current_mode() != Mode::user)
        take(Mode::user);
}

bool take_wanted_mode()
{
    if (wanted_mode() == Mode::user)
        return false;
    take(wanted_mode());
    return true;
}

void want_keys()
{
    wanted = static_cast<int>(Mode::keys);
    take(Mode::keys);
}

void want_entries_mode()
{
    wanted = entries;
    take(wanted_mode());
}

void end_dialogue()
{
    if (wanted_mode() == Mode::user)
        return;
    wanted = static_cast<int>(Mode::user);
    entries = static_cast<int>(Mode::user);
    restore_modes();
    release_signals();
}

void start_dialogue(bool utf8, bool editing)
{
    if (tcgetattr(STDIN_FILENO, &saved_modes) != 0)
        return;
    keys_modes = saved_modes;
    keys_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys_modes.c_cc[VMIN] = 1;
    keys_modes.c_cc[VTIME] = 0;
    line_modes = saved_modes;
    line_modes.c_lflag |= NOFLSH;
    catch_signals();
    entries = static_cast<int>(editing ? Mode::keys : Mode::line);
    std::atexit(end_dialogue);
    want_entries_mode();
    if (!editing)
        return;
    const cc_t* cc = saved_modes.c_cc;
    start_line_editor(utf8, {cc[VERASE], cc[VKILL], cc[VWERASE]}, "");
}
