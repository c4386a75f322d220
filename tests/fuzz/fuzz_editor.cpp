// Fuzz target for the line editor's core: random keyboard bytes, fed in
// random pieces to entries at random columns and widths. Besides surviving
// every input it checks:
// - no line, and no word given to an entry, is over 4095 bytes; a line
//   refused as too long leaves the entry empty;
// - a word has no blank and no control byte: Enter, Tab and every escape
//   sequence never become part of one;
// - the cursor stays within the line, on a character's first byte;
// - the editor writes only whole escape sequences of its own: ESC is always
//   followed by '['.
#include "terminal/line_editor/line_editor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void check_output(const std::string& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == '\x1b')
            check(i + 1 < out.size() && out[i + 1] == '[');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // The first bytes choose the terminal: UTF-8 or not, rows that break
    // between words or not, the width, the column.
    bool utf8 = data[0] & 1;
    bool break_words = data[0] & 2;
    int width = 1 + data[1] % 120;
    int column = data[2] % (width + 1);
    std::string_view keys(reinterpret_cast<const char*>(data) + 3, size - 3);

    LineEditor e(utf8);
    e.begin(column, width, break_words);
    std::size_t at = 0;
    while (at < keys.size()) {
        // Pieces of 1 to 16 bytes, so that sequences are cut anywhere.
        std::size_t piece = 1 + static_cast<unsigned char>(keys[at]) % 16;
        e.feed(keys.substr(at, piece));
        at += piece;
        for (;;) {
            LineEditor::Event ev = e.step();
            check_output(e.take_output());
            check(e.line().size() <= LineEditor::most);
            check(e.cursor() <= e.line().size());
            if (utf8 && e.cursor() < e.line().size())
                check((static_cast<unsigned char>(e.line()[e.cursor()]) & 0xC0) != 0x80);
            if (ev == LineEditor::Event::none)
                break;
            if (ev == LineEditor::Event::too_long)
                check(e.line().empty() && e.cursor() == 0);
            if (ev == LineEditor::Event::word) {
                check(!e.word().empty() && e.word().size() <= LineEditor::most);
                for (unsigned char c : e.word())
                    check(c > 0x20 && c != 0x7F);
            }
            e.begin(column, width, break_words);
        }
        if (at % 3 == 0 && e.in_sequence())
            e.sequence_timeout();
    }
    return 0;
}
