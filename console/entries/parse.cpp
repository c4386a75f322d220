// The words of the entries as numbers: the whole word must be the number.
#include "entries/words.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of decimal digits starting at `pos`.
std::size_t digit_run(std::string_view s, std::size_t pos)
{
    std::size_t n = 0;
    while (pos + n < s.size() && is_digit(s[pos + n]))
        ++n;
    return n;
}

// The whole word is a decimal real: optional sign, digits with an optional
// point and fraction, an optional exponent with digits. This is what keeps
// out what strtod would also take: hexadecimal, "inf", "nan", leading blanks.
bool is_real_syntax(std::string_view s)
{
    std::size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        ++pos;
    std::size_t int_len = digit_run(s, pos);
    pos += int_len;
    std::size_t frac_len = 0;
    if (pos < s.size() && s[pos] == '.') {
        frac_len = digit_run(s, ++pos);
        pos += frac_len;
    }
    if (int_len + frac_len == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        std::size_t exp_len = digit_run(s, pos);
        if (exp_len == 0)
            return false;
        pos += exp_len;
    }
    return pos == s.size();
}

// The whole word is a decimal integer: an optional sign, then digits.
bool is_int_syntax(std::string_view s)
{
    std::size_t first = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    return s.size() > first && digit_run(s, first) == s.size() - first;
}

} // namespace

Word int_word(std::string_view word, int& value)
{
    if (!is_int_syntax(word))
        return Word::not_number;
    bool negative = word[0] == '-';
    // The magnitude, digit by digit, until it is past any int's.
    long long magnitude = 0;
    for (char c : word.substr(word[0] == '+' || negative ? 1 : 0)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 1LL + INT_MAX)
            return Word::beyond;
    }
    if (magnitude > INT_MAX + static_cast<long long>(negative))
        return Word::beyond;
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return Word::number;
}

Word real_word(std::string_view word, double& value)
{
    if (word.size() > max_word || !is_real_syntax(word))
        return Word::not_number;
    // strtod reads a point: the numeric locale is "C" throughout.
    std::string text(word);
    errno = 0;
    double v = std::strtod(text.c_str(), nullptr);
    // Out of range: too large is beyond a double; too small (zero or a
    // subnormal, sign included) is the nearest double, as for any other entry.
    if (errno == ERANGE && std::isinf(v))
        return Word::beyond;
    value = v;
    return Word::number;
}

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

std::string decimal_point_hint(std::string_view word)
{
    std::size_t comma = word.find(',');
    if (word.size() > shown_most || comma == std::string_view::npos
        || word.find(',', comma + 1) != std::string_view::npos)
        return "";
    std::string replaced(word);
    replaced[comma] = '.';
    double v = 0;
    return real_word(replaced, v) == Word::number ? replaced : "";
}
