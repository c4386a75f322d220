// Screen services of the three programs: clear, colours, cursor placement and
// the wait for a key. With the entry reader, these are the only code that
// touches the terminal; all text goes through std::cout.
#pragma once

#include <string>

// Call first in main: looks once at whether standard input and output are
// terminals and prepares the standard streams for them. `program` names the
// program in the message for a failed write.
void console_start(const char* program);

// Put the cursor on (column, line), counted from 0 at the top left. Each value
// is cut to its low 16 bits read as a signed number; a negative one leaves the
// cursor where it is.
void gotoxy(int column, int line);

// gotoxy, then the text.
void write_at(int column, int line, const char* text);

// Blank screen, cursor at the top left.
void clear_screen();

// Black text on a bright white background over the whole screen.
void set_colours();

// Hold the screen until a key is pressed (nothing when input is not a terminal).
void wait_key();

// A coordinate as the console takes it: the low 16 bits read as a signed number.
int cut16(int v);

// The bytes that move a terminal's cursor to (column, line), or "" when the
// cut values leave it in place.
std::string cursor_sequence(int column, int line);
