// The words of the entries as numbers: the whole word must be the number.
#include "entries/words.h"

#include <algorithm>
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

void real_figures(std::string_view s, int& last, int& significant)
{
    std::size_t pos = s.size() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    int digits = 0;   // from the first figure other than 0
    int fraction = 0; // digits after the point
    bool point = false;
    for (; pos < s.size() && (is_digit(s[pos]) || s[pos] == '.'); ++pos) {
        if (s[pos] == '.') {
            point = true;
            continue;
        }
        if (point)
            ++fraction;
        if (digits || s[pos] != '0')
            ++digits;
    }
    // The exponent, held where it cannot overflow: a word's last figure
    // beyond 10^±100000 is beyond any double's anyway.
    long exponent = 0;
    if (pos < s.size()) {
        bool negative = s[pos + 1] == '-';
        for (std::size_t at = pos + 1 + (s[pos + 1] == '+' || negative); at < s.size(); ++at)
            exponent = std::min(exponent * 10 + (s[at] - '0'), 100000L);
        if (negative)
            exponent = -exponent;
    }
    last = static_cast<int>(exponent) - fraction;
    significant = digits;
}

namespace {

// The digits of a whole number in groups of three after its first one to
// three, `separator` between them ("1,234", "12.345.678"), from `from`;
// where they end, or npos where the word does not have that shape there.
std::size_t grouped_end(std::string_view s, std::size_t from, char separator)
{
    std::size_t lead = digit_run(s, from);
    if (lead < 1 || lead > 3 || s[from] == '0')
        return std::string_view::npos;
    std::size_t at = from + lead;
    int groups = 0;
    while (at < s.size() && s[at] == separator && digit_run(s, at + 1) >= 3
           && (at + 4 == s.size() || !is_digit(s[at + 4]))) {
        at += 4;
        ++groups;
    }
    return groups ? at : std::string_view::npos;
}

// The word with each `drop` left out and each `point` made a point (-1:
// none).
std::string respelled(std::string_view s, int drop, int point)
{
    std::string out;
    for (char c : s) {
        int b = static_cast<unsigned char>(c);
        if (b != drop)
            out += b == point ? '.' : c;
    }
    return out;
}

bool is_number(const std::string& text)
{
    double v = 0;
    return real_word(text, v) == Word::number;
}

// The word read with `group` between its thousands and `decimal` as its
// decimal separator: the number with a point and no separator, or "".
std::string thousands_reading(std::string_view s, char group, char decimal)
{
    std::size_t from = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    std::size_t end = grouped_end(s, from, group);
    if (end == std::string_view::npos)
        return "";
    std::string rest(s.substr(end));
    if (rest.find(group) != std::string::npos)
        return "";
    std::string text = respelled(s.substr(0, end), group, -1) + respelled(rest, -1, decimal);
    return is_number(text) ? text : "";
}

} // namespace

Comma comma_word(std::string_view word, bool comma, std::string& as_point, std::string& why)
{
    std::size_t commas = static_cast<std::size_t>(std::count(word.begin(), word.end(), ','));
    if (!commas)
        return Comma::none;
    bool points = word.find('.') != std::string_view::npos;
    // Only a word shown whole gets a reading: a cut one would not show what
    // it reads as.
    bool shown = word.size() <= shown_most;
    why = " no es un numero.";
    if (commas == 1 && !points) {
        std::string decimal = respelled(word, -1, ',');
        double v = 0;
        if (comma && real_word(decimal, v) != Word::not_number) {
            as_point = decimal; // a number, or one out of range, with its point
            return Comma::decimal;
        }
        if (!is_number(decimal))
            return Comma::refused;
        std::string grouped = thousands_reading(word, ',', '.');
        if (shown && !grouped.empty())
            why = " se lee de dos maneras, " + grouped + " con coma de miles o " + decimal
                  + " con coma decimal: escriba " + grouped + " o " + decimal + ", sin coma.";
        else if (shown)
            why = " no es un numero. El separador decimal es el punto: " + decimal;
        return Comma::refused;
    }
    if (!shown)
        return Comma::refused;
    // A thousands separator: with a comma (and a decimal point), or with a
    // point and a decimal comma.
    std::string grouped = thousands_reading(word, ',', '.');
    if (grouped.empty() && points)
        grouped = thousands_reading(word, '.', ',');
    if (!grouped.empty()) {
        why = " lleva separador de miles: escriba " + grouped + ", sin separador.";
        return Comma::refused;
    }
    // Numbers with commas between them: several data, or a decimal comma
    // and a separating one.
    if (!points) {
        std::string apart(word);
        std::replace(apart.begin(), apart.end(), ',', ' ');
        bool each = true;
        for (std::size_t at = 0, end; at <= word.size(); at = end + 1) {
            end = std::min(word.find(',', at), word.size());
            each = each && is_number(std::string(word.substr(at, end - at)));
        }
        if (each) {
            std::size_t first = word.find(',');
            std::string decimal(word);
            decimal[first] = '.';
            std::replace(decimal.begin() + static_cast<std::ptrdiff_t>(first), decimal.end(), ',', ' ');
            why = " se lee como varios datos, " + apart + " o " + decimal
                  + " con coma decimal: separe los datos con espacios.";
        }
    }
    return Comma::refused;
}

bool locale_name_comma(const char* name)
{
    if (!name)
        return false;
    std::string_view n(name);
    n = n.substr(0, std::min({n.find('.'), n.find('@'), n.size()}));
    std::string_view language = n.substr(0, n.find('_'));
    std::string_view territory = n.find('_') == std::string_view::npos ? "" : n.substr(n.find('_') + 1);
    // Languages written with a decimal comma wherever they are spoken,
    // but in Switzerland and Liechtenstein.
    static constexpr std::string_view comma_languages[] = {
        "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "et", "eu", "fi", "fo", "fr", "gl",
        "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "lt", "lv", "mk", "nb", "nl", "nn", "no", "pl",
        "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};
    // Spanish with a decimal comma.
    static constexpr std::string_view comma_spanish[] = {"ES", "AR", "BO", "CL", "CO", "CR", "EC", "PY", "UY", "VE"};
    if (language == "es")
        return std::find(std::begin(comma_spanish), std::end(comma_spanish), territory) != std::end(comma_spanish);
    if (territory == "CH" || territory == "LI")
        return false;
    return std::find(std::begin(comma_languages), std::end(comma_languages), language) != std::end(comma_languages);
}
