#include "terminal/row_wrap.h"

#include "string_sink.h"
#include "terminal/column_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int screen_width = 10;
int width() { return screen_width; }

// A row wrap at `columns` over a tracker that writes into a string (with
// `soft`, breaks that fill the row with blanks).
struct Wrapped {
    explicit Wrapped(int columns, bool soft = false)
    {
        screen_width = columns;
        if (soft)
            tracker.set_soft_breaks(true);
    }
    StringSink sink;
    ColumnTracker tracker{&sink, false};
    RowWrap wrap{&tracker, tracker, width};
    Out os{&wrap};
};

struct WrapCase {
    const char* what;
    int width;
    std::vector<std::string> pieces; // written one after the other
    std::string out;
    int breaks;
};

// Worked by hand: a word goes on at the next row's start ('\n', counted as a
// break) when it would pass the edge from where it stands.
const WrapCase wrap_cases[] = {
    {"a row that fits is as written", 20, {"hola mundo\n"}, "hola mundo\n", 0},
    // "mundo" ends on the last column; the blank after it ends the row.
    {"a blank at the edge ends the row", 10, {"hola mundo cruel\n"}, "hola mundo\ncruel\n", 1},
    {"the word that does not fit starts the next row", 16,
     {"La longitud: ", "15.8", "1936243", " pies"}, "La longitud: \n15.81936243 pies", 1},
    // 12 digits from column 3 of 10: 7 on the row, then a row break.
    {"a word wider than the screen is cut at each row's end", 10,
     {"ab 123456789012 c"}, "ab 1234567\n89012 c", 1},
    {"a line end at the edge needs no break", 10, {"abcdefghij \nk"}, "abcdefghij\nk", 0},
    // ab, then stops at 8 and 16: the second tab's stop is the edge.
    {"a tab whose stop reaches the edge ends the row", 16, {"ab\tcd\tef"}, "ab\tcd\nef", 1},
    // Rows that begin with their indentation. Stops at 8 and 16; the third
    // tab's stop, 24, is past the edge of 20: the row gives up its two tabs,
    // and without them it fits (x, y at 8).
    {"an indented row that fits keeps its indentation", 40, {"\t\tx", "\ty\n"}, "\t\tx\ty\n", 0},
    {"an indented row wider than the screen gives up its tabs", 20, {"\t\tx", "\ty\n"}, "x\ty\n", 0},
    // Without its tab, 13 cells in 12: then it breaks between words.
    {"then it breaks between words", 12, {"\t\tabc defgh ijk\n"}, "abc defgh \nijk\n", 1},
    // The blanks after the last tab align, and stay: "  ab cd efghij" is
    // 14 cells, so efghij starts the next row.
    {"the blanks after the last tab stay", 12, {"\t  ab cd efghij\n"}, "  ab cd \nefghij\n", 1},
    // Blanks and words alone are prose: a row that begins with blanks is no
    // table's (a table of steps comes told as one), and breaks between
    // words: "   abc " fills 7 of 10, "defghij" goes on the next row.
    {"a row that begins with blanks is prose", 10, {"   abc defghij\n"}, "   abc \ndefghij\n", 1},
    {"a row that begins with '#' is prose", 10, {"#   i    T  Cp\n"}, "#   i    T\nCp\n", 1},
    // The estimate's table at 40 columns, indented by tabs: without them,
    // the fields stand at the stops 0, 16, 32 and 48, each placed by
    // blanks. x and y fit with their room (to 32); dy/dx's room ends at 48,
    // past the edge: the next row starts with it, indented by 4 cells, and
    // error follows it 16 cells on (at 20). The values break the same:
    // 6.00000000 under dy/dx, -0.000000e+000 under error.
    {"a table indented by tabs breaks by its tab stops", 40,
     {"\t\t\tx\t\ty\t\tdy/dx\t\terror\n", "\t\t3.00000000\t9.00000000\t6.00000000\t-0.000000e+000\n"},
     "x               y\n    dy/dx           error\n3.00000000      9.00000000\n    6.00000000      -0.000000e+000\n", 2},
    // A header whose last name is shorter than its column's values breaks
    // where they do: "dy/dx" at 32 would end at 37, within 40, but its
    // column takes the 16 cells its stops' spacing gives (to 48).
    {"a header breaks where its rows do", 40,
     {"\t\t\tx\t\ty\t\tdy/dx\n", "\t\t3.00000000\t9.00000000\t6.00000000\n"},
     "x               y\n    dy/dx\n3.00000000      9.00000000\n    6.00000000\n", 2},
    // A header with a tab breaks as any text: "# ab", the tab to 8, then
    // "cdefgh" passes the edge of 10.
    {"a '#' row with a tab breaks as text", 10, {"# ab\tcdefgh ij\n"}, "# ab\t\ncdefgh ij\n", 1},
    {"escape sequences pass whole, the word before them first", 10,
     {"abc\x1b[2J", "def\x1b[1;1H"}, "abc\x1b[2Jdef\x1b[1;1H", 0},
    {"Latin-1 letters take one cell", 8, {"est\xe1 aqu\xed"}, "est\xe1 \naqu\xed", 1},
};

TEST(RowWrap, RowsBreakBetweenWords)
{
    for (const WrapCase& c : wrap_cases) {
        Wrapped w(c.width);
        for (const std::string& piece : c.pieces)
            w.os << piece;
        w.os.flush();
        EXPECT_EQ(w.sink.str(), c.out) << c.what;
        EXPECT_EQ(w.tracker.breaks(), c.breaks) << c.what;
    }
}

// A table of steps and its header at 40 columns, told as a table with their
// fields' ends: 5 ("#   i", "    0"), 21, 37, 53, 69 and 75. Three fields
// on the first row (37), then rows indented by 5 cells: h and its value end
// at 20 and fT at 36, peso and its value at 10. At 80 columns each row is
// as written.
TEST(RowWrap, ATablesRowsBreakAfterTheSameFields)
{
    const std::string head = "#   i               T              Cp               h              fT  peso";
    const std::string row = "    0   6.000000e+001   1.998216e-001   2.481047e+002   4.238906e-006     1";
    const std::size_t ends[] = {5, 21, 37, 53, 69, 75};
    struct Case {
        int width;
        std::string out;
        int breaks;
    };
    const Case cases[] = {
        {40,
         "#   i               T              Cp\n"
         "                    h              fT\n"
         "       peso\n"
         "    0   6.000000e+001   1.998216e-001\n"
         "        2.481047e+002   4.238906e-006\n"
         "          1\n", 4},
        {80, head + "\n" + row + "\n", 0},
    };
    for (const Case& c : cases) {
        Wrapped w(c.width);
        w.wrap.table_row(head, ends, 6);
        w.os << "\n";
        w.wrap.table_row(row, ends, 6);
        w.os << "\n";
        w.os.flush();
        EXPECT_EQ(w.sink.str(), c.out) << c.width;
        EXPECT_EQ(w.tracker.breaks(), c.breaks) << c.width;
    }
}

// With soft breaks (a terminal that wraps its rows) a break fills the row
// with blanks, and the terminal wraps it: by hand, at 12 columns "cruel"
// would pass the edge from column 11, so one blank fills the row; no break
// is counted, and the column counts on (11 + 1 + 5 = 17). At 11 the blank
// after "mundo" fills the row itself: nothing more (column 16). A row full
// to its edge with a word ("hola mundo" at 10) has no blank for that: a
// line end.
TEST(RowWrap, SoftBreaksFillTheRow)
{
    struct Case {
        int width;
        std::string out;
        int breaks, column;
    };
    for (const Case& c : {Case{12, "hola mundo  cruel", 0, 17}, Case{11, "hola mundo cruel", 0, 16},
                          Case{10, "hola mundo\ncruel", 1, 5}}) {
        Wrapped w(c.width, true);
        w.os << "hola mundo cruel";
        w.wrap.settle();
        EXPECT_EQ(w.sink.str(), c.out) << c.width;
        EXPECT_EQ(w.tracker.breaks(), c.breaks) << c.width;
        EXPECT_EQ(w.tracker.column(), c.column) << c.width;
    }
}

TEST(RowWrap, BreaksAreNotTheTextsLineEnds)
{
    Wrapped w(10);
    w.os << "uno dos tres cuatro\n\ncinco seis";
    w.wrap.settle();
    // Two line ends written by the text, two breaks (before "tres" and
    // "cuatro"); "cinco seis" fills its row, the column at the edge.
    EXPECT_EQ(w.sink.str(), "uno dos \ntres \ncuatro\n\ncinco seis");
    EXPECT_EQ(w.tracker.line_ends(), 2);
    EXPECT_EQ(w.tracker.breaks(), 2);
    EXPECT_EQ(w.tracker.column(), 10);
}

} // namespace
