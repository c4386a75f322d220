#include "terminal/line_editor/line_editor.h"

#include "terminal/line_editor/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one entry gives back after keys are fed: its event, the word, the
// bytes written, and the line left in the editor when no word came.
struct Result {
    LineEditor::Event event;
    std::string word;
    std::string out;
    std::string line;
};

Result entry(LineEditor& e, const std::string& keys, int column = 10, int width = 80, bool timeout = false)
{
    e.begin(column, width);
    e.feed(keys);
    LineEditor::Event ev = e.step();
    if (ev == LineEditor::Event::none && timeout && e.in_sequence()) {
        e.sequence_timeout();
        ev = e.step();
    }
    return {ev, ev == LineEditor::Event::word ? e.word() : "", e.take_output(), e.line()};
}

using E = LineEditor::Event;

struct KeyCase {
    const char* what;
    std::string keys;
    E event;
    std::string word; // the word read, or with E::none the line being edited
};

// Each row worked by hand from the keys' meaning (column 10 of 80).
const KeyCase key_cases[] = {
    {"a word and Enter", "60\r", E::word, "60"},
    {"a line feed is Enter too", "60\n", E::word, "60"},
    {"the first word of a line", "60 180\n", E::word, "60"},
    {"Tab separates words", "1\t2\n", E::word, "1"},
    {"blanks before the word", "   7\n", E::word, "7"},
    {"Left twice, then insert at the start", "12\x1b[D\x1b[D" "9\n", E::word, "912"},
    {"Ctrl-B and Ctrl-F", "12\x02\x02\x06" "9\n", E::word, "192"},
    {"Home and End, CSI H and F", "23\x1b[H" "1\x1b[F" "4\n", E::word, "1234"},
    {"Home and End, ESC [ 1 ~ and ESC [ 4 ~", "23\x1b[1~" "1\x1b[4~" "4\n", E::word, "1234"},
    {"Home and End, SS3", "23\x1bOH" "1\x1bOF" "4\n", E::word, "1234"},
    {"Ctrl-A and Ctrl-E", "23\x01" "1\x05" "4\n", E::word, "1234"},
    {"Backspace (DEL)", "123\x7f\n", E::word, "12"},
    {"Backspace (Ctrl-H)", "123\x08\n", E::word, "12"},
    {"Backspace at the start does nothing", "\x7f" "5\n", E::word, "5"},
    {"Delete under the cursor", "123\x1b[D\x1b[D\x1b[3~\n", E::word, "13"},
    {"Ctrl-D on a non-empty entry deletes under the cursor", "123\x01\x04\n", E::word, "23"},
    {"Ctrl-D at the end of a non-empty entry does nothing", "12\x04\n", E::word, "12"},
    {"Ctrl-D on an empty entry ends the input", "\x04", E::end, ""},
    {"Ctrl-U clears", "12\x15" "3\n", E::word, "3"},
    {"Escape then a key clears", "12\x1b\x1b[C" "3\n", E::word, "3"},
    {"Ctrl-K deletes to the end", "1234\x1b[D\x1b[D\x0b\n", E::word, "12"},
    {"Ctrl-W deletes the word before the cursor", "1 23\x17" "4\n", E::word, "1"},
    {"Ctrl-W over blanks first", "12   \x17" "5\n", E::word, "5"},
    {"F1 and F5 swallowed", "1\x1bOP\x1b[15~" "2\n", E::word, "12"},
    {"PageUp, Insert, Shift-Tab swallowed", "1\x1b[5~\x1b[2~\x1b[Z" "2\n", E::word, "12"},
    {"modified arrows move as arrows", "12\x1b[1;5D" "0\n", E::word, "102"},
    {"an X10 mouse report swallowed whole", "1\x1b[M !!" "2\n", E::word, "12"},
    {"an SGR mouse report swallowed", "1\x1b[<0;13;4M\x1b[<0;13;4m" "2\n", E::word, "12"},
    {"bracketed paste markers swallowed", "\x1b[200~" "42\x1b[201~\n", E::word, "42"},
    {"Alt and a key swallowed", "1\x1bx" "2\n", E::word, "12"},
    {"the Linux console's F1 swallowed", "1\x1b[[A" "2\n", E::word, "12"},
    {"a private CSI swallowed, not taken for a key", "1\x1b[?1;2c" "2\n", E::word, "12"},
    {"other control characters not inserted", "1\x07\x0e\x10\x12\x13\x14\x16\x18\x19\x1a" "2\n", E::word, "12"},
    {"a control byte inside a sequence ends it", "1\x1b[\x01" "2\n", E::word, "21"},
    // A C1 control (U+009B is CSI, U+009D OSC, U+009C ST) is no key: it
    // stays in the entry as '?', which is refused, never 12 nor written raw.
    {"C1 controls stand in the entry as '?'", "1\xc2\x9b" "2\xc2\x80\xc2\x9f\n", E::word, "1?2??"},
    {"a pasted colour and title", "\xc2\x9b" "31;44m\xc2\x9d" "0;hola\xc2\x9c" "1\n", E::word, "?31;44m?0;hola?1"},
    {"U+00A0 and after are characters", "\xc2\xa0\xc3\xa9\n", E::word, "\xc2\xa0\xc3\xa9"},
    {"an empty line asks again", "\n", E::none, ""},
    {"blanks alone ask again", "  \t \n", E::none, ""},
    {"no Enter yet", "12", E::none, "12"},
};

TEST(LineEditor, KeysGiveTheLine)
{
    for (const KeyCase& c : key_cases) {
        LineEditor e;
        Result r = entry(e, c.keys);
        EXPECT_EQ(r.event, c.event) << c.what;
        EXPECT_EQ(c.event == E::none ? r.line : r.word, c.word) << c.what;
    }
}

// The bytes written for a few edits, worked by hand: column 10 is cell 11
// (ESC [ 11 G), and only the cells that change are written.
struct EchoCase {
    const char* what;
    int column, width;
    std::string keys;
    std::string out;
};

const EchoCase echo_cases[] = {
    {"typing at the end writes each character alone", 10, 80, "123\n", "123\n"},
    {"insert at the start: the rest written again, the cursor back", 10, 80, "12\x1b[D\x1b[D" "9",
     "12\x1b[12G\x1b[11G" "912\x1b[12G"},
    {"Backspace at the end: back one, the cell blanked", 10, 80, "12\x7f", "12\x1b[12G\x1b[K"},
    {"Delete in the middle: the rest moves left", 10, 80, "123\x1b[D\x1b[D\x1b[3~",
     "123\x1b[13G\x1b[12G" "3\x1b[K\x1b[12G"},
    {"the line keeps its first word", 10, 80, "60 180\n", "60 180\x1b[11G\x1b[J" "60\n"},
    {"an empty Enter writes nothing", 10, 80, "\n", ""},
    {"blanks then Enter: blanked, back to the prompt", 10, 80, "  \n", "  \x1b[11G\x1b[K"},
    {"Escape alone waits for what follows", 10, 80, "1\x1b", "1"},
    // Column 75 of 80: abcde fill the row. Its rest (4 cells, the last
    // kept blank) is too short for part of a line, so f takes the line to
    // the next row: back to the entry's first cell (ESC [ 76 G), all below
    // blanked, five blanks, the line from the next row's start.
    {"a line past a short rest of the row goes to the next row", 75, 80, "abcdef",
     "abcde\x1b[76G\x1b[J     abcdef"},
    {"Backspace: it fits the prompt's row again, and comes back", 75, 80, "abcdef\x7f",
     "abcde\x1b[76G\x1b[J     abcdef\x1b[1A\x1b[76G\x1b[Jabcde"},
    {"Enter after that: the word as shown, one line end", 75, 80, "abcdef\x7f\n",
     "abcde\x1b[76G\x1b[J     abcdef\x1b[1A\x1b[76G\x1b[Jabcde\n"},
    {"Home on the next row", 75, 80, "abcdefg\x01", "abcde\x1b[76G\x1b[J     abcdefg\r"},
    // UTF-8: é one cell, 中 two; Left lands before 中, at column 1.
    {"wide characters move the cursor by their cells", 0, 80, "\xc3\xa9\xe4\xb8\xad\x1b[D",
     "\xc3\xa9\xe4\xb8\xad\x1b[2G"},
    // 中 does not fit in the last two columns with the a: the line goes to
    // the next row, the two cells it leaves blanked.
    {"a wide character at the row's end takes the line to the next row", 78, 80, "a\xe4\xb8\xad",
     "a\x1b[79G\x1b[J  a\xe4\xb8\xad"},
    // Column 10 of 20: nine cells for part of a line. The tenth character
    // fills the row to its last cell; the eleventh shows the line from its
    // end, after a '<' (4 to k: "<" and six more, the cursor in the eighth
    // cell, the ninth blank); Home shows it from its start, the cursor on
    // the first cell.
    {"a line longer than its row is shown in part, from its end", 10, 20, "abcdefghijk",
     "abcdefghij\x1b[11G\x1b[J<efghijk\x1b[K"},
    {"Home shows it from its start", 10, 20, "abcdefghijk\x01",
     "abcdefghij\x1b[11G\x1b[J<efghijk\x1b[K\x1b[11Gabcdefghi\x1b[K\x1b[11G"},
};

TEST(LineEditor, WritesOnlyWhatChanges)
{
    for (const EchoCase& c : echo_cases) {
        LineEditor e;
        Result r = entry(e, c.keys, c.column, c.width);
        EXPECT_EQ(r.out, c.out) << c.what;
    }
}

// Where rows break between words: a line that does not fit in the rest of
// the prompt's row (column 35 of 40) but does in a row alone is shown from
// the next row's start, the five cells before it blanked. Worked by hand.
struct MovedCase {
    const char* what;
    int column, width;
    std::string keys;
    std::string out;
    bool moved; // the word given stands on the row below
};

const MovedCase moved_cases[] = {
    {"a line that fits stays on the prompt's row", 35, 40, "12345\n", "12345\n", false},
    // The sixth character: back to the entry's first cell (ESC [ 36 G),
    // everything below blanked, five blanks, then the line on the next row.
    {"the line goes down whole when it no longer fits", 35, 40, "123456\n",
     "12345\x1b[36G\x1b[J     123456\n", true},
    {"and comes back when it fits again", 35, 40, "123456\x7f",
     "12345\x1b[36G\x1b[J     123456\x1b[1A\x1b[36G\x1b[J12345", false},
    {"the first word alone comes back up at Enter", 35, 40, "12 4567\n",
     "12 45\x1b[36G\x1b[J     12 4567\x1b[1A\x1b[36G\x1b[J12\n", false},
    // Column 5 of 8: down at the fourth character; the ninth, which no row
    // holds, shows the line in part on that row (seven cells, the eighth
    // blank): "<" and its last five characters, the cursor after them. At
    // Enter the word, longer than its row too, is shown so again.
    {"a line wider than a row is shown in part on the row below", 5, 8, "123456789\n",
     "123\x1b[6G\x1b[J   12345678\x1b[1A\x1b[6G\x1b[J\x1b[1B\r<56789\x1b[K"
     "\x1b[1A\x1b[6G\x1b[J\x1b[1B\r<56789\x1b[K\n", true},
};

TEST(LineEditor, ALineThatDoesNotFitGoesToTheNextRow)
{
    for (const MovedCase& c : moved_cases) {
        LineEditor e;
        e.begin(c.column, c.width, true);
        e.feed(c.keys);
        LineEditor::Event ev = e.step();
        EXPECT_EQ(e.take_output(), c.out) << c.what;
        EXPECT_EQ(ev == E::word && e.moved_down(), c.moved) << c.what;
    }
}

TEST(LineEditor, LaterWordsGoToTheNextEntriesEchoedThere)
{
    LineEditor e;
    Result first = entry(e, "60 180\t250\n");
    EXPECT_EQ(first.word, "60");
    Result second = entry(e, "", 29);
    EXPECT_EQ(second.event, E::word);
    EXPECT_EQ(second.word, "180");
    EXPECT_EQ(second.out, "180\n");
    std::string line, later;
    e.drop_ahead(line, later); // a refusal drops the rest of the line
    EXPECT_EQ(line, " 250"); // Tab parts words as a blank does
    EXPECT_EQ(later, "");
    Result third = entry(e, "7\n");
    EXPECT_EQ(third.word, "7");
}

// A refusal drops all that was typed ahead: the rest of the refused word's
// line and the lines queued after it, undecoded, and the editor keeps none
// of it (the next entry reads only what comes after).
TEST(LineEditor, ARefusalDropsAllTypedAhead)
{
    LineEditor e;
    e.feed("3\t1,5 x\r2\t2,5\r3\x1b[A\r");
    e.begin(10, 80);
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "3");
    e.take_output();
    e.begin(10, 80);
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "1,5");
    std::string line, later;
    e.drop_ahead(line, later);
    EXPECT_EQ(line, " x");
    EXPECT_EQ(later, "2\t2,5\r3\x1b[A\r");
    e.take_output();
    EXPECT_EQ(entry(e, "").event, E::none);
    EXPECT_EQ(entry(e, "1.5\n").word, "1.5");
}

TEST(LineEditor, TypedAheadLinesWaitForTheirEntries)
{
    // A pasted run: each line is handled only when an entry reads it.
    LineEditor e;
    e.feed("3\n50\n");
    e.begin(45, 80);
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "3");
    EXPECT_EQ(e.take_output(), "3\n");
    e.begin(46, 80);
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "50");
    EXPECT_EQ(e.take_output(), "50\n");
    e.begin(56, 80);
    EXPECT_EQ(e.step(), E::none);
    EXPECT_EQ(e.take_output(), "");
}

TEST(LineEditor, LoneEscapeClearsAfterTheWait)
{
    LineEditor e;
    Result r = entry(e, "12\x1b", 10, 80, true);
    EXPECT_EQ(r.line, "");
    // A sequence whose bytes come in two reads is still one key.
    e.begin(10, 80);
    e.feed("12\x1b");
    EXPECT_EQ(e.step(), E::none);
    EXPECT_TRUE(e.in_sequence());
    e.feed("[D0\n");
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "102");
}

TEST(LineEditor, UpAndDownRecallTheEarlierLines)
{
    LineEditor e;
    entry(e, "3\n");
    entry(e, "50 6\n");
    std::string line, later;
    e.drop_ahead(line, later);
    // Up: the newest first; again: the one before; Down past the newest
    // gives back the line being typed.
    EXPECT_EQ(entry(e, "\x1b[A\n").word, "50");
    e.drop_ahead(line, later);
    EXPECT_EQ(entry(e, "\x1b[A\x1b[A\n").word, "3");
    EXPECT_EQ(entry(e, "9\x1b[A\x1b[A\x1b[B\x1b[B\n").word, "9");
    EXPECT_EQ(entry(e, "\x1b[A\x1b[A\x1b[A\x1b[A\x1b[A\n").word, "3"); // no further than the oldest
    // The lines kept, walked from the newest as Up walks them, in a copy.
    History walk = e.history();
    walk.restart();
    std::vector<std::string> kept;
    while (const std::string* line = walk.up(""))
        kept.insert(kept.begin(), *line);
    EXPECT_EQ(kept, (std::vector<std::string>{"3", "50 6", "3", "9", "3"}));
}

TEST(LineEditor, TheTerminalsOwnEditingCharacters)
{
    LineEditor e;
    e.set_keys({'#', '@', 0x12}); // erase #, kill @, word-erase Ctrl-R
    EXPECT_EQ(entry(e, "12#3\n").word, "13");
    EXPECT_EQ(entry(e, "12@4\n").word, "4");
    EXPECT_EQ(entry(e, "1 2\x12\n").word, "1");
}

TEST(LineEditor, ALineLongerThan4095BytesIsRefusedWholeNeverCut)
{
    LineEditor e;
    // 4095 bytes are a line; one byte more and Enter refuses it, with none of
    // its words given, not even the first, which fits.
    EXPECT_EQ(entry(e, std::string(4095, '7') + "\n").word.size(), 4095u);
    Result r = entry(e, std::string(4990, '0') + "5000\n");
    EXPECT_EQ(r.event, E::too_long);
    EXPECT_EQ(e.line(), "");
    EXPECT_EQ(entry(e, "5000 " + std::string(4091, '6') + "\n").event, E::too_long);
    // A character that would not fit whole is not cut either.
    EXPECT_EQ(entry(e, std::string(4094, '7') + "\xc3\xa9" + "\n").event, E::too_long);
    // The refused line's cells are blanked: the screen shows the empty entry.
    Result shown = entry(e, std::string(100, '1') + std::string(4000, '2') + "\n", 10, 80);
    EXPECT_NE(shown.out.rfind("\x1b[J"), std::string::npos) << "the entry's cells not erased";
    // The lines after it are read as usual.
    e.begin(10, 80);
    e.feed(std::string(5000, '9') + "\n60 180\n");
    EXPECT_EQ(e.step(), E::too_long);
    e.begin(10, 80);
    ASSERT_EQ(e.step(), E::word);
    EXPECT_EQ(e.word(), "60");
}

TEST(LineEditor, ALineCutShortStaysRefusedUntilItIsGone)
{
    LineEditor e;
    // Editing what is left of a cut line does not make it whole again...
    EXPECT_EQ(entry(e, std::string(5000, '7') + "\x7f\x7f\n").event, E::too_long);
    // ...but clearing it does: what is typed then is a line of its own.
    EXPECT_EQ(entry(e, std::string(5000, '7') + "\x15" "42\n").word, "42");
    EXPECT_EQ(entry(e, std::string(4100, '7') + std::string(4095, '\x7f') + "43\n").word, "43");
}

TEST(LineEditor, Latin1TerminalOneByteOneCharacter)
{
    LineEditor e(false);
    Result r = entry(e, "\xe9\xe9\x1b[D\x7f\n", 0, 80);
    EXPECT_EQ(r.word, "\xe9");
    // The C1 controls, single bytes there, stand in the entry as '?': the
    // screen never gets them.
    r = entry(e, "1\x9b" "31m\x9d\x80\x9f\xa0" "2\n", 0, 80);
    EXPECT_EQ(r.word, "1?31m???\xa0" "2");
    EXPECT_EQ(r.out.find_first_of("\x80\x9b\x9d\x9f"), std::string::npos);
    // In UTF-8 a byte that starts no character is dropped.
    LineEditor u;
    EXPECT_EQ(entry(u, "1\xff\x80" "2\n").word, "12");
}

TEST(LineEditor, DiscardDropsEverythingTyped)
{
    LineEditor e;
    e.feed("1 2\n3\n");
    e.begin(0, 80);
    ASSERT_EQ(e.step(), E::word);
    e.discard();
    e.begin(0, 80);
    EXPECT_EQ(e.step(), E::none);
}

// The screen written again up to the prompt (a continue, a resize): the
// entry typed so far written again from the prompt's new place, for the new
// width, its cursor where it was in the line.
TEST(LineEditor, RedrawAfterTheScreenIsWrittenAgain)
{
    LineEditor e;
    e.begin(20, 80);
    e.feed("12\x1b[D");
    EXPECT_EQ(e.step(), E::none);
    e.take_output();
    e.redraw_at(0, 80, false);
    // The cursor back on the 2 (column 1: CSI 2 G).
    EXPECT_EQ(e.take_output(), "12\x1b[2G");
    // At 40 columns, where rows break between words: a prompt ending at
    // column 39 leaves no room, so the line starts the row below, the rest
    // of the prompt's row blanked (its one cell: the terminal then wraps).
    e.redraw_at(39, 40, true);
    EXPECT_EQ(e.take_output(), " 12\x1b[2G");
    EXPECT_TRUE(e.moved_down());
}

TEST(CharCells, WidthsOfCharacters)
{
    EXPECT_EQ(char_cells(U'7'), 1);
    EXPECT_EQ(char_cells(U'\u00e9'), 1);
    EXPECT_EQ(char_cells(U'\u0301'), 0); // combining acute accent
    EXPECT_EQ(char_cells(U'\u4e2d'), 2); // 中
    EXPECT_EQ(char_cells(U'\uff11'), 2); // fullwidth digit one
}

} // namespace
