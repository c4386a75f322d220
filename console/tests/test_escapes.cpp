/*
 * Pins the exact bytes of cursor moves: cells count from zero, the sequences from one, and a move
 * of no rows or to a negative cell gives an empty string.
 */
#include "terminal/escapes.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorMoves, RelativeSequences)
{
    EXPECT_EQ(esc::rows_up(0), ""); // ESC [ 0 A would move one row
    EXPECT_EQ(esc::rows_down(0), "");
    EXPECT_EQ(esc::rows_up(2), "\x1b[2A");
    EXPECT_EQ(esc::rows_down(3), "\x1b[3B");
    EXPECT_EQ(esc::to_column(0), "\x1b[1G");
    EXPECT_EQ(esc::to_column(45), "\x1b[46G");
}

TEST(CursorSequence, OneBasedRowThenColumn)
{
    EXPECT_EQ(cursor_sequence(15, 2), "\x1b[3;16H");
    EXPECT_EQ(cursor_sequence(0, 0), "\x1b[1;1H");
}

TEST(CursorSequence, ValuesAreCutToSigned16Bits)
{
    // 65536 + 15 -> 15; 65535 -> -1 (no move); 32767 is the largest cell.
    EXPECT_EQ(cursor_sequence(65536 + 15, 2), "\x1b[3;16H");
    EXPECT_EQ(cursor_sequence(15, 65536 * 3 + 4), "\x1b[5;16H");
    EXPECT_EQ(cursor_sequence(32767, 32767), "\x1b[32768;32768H");
    EXPECT_EQ(cursor_sequence(65535, 2), "");
    // 32768 wraps to -32768, so it is no move either.
    EXPECT_EQ(cursor_sequence(32768, 2), "");
    EXPECT_EQ(cursor_sequence(2, -1), "");
    // The cut comes before the sign test: -65533 becomes 3, column 4.
    EXPECT_EQ(cursor_sequence(-65536 + 3, 1), "\x1b[2;4H");
}

} // namespace
