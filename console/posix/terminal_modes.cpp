#include "posix/terminal_modes.h"

#include "posix/signals.h"
#include "terminal/escapes.h"
#include "terminal/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <termios.h>
#include <unistd.h>

namespace {

struct termios saved_modes; // the user's
struct termios dialogue_modes;
// The entries in the terminal's own line mode: the user's modes, but the
// stop key (Ctrl-Z) keeps the line typed so far (NOFLSH), which the stop
// takes back from the terminal (hold_typed_line) and the program gives the
// entry after the continue.
struct termios line_modes;
volatile sig_atomic_t line_entries = 0;
char held[4096];
volatile sig_atomic_t held_size = 0;
volatile sig_atomic_t in_mode = 0; // a mode of the dialogue's is the terminal's
volatile sig_atomic_t dialogue = 0;    // keyboard and screen are the terminal, until the end
volatile sig_atomic_t mode_wanted = 0; // the dialogue's mode, now (a continue takes it again)
volatile sig_atomic_t colours = 0;     // the program's colours are the terminal's now
volatile sig_atomic_t colours_wanted = 0;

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

} // namespace

void colours_set()
{
    colours = 1;
    colours_wanted = 1;
}

void attributes_off()
{
    if (colours) {
        int saved_errno = errno;
        write_out(esc::attributes_off, sizeof esc::attributes_off - 1);
        colours = 0;
        errno = saved_errno;
    }
}

void attributes_on_again()
{
    if (colours_wanted && !colours && tcgetpgrp(STDOUT_FILENO) == getpgrp()) {
        int saved_errno = errno;
        write_out(esc::colours_on, sizeof esc::colours_on - 1);
        colours = 1;
        errno = saved_errno;
    }
}

// In a stop handler, at an entry in line mode: the part of a line typed so
// far, taken from the terminal (out of canonical mode for a moment, the
// bytes waiting become readable), so that the shell does not get it.
void hold_typed_line()
{
    if (!line_entries || mode_wanted || !in_mode)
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

bool line_entries_wanted()
{
    return line_entries;
}

void take_line_mode()
{
    in_mode = 1;
    set_modes(line_modes);
}

void restore_modes()
{
    if (in_mode) {
        set_modes(saved_modes);
        in_mode = 0;
    }
}

bool dialogue_mode_wanted()
{
    return dialogue && mode_wanted;
}

void take_dialogue_mode()
{
    mode_wanted = 1;
    in_mode = 1;
    set_modes(dialogue_modes);
}

void leave_dialogue_mode()
{
    mode_wanted = 0;
    if (line_entries)
        take_line_mode();
    else
        restore_modes();
}

bool in_dialogue()
{
    return dialogue;
}

bool in_dialogue_mode()
{
    return in_mode && mode_wanted;
}

void end_dialogue()
{
    if (!dialogue)
        return;
    dialogue = 0;
    line_entries = 0;
    leave_dialogue_mode();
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
    if (!editing) {
        line_modes = saved_modes;
        line_modes.c_lflag |= NOFLSH;
        line_entries = 1;
        take_line_mode();
        return;
    }
    // The text between two waits for the keyboard goes in one piece.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    take_dialogue_mode();
    const cc_t* cc = saved_modes.c_cc;
    start_line_editor(utf8, {cc[VERASE], cc[VKILL], cc[VWERASE]}, "");
}
