// Rows that break between words, where the form's rows flow on a screen
// narrower than the form.
#pragma once

#include "output/pass_through.h"

#include <string>

class ColumnTracker;

// Passes the program's text (Latin-1: one byte, one cell) on to a terminal
// `width()` columns wide, holding back the word being written until its end
// shows whether it fits: a word that would pass the row's edge starts the
// next row (the tracker's break_row). A blank or tab that reaches the edge
// is the row's last; what follows it starts the next row. A word wider than
// the screen alone is written where it stands, cut at each row's end. The
// cursor's column comes from the tracker, which the text reaches through
// filters that hold nothing back.
class RowWrap : public PassThrough {
public:
    RowWrap(std::streambuf* out, ColumnTracker& tracker, int (*width)())
        : PassThrough(out), tracker_(tracker), width_(width) {}

    // What is held back (a word, a break at the edge) written now: before a
    // read of the column, or bytes that reach the terminal another way.
    void settle();

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool pass(char c);
    void place_word();
    bool put_cut(char c);
    int width() const;
    int column() const; // where the cursor stands on its row, 0 to width()

    ColumnTracker& tracker_;
    int (*width_)();
    std::string word_;
    bool at_edge_ = false; // a blank or tab ended the row: the next row is due
    bool cut_ = false;     // the word is wider than the screen: passed as it comes
};
