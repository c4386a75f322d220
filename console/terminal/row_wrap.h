// Rows that break between words, where the form's rows flow on a screen
// narrower than the form.
#pragma once

#include "output/pass_through.h"

#include <string>
#include <string_view>

class ColumnTracker;

// Passes the program's text (Latin-1: one byte, one cell) on to a terminal
// `width()` columns wide, holding back the word being written until its end
// shows whether it fits: a word that would pass the row's edge starts the
// next row (the tracker's break_row). A blank or tab that reaches the edge
// is the row's last; what follows it starts the next row. A word wider than
// the screen alone is written where it stands, cut at each row's end. The
// cursor's column comes from the tracker, which the text reaches through
// filters that hold nothing back.
//
// A row that begins at the left edge with a tab is held back whole until
// its end (or 1024 bytes): such a row wider than the screen first gives up
// its indentation (up to its last tab: the tabs place it on an 80-column
// screen, blanks after them align it). Still wider, a row with tabs between
// its words (a table of the dialogue's) is laid out by its tab stops, as
// many fields as fit with their room to the next stop, the rest on the next
// row, indented by 4 cells (so that none is read as a row of its own), so
// its header and its rows break after the same fields;
// other rows then break between words. So a table indented by tabs keeps
// its columns on a narrow screen.
//
// A row of the table of steps comes told as one, with its fields
// (table_row): wider than the screen, it is laid out by them, each its
// padding and its word: as many as fit on a row, then the next row indented
// by the first field's cells (the row's number), and so on. The header's
// fields end where the rows' fields do, so every row breaks after the same
// fields and each value stands under its name. A field wider than what is
// left of the screen after the indentation starts its row at the edge.
class RowWrap : public PassThrough {
public:
    RowWrap(Sink* out, ColumnTracker& tracker, int (*width)())
        : PassThrough(out), tracker_(tracker), width_(width) {}

    // What is held back (a word, a break at the edge) written now: before a
    // read of the column, or bytes that reach the terminal another way.
    void settle();

    std::size_t write(const char* s, std::size_t n) override;
    bool flush() override;

    // A row of the table of steps, from the start of a row: its text and
    // where each of its fields ends (see the class's comment). Its line end
    // comes through write().
    void table_row(std::string_view text, const std::size_t* ends, std::size_t fields);

private:
    bool put(char c);
    void lead(char c);
    void release();
    bool pass(char c);
    void place_word();
    bool put_cut(char c);
    void lay_tabbed();
    void write_field(std::string_view text);
    void finish_held();
    static constexpr std::size_t most_held = 1024; // a longer row is no table's
    static constexpr int continued = 4; // the indentation of a tabbed row's later rows
    int width() const;
    int column() const; // where the cursor stands on its row, 0 to width()

    ColumnTracker& tracker_;
    int (*width_)();
    std::string word_;
    bool at_edge_ = false; // a blank or tab ended the row: the next row is due
    bool cut_ = false;     // the word is wider than the screen: passed as it comes
    bool held_ = false;    // a row that begins with its indentation is held back
    std::string row_;            // that row so far
    std::size_t indent_ = 0;     // the bytes of its indentation
    std::size_t tab_end_ = 0;    // where the indentation's tabs end
    std::size_t held_cells_ = 0; // the cells the row takes so far
};
