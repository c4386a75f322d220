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
