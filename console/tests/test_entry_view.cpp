// How an entry is drawn on a terminal driven by escape sequences
// (terminal/entry_view.cpp), through the whole output of a terminal whose
// standard output is a string: the rows a refusal's message takes below
// the prompt, and so how far the cursor goes back up to the entry. Its own
// program: the terminal's output, once made, is the process's.
#include "terminal/entry_drawer.h"

#include "platform.h"
#include "string_sink.h"
#include "terminal/escapes.h"
#include "terminal/output.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace {

StringSink screen; // standard output

// What the drawer wrote after `prompt` for a refusal of `message`.
std::string noted(const std::string& prompt, const std::string& message)
{
    console_out << "\n" << prompt;
    EntryDrawer view;
    view.begin();
    std::size_t before = screen.str().size();
    view.note_below(message.c_str());
    console_out.flush();
    std::string drawn = screen.str().substr(before);
    view.erase(""); // the message erased, for the next case
    console_out.flush();
    return drawn;
}

class EntryView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        out_terminal = true;
        console_out.use(&screen);
        start_terminal_output(Charset::utf8, {true, true, true});
    }
    void SetUp() override
    {
        // The terminal is 80 columns wide where standard output is none.
        if (isatty(STDOUT_FILENO))
            GTEST_SKIP() << "standard output is a terminal: its width is not 80";
    }
};

TEST_F(EntryView, AMessageGoesBackUpItsRows)
{
    const std::string prompt = "x0(1) = "; // the entry begins at column 8
    struct Case {
        const char* what;
        std::string message;
        int rows;        // below the prompt: its line end, and the rows it fills
        bool tabs;       // it keeps its two tabs: wider than the screen, it gives them up
    };
    const Case cases[] = {
        {"a short message", "Dato no valido: \"a\" no es un numero.", 1, true},
        // 16 cells of its tabs and 64 of text: the row full, the cursor
        // waiting at its edge, not on the row below.
        {"a message that fills its row", std::string(64, 'm'), 1, true},
        // 16 + 70 cells: without its tabs its 70 fit in the row.
        {"a message that gives up its tabs", std::string(40, 'a') + ' ' + std::string(29, 'b'), 1, false},
        // 90 cells without them: two rows, broken at the blank.
        {"a message that breaks between words", std::string(45, 'a') + ' ' + std::string(44, 'b'), 2, false},
        // 150: three rows, each broken between its words.
        {"a message of three rows", std::string(60, 'a') + ' ' + std::string(60, 'b') + ' ' + std::string(28, 'c'), 3,
         false},
    };
    for (const Case& c : cases) {
        std::string drawn = noted(prompt, c.message);
        std::string back = esc::rows_up(c.rows) + esc::to_column(8);
        ASSERT_GE(drawn.size(), back.size()) << c.what;
        EXPECT_EQ(drawn.substr(drawn.size() - back.size()), back) << c.what << ": " << drawn;
        EXPECT_EQ(drawn.substr(0, 3), c.tabs ? "\n\t\t" : "\n" + c.message.substr(0, 2)) << c.what;
    }
}

TEST_F(EntryView, AnErasedEntryGoesBackUpItsEcho)
{
    console_out << "\nx0(2) = ";
    EntryDrawer view;
    view.begin();
    console_out << "12\n"; // the echo of "12" and its line end
    std::size_t before = screen.str().size();
    view.erase("12\n");
    console_out.flush();
    EXPECT_EQ(screen.str().substr(before), esc::rows_up(1) + esc::to_column(8) + esc::erase_below);
}

} // namespace
