/*
 * Text passes through CharsetOut::write to the next sink either unchanged or by way of
 * write_high_bytes, which hands on runs of ASCII whole and converts the bytes above them one at a
 * time. The counts returned are of source bytes, not of the longer converted text. The two locale
 * functions judge by the name alone, and locale_name_charset tries UTF-8 through the other one
 * first.
 */
#include "output/latin1.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Writes `s` to `out` with each run of ASCII as it is and each byte
// 0x80-0xFF as what high(byte, buf) puts in buf (its length): how many of
// the n bytes went.
template <class High>
std::size_t write_high_bytes(Sink* out, const char* s, std::size_t n, High high)
{
    std::size_t i = 0;
    while (i < n) {
        std::size_t ascii = i;
        while (ascii < n && static_cast<unsigned char>(s[ascii]) < 0x80)
            ++ascii;
        if (ascii > i) {
            std::size_t went = out->write(s + i, ascii - i);
            if (went != ascii - i)
                return i + went;
            i = ascii;
            continue;
        }
        // The longest replacements, "(c)" and "(r)", take three bytes; no terminator is stored,
        // since the length is returned.
        char buf[4];
        std::size_t length = high(static_cast<unsigned char>(s[i]), buf);
        // A byte whose replacement went out only in part counts as not written.
        if (out->write(buf, length) != length)
            return i;
        ++i;
    }
    return n;
}

} // namespace

std::size_t CharsetOut::write(const char* s, std::size_t n)
{
    switch (charset_) {
    case Charset::latin1:
        return out_->write(s, n);
    case Charset::utf8:
        // U+0080..U+00FF: 110000xx 10xxxxxx
        return write_high_bytes(out_, s, n, [](unsigned char b, char* pair) {
            // 0xE9 becomes 0xC3 (0xE9 >> 6 is 3), then 0xA9 (its low six bits are 0x29).
            pair[0] = static_cast<char>(0xC0 | (b >> 6));
            pair[1] = static_cast<char>(0x80 | (b & 0x3F));
            return std::size_t{2};
        });
    case Charset::ascii:
        break;
    }
    return write_high_bytes(out_, s, n, [](unsigned char b, char* plain) {
        std::size_t length = std::strlen(plain_letters(b));
        std::memcpy(plain, plain_letters(b), length);
        return length;
    });
}

bool locale_name_utf8(const char* name)
{
    if (!name)
        return false;
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return false;
    std::string set;
    // tolower is undefined for a negative char, hence the cast to unsigned char.
    for (const char* c = dot + 1; *c && *c != '@'; ++c)
        if (*c != '-')
            set += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return set == "utf8";
}

const char* plain_letters(unsigned char b)
{
    // 0xA0-0xFF; C1 controls and signs with no letter are '?'.
    static const char* const letters[96] = {
        " ", "!", "?", "?", "?", "?", "|", "?", "?", "(c)", "a", "\"", "?", "-", "(r)", "?",
        "o", "?", "2", "3", "'", "u", "?", ".", ",", "1", "o", "\"", "?", "?", "?", "?",
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
        "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y",
    };
    // 0xE9 - 0xA0 is 73, the entry "e".
    return b >= 0xA0 ? letters[b - 0xA0] : "?";
}

Charset locale_name_charset(const char* name)
{
    if (locale_name_utf8(name))
        return Charset::utf8;
    if (!name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        return Charset::ascii;
    const char* dot = std::strchr(name, '.');
    // Without a '.', an underscore marks a language with its country: "es_ES" is Latin-1, a bare
    // "es" ASCII.
    if (!dot)
        return std::strchr(name, '_') ? Charset::latin1 : Charset::ascii;
    std::string set;
    // Here '_' is dropped as well as '-', so "ISO_8859-1" compares as "iso88591".
    for (const char* c = dot + 1; *c && *c != '@'; ++c)
        if (*c != '-' && *c != '_')
            set += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return set == "iso88591" || set == "iso885915" || set == "latin1" ? Charset::latin1 : Charset::ascii;
}
