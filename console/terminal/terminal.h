// The console on a terminal driven by escape sequences: a POSIX terminal,
// and the web page's terminal. The code here serves both; this is what the
// two platforms' sides call. What they provide in turn is in terminal/host.h.
#pragma once

#include "output/latin1.h"

#include <string_view>

// A terminal's own line mode (no escapes, no line editor) is met on POSIX
// alone: the page's terminal always has both, and its build (which defines
// TERMINAL_LINE_MODE as 0) leaves out what serves that mode only.
#ifndef TERMINAL_LINE_MODE
#define TERMINAL_LINE_MODE 1
#endif
constexpr bool line_mode_met = TERMINAL_LINE_MODE;

// The wait's prompt; the cursor stays after its trailing space.
extern const char wait_prompt[];

// What the terminal can show, looked at once at the start.
struct TerminalFace {
    // Escape sequences at all (not with TERM=dumb or unset): without them the
    // entries are read in the terminal's own line mode.
    bool escapes = true;
    // The colours (not with NO_COLOR set).
    bool colours = true;
    // The form at its cells: 80 columns or more, and escapes. Else each row
    // of the form starts a new line at the left edge, blank rows kept, so no
    // text overwrites another.
    bool cells = true;
};

// The face of a terminal `width` columns wide, from TERM and NO_COLOR as
// given (nullptr when unset).
TerminalFace terminal_face(const char* term, const char* no_color, int width);

// console_out through the column tracker, and before it the programs'
// Latin-1 in the terminal's character set: widened for UTF-8, as plain
// letters for ASCII. Called once when standard output is a terminal.
void start_terminal_output(Charset charset, TerminalFace face);

// A line end if the output stands past the start of a row: the shell's
// prompt, after the run, starts at the left.
void end_row();

// ---- the line editor of the entries (keyboard and screen both terminals) ----
// The platform has put the terminal in a mode in which its driver echoes
// nothing; from here on each entry is read through the line editor, which
// echoes it at its prompt. `keys` are the terminal's erase, kill and
// word-erase characters; `earlier` the lines that Up recalls first, each
// ended by '\n'.
struct LineEditorKeys {
    unsigned char erase, kill, werase;
};
void start_line_editor(bool utf8, LineEditorKeys keys, std::string_view earlier);

// The whole screen written again for the terminal as it is now (a resize,
// a continue after a stop): the form, the entries so far, the entry being
// typed, or at the wait its prompt last.
void write_screen_again();

// An entry took its word, shown at its prompt: the screen's copy keeps it.
void entry_shown();

// Keys typed and not yet read are dropped (the wait for a key).
void drop_typed_keys();
