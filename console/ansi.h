// The cursor of a terminal driven by ANSI escape sequences, as far as the
// programs need to know it: which column the output has reached, and where
// the echo of a typed line leaves the cursor. A refused entry is erased by
// moving back over what was echoed, so all moves here are relative and stay
// right when the screen has scrolled.
#pragma once

#include "passthrough.h"

#include <string>
#include <string_view>

// A terminal's own line mode (no escapes, no line editor) is met on POSIX
// alone: the page's terminal always has both, and its build leaves out what
// serves that mode only.
#ifdef __EMSCRIPTEN__
constexpr bool line_mode_met = false;
#else
constexpr bool line_mode_met = true;
#endif

// Where an echo leaves the cursor: rows moved down, and the column (equal to
// the width while a wrap is pending, as after writing the last column).
struct EchoEnd {
    int rows;
    int column;
};

// The echo of `text` from `column` in a terminal `width` columns wide: line
// ends start a new row, tabs go to the next multiple of 8, control bytes
// show as ^X, and with `utf8` the continuation bytes of a character take no
// cell.
EchoEnd echo_end(int column, std::string_view text, int width, bool utf8);

// The bytes a terminal shows for `text` typed at it (control bytes as ^X).
std::string echo_text(std::string_view text);

// A column counted without wrapping, on a terminal `width` columns wide
// (equal to the width while a wrap is pending).
int fold_column(int column, int width);

// Passes output on to a terminal and follows the cursor's column through the
// text, tabs, line ends and the cursor sequences written (ESC [ row ; col H,
// ESC [ col G). The column is counted without wrapping; column_on() folds it
// into a terminal of a given width. It also counts the line ends written and
// keeps the text of the row being written (a prompt, to show it again in
// line mode).
class ColumnTracker : public PassThrough {
public:
    ColumnTracker(std::streambuf* out, bool utf8) : PassThrough(out), utf8_(utf8) {}

    int column_on(int width) const { return fold_column(column_, width); }
    int column() const { return column_; }
    void set_column(int column) { column_ = column; }
    bool utf8() const { return utf8_; }
    int line_ends() const { return line_ends_; }
    void set_line_ends(int n) { line_ends_ = n; }
    const std::string& row() const { return row_; }

    // Bytes the terminal itself echoed (its line mode): followed, not written.
    void echoed(std::string_view bytes);

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    void follow(unsigned char b);

    bool utf8_;
    int column_ = 0;
    int line_ends_ = 0;
    std::string row_;
    enum class Seq { none, escape, csi } seq_ = Seq::none;
    int params_[2] = {0, 0};
    int nparams_ = 0;
};
