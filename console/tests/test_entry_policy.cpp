// The policy of an entry (entries/entry_policy.h) through fakes: the words
// typed or piped, and the calls the entry's drawer gets for them on each
// kind of screen.
#include "entries/entry_policy.h"

#include "entries/words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Words as the keyboard hands them over, a line at a time (what typed()
// gives is every line read since mark()), or as a pipe gives them. A line
// "<too long>" is one the keyboard refused whole.
struct FakeWords {
    bool keys = true;
    bool utf16 = false; // piped input that start() refuses
    std::vector<std::string> lines;
    std::size_t next_line = 0;
    std::string line; // what is left of the line at hand
    std::string typed_;
    bool too_long = false;
    std::vector<std::string>* calls = nullptr;

    bool keyboard() const { return keys; }
    bool start()
    {
        if (utf16)
            calls->push_back("refuse(UTF-16)");
        return !utf16;
    }
    void mark() { typed_.clear(); }
    const std::string& typed() const { return typed_; }
    bool read(std::string& word)
    {
        for (;;) {
            std::size_t at = line.find_first_not_of(" \t\n");
            if (at != std::string::npos) {
                std::size_t end = line.find_first_of(" \t\n", at);
                word = line.substr(at, end - at);
                line.erase(0, end);
                return true;
            }
            line.clear();
            if (next_line == lines.size())
                return false;
            std::string next = lines[next_line++];
            if (next == "<too long>") {
                too_long = true;
                return false;
            }
            line = next;
            typed_ += next;
        }
    }
    bool take_too_long() { return std::exchange(too_long, false); }
    // What was typed ahead: the rest of the line and the lines not read.
    std::string drop_ahead()
    {
        std::size_t words = 0;
        for (std::size_t at = 0; (at = line.find_first_not_of(" \t\n", at)) != std::string::npos;
             at = line.find_first_of(" \t\n", at))
            ++words;
        line.clear();
        std::size_t dropped = lines.size() - next_line;
        next_line = lines.size();
        return words || dropped ? " (" + std::to_string(words) + " + " + std::to_string(dropped) + ")" : "";
    }
    std::string failure() { return ""; }
};

// The drawer: each call as text.
struct FakeView {
    bool on_terminal = false;
    bool erasing = false;
    std::vector<std::string>* calls = nullptr;

    bool terminal() const { return on_terminal; }
    bool erases() const { return erasing; }
    void begin() { calls->push_back("begin"); }
    void taken(std::string_view word) { calls->push_back("taken(" + std::string(word) + ")"); }
    void erase(std::string_view typed) { calls->push_back("erase(" + std::string(typed) + ")"); }
    void note_below(const char* message) { calls->push_back(std::string("note_below(") + message + ")"); }
    void retype(std::string_view typed) { calls->push_back("retype(" + std::string(typed) + ")"); }
    void note_again(const char* message) { calls->push_back(std::string("note_again(") + message + ")"); }
    void note(const char* message) { calls->push_back(std::string("note(") + message + ")"); }
    void end_run(const char* message) { calls->push_back(std::string("refuse(") + message + ")"); }
};

enum class Screen { pipe, file, dumb, erasing };

TEST(EntryPolicy, TheDrawerGetsWhatEachScreenShows)
{
    struct Case {
        const char* what;
        Screen screen;
        std::vector<std::string> lines;
        bool taken;
        std::vector<std::string> calls;
        bool utf16 = false;
    };
    const std::string ended = std::string("refuse(") + input_ended + ")";
    const std::string too_long = std::string("note_below(") + line_too_long_refusal + ")";
    const Case cases[] = {
        // Piped: a good word takes nothing of the drawer; any refusal, or
        // the end, ends the run.
        {"piped, a number", Screen::pipe, {"5\n"}, true, {}},
        {"piped, a word", Screen::pipe, {"x\n"}, false, {"refuse(no: x)"}},
        {"piped, nothing", Screen::pipe, {}, false, {ended}},
        {"piped UTF-16", Screen::pipe, {"5\n"}, false, {"refuse(UTF-16)"}, true},
        // Typed with the output a file: the message in the file, asked again.
        {"typed to a file", Screen::file, {"x\n", "5\n"}, false, {"note(no: x (0 + 1))", ended}},
        // A terminal in its own line mode: the message, then the prompt again;
        // what was typed ahead, the rest of the refused word's line and the
        // lines after it, is dropped, and the message says so.
        {"dumb terminal", Screen::dumb, {"x 7\n", "5\n"}, false, {"begin", "note_again(no: x (1 + 1))", "begin", ended}},
        {"dumb terminal, nothing ahead", Screen::dumb, {"x\n"}, false, {"begin", "note_again(no: x)", "begin", ended}},
        // A terminal that erases: the word erased, the message below, and
        // once a good word comes the message erased and the entry typed again.
        {"erasing terminal, right at once", Screen::erasing, {"5\n"}, true, {"begin", "taken(5)"}},
        {"erasing terminal, ahead dropped", Screen::erasing, {"x\n", "5\n"}, false,
         {"begin", "erase(x\n)", "note_below(no: x (0 + 1))", "begin", "erase()", ended}},
        {"erasing terminal, the end after a refusal", Screen::erasing, {"x\n"}, false,
         {"begin", "erase(x\n)", "note_below(no: x)", "begin", "erase()", ended}},
        {"erasing terminal, a line too long", Screen::erasing, {"<too long>"}, false,
         {"begin", "erase()", too_long, "begin", "erase()", ended}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        FakeWords in;
        in.keys = c.screen != Screen::pipe;
        in.utf16 = c.utf16;
        in.lines = c.lines;
        in.calls = &calls;
        FakeView view;
        view.on_terminal = c.screen == Screen::dumb || c.screen == Screen::erasing;
        view.erasing = c.screen == Screen::erasing;
        view.calls = &calls;
        double value = 0;
        auto number = [&](std::string& word, std::string& refusal) {
            if (real_word(word, value) == Word::number)
                return true;
            refusal = "no: " + std::string(word);
            return false;
        };
        EXPECT_EQ(take_entry(in, view, WordCheck(number)), c.taken) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        if (c.taken) {
            EXPECT_EQ(value, 5) << c.what;
        }
    }
}

// Keys typed after the refusal (once the entry is asked again) are the
// user's own: the good word then completes the corrected entry, and the
// screen is erased and written again as if typed right at once.
TEST(EntryPolicy, TypedAfterTheRefusalIsTaken)
{
    struct Later : FakeWords {
        std::vector<std::string> after; // given once the ahead is dropped
        std::string drop_ahead()
        {
            std::string note = FakeWords::drop_ahead();
            lines.insert(lines.end(), after.begin(), after.end());
            after.clear();
            return note;
        }
    };
    for (int refusals : {1, 2}) {
        std::vector<std::string> calls;
        Later in;
        in.lines = {"x 7\n", "8\n"};
        in.after = refusals == 1 ? std::vector<std::string>{"5\n"} : std::vector<std::string>{"y\n"};
        in.calls = &calls;
        FakeView view;
        view.on_terminal = view.erasing = true;
        view.calls = &calls;
        int tries = 0;
        double value = 0;
        auto number = [&](std::string& word, std::string& refusal) {
            ++tries;
            if (real_word(word, value) == Word::number)
                return true;
            refusal = "no: " + word;
            return false;
        };
        if (refusals == 1) {
            EXPECT_TRUE(take_entry(in, view, WordCheck(number)));
            EXPECT_EQ(value, 5);
            const std::vector<std::string> want = {"begin", "erase(x 7\n)", "note_below(no: x (1 + 1))", "begin",
                                                   "taken(5)", "erase(5\n)", "retype(5\n)"};
            EXPECT_EQ(calls, want);
        } else {
            EXPECT_FALSE(take_entry(in, view, WordCheck(number)));
            EXPECT_EQ(tries, 2);
        }
    }
}

} // namespace
