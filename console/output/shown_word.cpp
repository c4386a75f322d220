// A word as a refusal shows it: cut, and with nothing a terminal would take
// for a control sequence.
#include "output/shown_word.h"

namespace {

// The character at `at` of a UTF-8 word and its length in bytes: a code
// point of Latin-1 (below 0x100) as itself; any other whole character, and
// a byte that starts none (of length 1), as -1.
long utf8_char(std::string_view word, std::size_t at, std::size_t& length)
{
    auto b = static_cast<unsigned char>(word[at]);
    length = 1;
    if (b < 0x80)
        return b;
    std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > word.size())
        return -1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(word[at + k]) & 0xC0) != 0x80)
            return -1;
    length = n;
    return b <= 0xC3 ? (b & 0x1F) << 6 | (static_cast<unsigned char>(word[at + 1]) & 0x3F) : -1;
}

} // namespace

std::string shown_word(std::string_view word, bool utf8)
{
    std::string shown;
    std::size_t at = 0;
    for (std::size_t chars = 0; at < word.size() && chars < shown_most; ++chars) {
        std::size_t length = 1;
        long c = utf8 ? utf8_char(word, at, length) : static_cast<unsigned char>(word[at]);
        bool printable = (c >= 0x20 && c <= 0x7E) || (utf8 && c >= 0xA0 && c <= 0xFF);
        shown += printable ? static_cast<char>(c) : '?';
        at += length;
    }
    if (at < word.size())
        shown += "...";
    return shown;
}
