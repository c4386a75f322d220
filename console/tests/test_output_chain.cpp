// The filters console_out writes through on a terminal, in their order
// (terminal/output.h): rows broken by cells of the program's Latin-1 before
// it is widened, the column counted in the terminal's characters after it,
// the copy made of the program's text before either, and typed bytes let in
// past the widening.
#include "terminal/output.h"

#include "string_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int width10() { return 10; }

struct Written {
    std::string out;
    int column;
};

// The screen written again from the chain's copy, the cursor's moves and
// the tables' rows left out.
void write_copy_again(OutputChain& chain)
{
    chain.copy.write_again([](int, int) {}, [](std::string_view, const std::size_t*, std::size_t) {});
}

// `text` through a chain to a 10-column terminal: what reached it, and the
// cursor's column.
Written through(Charset charset, bool escapes, const std::string& text)
{
    StringSink out;
    OutputChain chain(&out, charset, escapes, width10);
    Out os(chain.front());
    os << text;
    chain.wrap.settle();
    return {out.str(), chain.tracker.column()};
}

TEST(OutputChain, RowsBreakByLatin1CellsBeforeTheWidening)
{
    // "Método " is 7 cells; "Método" (6) would pass the edge of 10 from
    // there: the row is filled with 3 blanks (a terminal that wraps its
    // rows), then the word; each é as C3 A9.
    Written w = through(Charset::utf8, true, "M\xe9todo M\xe9todo");
    EXPECT_EQ(w.out, "M\xc3\xa9todo    M\xc3\xa9todo");
    // The tracker counts what the terminal shows: 10 cells, then 6.
    EXPECT_EQ(w.column, 16);
    // Ten letters of 1 cell and 2 bytes each fill the row, no break: counted
    // in bytes after the widening, the second word would start the next.
    Written full = through(Charset::utf8, true, "\xe9\xe9\xe9\xe9\xe9 \xe9\xe9\xe9\xe9");
    EXPECT_EQ(full.out, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(full.column, 10);
    // Plain letters for an ASCII terminal, the same breaks.
    EXPECT_EQ(through(Charset::ascii, true, "M\xe9todo M\xe9todo").out, "Metodo    Metodo");
}

TEST(OutputChain, TheCopyKeepsTheProgramsTextAndTypedBytesPassTheWidening)
{
    StringSink out;
    OutputChain chain(&out, Charset::utf8, true, width10);
    Out os(chain.front());
    os << "M\xe9todo";
    // An entry's echo, UTF-8 already, after the program's text before it
    // (as write_typed settles it): not widened again.
    chain.wrap.settle();
    chain.typed()->write("\xc3\xa9", 2);
    EXPECT_EQ(out.str(), "M\xc3\xa9todo\xc3\xa9");
    EXPECT_EQ(chain.tracker.column(), 7);
    // The copy holds the program's Latin-1 (not the echo, which is no text
    // of its: the entries' words are added to it apart), written again
    // through the same filters.
    os << "\n";
    std::size_t before = out.str().size();
    write_copy_again(chain);
    EXPECT_EQ(out.str().substr(before), "M\xc3\xa9todo\n");
}

TEST(OutputChain, WithoutEscapesNoCopyIsMade)
{
    StringSink out;
    OutputChain chain(&out, Charset::latin1, false, width10);
    Out os(chain.front());
    os << "uno dos tres";
    chain.wrap.settle();
    // No soft breaks either: a line end where the row breaks.
    EXPECT_EQ(out.str(), "uno dos \ntres");
    std::size_t before = out.str().size();
    write_copy_again(chain);
    EXPECT_EQ(out.str().size(), before);
}

} // namespace
