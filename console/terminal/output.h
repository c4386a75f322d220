// std::cout on a terminal: the column tracker it writes through, and what
// the terminal can show. For the terminal's own code; set up by
// start_terminal_output (terminal.h) once standard output is a terminal.
#pragma once

#include "terminal/column_tracker.h"
#include "terminal/terminal.h"

#include <string_view>

// The tracker std::cout writes through.
ColumnTracker& output_tracker();

// What the terminal can show.
const TerminalFace& output_face();

// Bytes straight to the terminal, past the Latin-1 widening: typed bytes are
// in the terminal's own character set already. (The filters hold nothing
// back, so these follow the program's text in order.)
void write_typed(std::string_view bytes);
