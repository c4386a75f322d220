// console_out on a terminal: the column tracker it writes through, and what
// the terminal can show. For the terminal's own code; set up by
// start_terminal_output (terminal.h) once standard output is a terminal.
#pragma once

#include "terminal/column_tracker.h"
#include "terminal/form_copy.h"
#include "terminal/terminal.h"

#include <cstddef>
#include <string_view>

// The tracker console_out writes through.
ColumnTracker& output_tracker();

// What the terminal can show.
const TerminalFace& output_face();

// The terminal's width may have changed: the form stands at its cells from
// 80 columns on, and flows below.
void follow_width();

// The copy of the screen console_out writes through where the screen can be
// written again (a terminal that takes escapes; elsewhere it is kept and
// not used).
FormCopy& form_copy();

// The screen written again from its copy, for the terminal's width of now:
// blank, coloured as it was, the form's text and the entries' words, the
// cursor where they leave it. False (nothing done) where the terminal takes
// no escapes.
bool write_form_again();

// A row of the table of steps laid out for the screen (written again from
// the copy, or as the table gives it): see RowWrap::table_row.
void lay_table_row(std::string_view text, const std::size_t* ends, std::size_t fields);

// Bytes straight to the terminal, past the Latin-1 widening: typed bytes are
// in the terminal's own character set already. (The filters hold nothing
// back, so these follow the program's text in order.)
void write_typed(std::string_view bytes);
