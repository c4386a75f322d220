// console_out on a terminal: the column tracker it writes through, and what
// the terminal can show. For the terminal's own code; set up by
// start_terminal_output (terminal.h) once standard output is a terminal.
#pragma once

#include "output/latin1.h"
#include "terminal/column_tracker.h"
#include "terminal/form_copy.h"
#include "terminal/row_wrap.h"
#include "terminal/terminal.h"

#include <cstddef>
#include <string_view>

// The filters console_out writes through on a terminal, each handing its
// text to the next, from the front to standard output:
//   copy     FormCopy: what the screen shows, kept to write it again (where
//            the terminal takes escapes; elsewhere console_out starts at wrap)
//   wrap     RowWrap: rows broken between words, their cells counted in the
//            program's Latin-1, a byte a cell
//   charset  CharsetOut: that Latin-1 in the terminal's character set
//   tracker  ColumnTracker: the cursor's column, in the terminal's characters
// An entry's echo is in the terminal's character set already: it enters at
// the tracker (typed()). The members are made from standard output back to
// the front, each with the next.
class OutputChain {
public:
    OutputChain(Sink* out, Charset charset, bool escapes, int (*width)());
    OutputChain(const OutputChain&) = delete;
    OutputChain& operator=(const OutputChain&) = delete;

    Sink* front() { return escapes_ ? static_cast<Sink*>(&copy) : &wrap; }
    Sink* typed() { return &tracker; }

    ColumnTracker tracker;
    CharsetOut charset_out;
    RowWrap wrap;
    FormCopy copy;

private:
    bool escapes_;
};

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
