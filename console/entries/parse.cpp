// The words of the entries as numbers: the whole word must be the number.
#include "interface/entry.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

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

// from_chars takes no leading '+'; the sign is ours to read.
std::string_view without_plus(std::string_view word)
{
    if (!word.empty() && word[0] == '+')
        word.remove_prefix(1);
    return word;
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

// The value of an integer word, or why there is none.
std::errc int_value(std::string_view word, int& value)
{
    std::string_view s = without_plus(word);
    return std::from_chars(s.data(), s.data() + s.size(), value).ec;
}

// The value of a real word, as strtod reads it (the numeric locale is "C"
// throughout): errno is ERANGE where it is beyond a double or below its
// least subnormal.
double real_value(std::string_view word)
{
    std::string text(word);
    errno = 0;
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

std::optional<int> parse_int(std::string_view word)
{
    int value = 0;
    if (!is_int_syntax(word) || int_value(word, value) != std::errc())
        return std::nullopt;
    return value;
}

std::optional<double> parse_real(std::string_view word)
{
    if (word.size() > max_word || !is_real_syntax(word))
        return std::nullopt;
    double value = real_value(word);
    // Out of range: too large is refused; too small (zero or a subnormal,
    // sign included) is the nearest double, as for any other entry.
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
}

bool beyond_int(std::string_view word)
{
    int value = 0;
    return is_int_syntax(word) && int_value(word, value) == std::errc::result_out_of_range;
}

bool beyond_double(std::string_view word)
{
    if (word.size() > max_word || !is_real_syntax(word))
        return false;
    double value = real_value(word);
    return errno == ERANGE && std::isinf(value);
}

std::string shown_word(std::string_view word)
{
    std::string shown(word.substr(0, shown_most));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    if (word.size() > shown_most)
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
    return parse_real(replaced) ? replaced : "";
}
