#include "windows/line_queue.h"

#include "platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using L = LineQueue::Line;

// What the queue gives for bytes that come in the pieces `reads`, then the
// end of input: each line as given, "<too long>" for a refused one.
std::vector<std::string> lines_of(const std::vector<std::string>& reads)
{
    LineQueue q;
    std::vector<std::string> got;
    std::string line;
    auto take = [&](L l) {
        if (l == L::ready)
            got.push_back(line);
        if (l == L::too_long)
            got.push_back("<too long>");
        return l != L::none;
    };
    for (const std::string& r : reads) {
        q.add(r);
        while (take(q.next(line))) {
        }
    }
    take(q.finish(line));
    return got;
}

TEST(LineQueue, LinesWholeAndTooLongOnesRefusedWhole)
{
    const std::string fits(most_line, '7'), over(most_line + 1, '7');
    const struct {
        const char* what;
        std::vector<std::string> reads;
        std::vector<std::string> lines;
    } cases[] = {
        {"two lines in one read", {"3\n50 6\n"}, {"3\n", "50 6\n"}},
        {"a line in pieces", {"50", "00", "\n"}, {"5000\n"}},
        {"the last line has no end", {"1\n2"}, {"1\n", "2"}},
        {"nothing", {}, {}},
        {"the longest line", {fits + "\n"}, {fits + "\n"}},
        {"one byte more, in one read", {over + "\n6\n"}, {"<too long>", "6\n"}},
        // 5,000 bytes in reads of 4,096, as the console hands them over:
        // refused once, not cut into two words.
        {"in reads of 4096", {std::string(4096, '0'), std::string(900, '0') + "5000\n60\n"}, {"<too long>", "60\n"}},
        {"too long up to the end of input", {std::string(5000, '0')}, {"<too long>"}},
        {"the longest last line", {fits}, {fits}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines_of(c.reads), c.lines) << c.what;
}

} // namespace
