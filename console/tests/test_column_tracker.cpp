#include "terminal/column_tracker.h"
#include "terminal/echo.h"

#include "string_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a tracker passes on, and the column it then reports.
struct Tracked {
    std::string out;
    int column;
};

Tracked track(const std::string& text, bool utf8 = false, int width = 100)
{
    StringSink sink;
    ColumnTracker tracker(&sink, utf8);
    Out out(&tracker);
    out << text;
    out.flush();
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
