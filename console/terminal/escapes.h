// Every escape sequence the programs write to a terminal (ECMA-48 / VT100,
// as xterm.js, tmux and the usual terminals take them), each with what it
// does. Rows and columns are counted from 0 here, from 1 on the wire.
#pragma once

#include <string>

namespace esc {

constexpr char clear[] = "\x1b[H\x1b[2J";         // cursor to the top left, screen blank
constexpr char clear_scrollback[] = "\x1b[3J";    // the rows scrolled off the screen dropped
constexpr char colours[] = "\x1b[30;107m\x1b[2J"; // black on bright white; erase, so the background fills
constexpr char colours_on[] = "\x1b[30;107m";      // black on bright white from here on
constexpr char attributes_off[] = "\x1b[0m";       // the terminal's own colours and attributes again
constexpr char erase_below[] = "\x1b[J";          // blank from the cursor to the end of the screen
constexpr char erase_row_end[] = "\x1b[K";        // blank from the cursor to the end of its row

std::string cursor_to(int column, int line); // ESC [ line ; column H: to a cell
std::string rows_up(int n);                  // ESC [ n A: n rows up (nothing for 0, which would be 1)
std::string rows_down(int n);                // ESC [ n B: n rows down (nothing for 0)
std::string to_column(int column);           // ESC [ column G: to a column of the row

} // namespace esc

// The bytes that move a terminal's cursor to (column, line) as gotoxy does:
// each value cut to its low 16 bits read as a signed number (cut16); "" when
// a cut value is negative, and the cursor stays.
std::string cursor_sequence(int column, int line);
