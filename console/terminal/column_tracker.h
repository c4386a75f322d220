// The cursor's column on a terminal driven by escape sequences, as far as
// the programs need to know it: console_out writes through a ColumnTracker.
#pragma once

#include "output/pass_through.h"

#include <string>
#include <string_view>

// Passes output on to a terminal and follows the cursor's column through the
// text, tabs, line ends and the cursor sequences written (ESC [ row ; col H,
// ESC [ col G). The column is counted without wrapping (fold_column, in
// echo.h, folds it into a width). It also counts the line ends written and
// keeps the text of the row being written (a prompt, to show it again in
// line mode).
class ColumnTracker : public PassThrough {
public:
    ColumnTracker(Sink* out, bool utf8) : PassThrough(out), utf8_(utf8) {}

    int column() const { return column_; }
    bool utf8() const { return utf8_; }
    int line_ends() const { return line_ends_; }
    void set_line_ends(int n) { line_ends_ = n; }
    const std::string& row() const { return row_; }

    // Bytes the terminal itself echoed (its line mode): followed, not written.
    void echoed(std::string_view bytes);

    // A row broken between words on a terminal `width` columns wide: the
    // cursor to the start of the next row. With soft breaks (a terminal
    // that wraps its rows) the row is filled with blanks, so that the
    // terminal wraps it: the two rows are then one to whoever reads the
    // screen (a screen reader, a copy of the text), and the column counts
    // on without wrapping. A row full to its edge with a word has no blank
    // to part its words that way, nor has a terminal that does not wrap:
    // there, and without soft breaks, by a line end, not counted among the line
    // ends (the flowing form counts its own rows by them) but among the
    // breaks.
    void break_row(int width);
    void set_soft_breaks(bool soft) { soft_ = soft; }
    int breaks() const { return breaks_; }
    // Inside an escape sequence written: its bytes take no cell.
    bool in_sequence() const { return seq_ != Seq::none; }

    std::size_t write(const char* s, std::size_t n) override;

private:
    void follow(unsigned char b);

    bool utf8_;
    bool soft_ = false;
    bool blank_ = false; // the last cell written is a blank
    int column_ = 0;
    int line_ends_ = 0;
    int breaks_ = 0;
    std::string row_;
    enum class Seq { none, escape, csi } seq_ = Seq::none;
    int params_[2] = {0, 0};
    int nparams_ = 0;
};
