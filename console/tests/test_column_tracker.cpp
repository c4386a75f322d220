#include "terminal/column_tracker.h"
#include "terminal/echo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

struct EchoCase {
    const char* what;
    int column;
    std::string text;
    int width;
    bool utf8;
    int rows;
    int end_column;
};

// Worked by hand on a terminal `width` columns wide.
const EchoCase echo_cases[] = {
    {"a word and Enter", 45, "3\n", 100, false, 1, 0},
    {"empty lines before the word", 45, "\n\nabc\n", 100, false, 3, 0},
    // 23 + 150 = 173 cells: 77 on the prompt's row, 73 on the next, then Enter.
    {"a word past the line's end", 23, std::string(150, 'a') + "\n", 100, false, 2, 0},
    {"filling the row leaves a wrap pending", 97, "abc", 100, false, 0, 100},
    {"the pending wrap is taken by the next cell", 97, "abcd", 100, false, 1, 1},
    {"Enter at a pending wrap moves one row", 97, "abc\n", 100, false, 1, 0},
    {"tabs go to the next multiple of 8", 3, "\tx", 100, false, 0, 9},
    {"a tab stops at the last column", 97, "\t", 100, false, 0, 99},
    {"a control byte shows as ^X", 10, "\x01", 100, false, 0, 12},
    {"UTF-8: one cell per character", 0, "\xc3\xa9t\xc3\xa9", 100, true, 0, 3},
    {"Latin-1: one cell per byte", 0, "\xe9t\xe9", 100, false, 0, 3},
    {"no line end: the cursor stays on the row", 31, "1,5", 100, false, 0, 34},
};

TEST(EchoEnd, RowsAndColumnOfTheEcho)
{
    for (const EchoCase& c : echo_cases) {
        EchoEnd e = echo_end(c.column, c.text, c.width, c.utf8);
        EXPECT_EQ(e.rows, c.rows) << c.what;
        EXPECT_EQ(e.column, c.end_column) << c.what;
    }
}

TEST(EchoText, ControlBytesShowAsCaretLetters)
{
    EXPECT_EQ(echo_text("1 2\t3\n"), "1 2\t3\n");
    EXPECT_EQ(echo_text("a\x01\x1b\x7f"), "a^A^[^?");
    EXPECT_EQ(echo_text("\xc3\xa9"), "\xc3\xa9");
}

// What a tracker passes on, and the column it then reports.
struct Tracked {
    std::string out;
    int column;
};

Tracked track(const std::string& text, bool utf8 = false, int width = 100)
{
    std::ostringstream sink;
    ColumnTracker tracker(sink.rdbuf(), utf8);
    std::ostream out(&tracker);
    out << text << std::flush;
    return {sink.str(), fold_column(tracker.column(), width)};
}

TEST(ColumnTracker, FollowsTextTabsLineEndsAndCursorMoves)
{
    // gotoxy(15, 6) then a prompt of 30 letters: column 45.
    EXPECT_EQ(track("\x1b[7;16HEscriva el No. de Ecuaciones: ").column, 45);
    // slopetab's table: three tabs and "x[1] = ".
    EXPECT_EQ(track("Escriba:\n\n\t\t\tx[1] = ").column, 31);
    EXPECT_EQ(track("abc\x1b[H\x1b[2J").column, 0);
    EXPECT_EQ(track("abc\x1b[30;107m\x1b[2J").column, 3);
    EXPECT_EQ(track("abcdef\x1b[3A\x1b[24G").column, 23);
    EXPECT_EQ(track("ab\rc").column, 1);
    EXPECT_EQ(track("M\xc3\xa9todo", true).column, 6);
    EXPECT_EQ(track("M\xe9todo", false).column, 6);
    // Folded into the width: 130 cells on 100 columns end at column 30.
    EXPECT_EQ(track(std::string(130, 'a')).column, 30);
    EXPECT_EQ(track(std::string(100, 'a')).column, 100);
    // Everything is passed on unchanged.
    EXPECT_EQ(track("\x1b[3;16Hx\t\n").out, "\x1b[3;16Hx\t\n");
}


} // namespace
