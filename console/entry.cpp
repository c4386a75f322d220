#include "entry.h"

#include "screen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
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

// Decimal exponent of the leading non-zero digit of a well-formed real word,
// saturated far beyond the range of a double. Used only to tell underflow from
// overflow when a value does not fit.
long long leading_exponent(std::string_view word)
{
    std::size_t pos = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    std::size_t int_len = digit_run(word, pos);
    std::size_t frac_pos = pos + int_len;
    std::size_t frac_len = 0;
    if (frac_pos < word.size() && word[frac_pos] == '.')
        frac_len = digit_run(word, ++frac_pos);

    long long lead = 0;
    std::size_t k = 0;
    while (k < int_len && word[pos + k] == '0')
        ++k;
    if (k < int_len) {
        lead = static_cast<long long>(int_len - k) - 1;
    } else {
        k = 0;
        while (k < frac_len && word[frac_pos + k] == '0')
            ++k;
        lead = -static_cast<long long>(k) - 1;
    }

    std::size_t e = frac_pos + frac_len;
    if (e < word.size()) { // exponent part: [eE][+-]?digits
        ++e;
        bool negative = word[e] == '-';
        if (word[e] == '+' || word[e] == '-')
            ++e;
        long long exp = 0;
        for (; e < word.size() && exp < 1000000000; ++e)
            exp = exp * 10 + (word[e] - '0');
        lead += negative ? -exp : exp;
    }
    return lead;
}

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

// White space between words, as in the "C" locale.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next word of standard input, or refusal at the end of input. At most
// max_word bytes are kept: an endless word (say, from /dev/zero) is cut there
// instead of filling the memory, and refused as it cannot be a number.
std::string next_word()
{
    std::streambuf* in = std::cin.rdbuf();
    using traits = std::streambuf::traits_type;
    int c = in->sgetc();
    while (!traits::eq_int_type(c, traits::eof()) && is_space(c))
        c = in->snextc();
    if (traits::eq_int_type(c, traits::eof()))
        refuse("Faltan datos: la entrada termino antes de tiempo.");
    std::string word;
    while (!traits::eq_int_type(c, traits::eof()) && !is_space(c) && word.size() <= max_word) {
        word.push_back(traits::to_char_type(c));
        c = in->snextc();
    }
    return word;
}

// Refuse a word that is not a number of the expected kind. The word's memory
// is released first: the run ends without unwinding the callers.
[[noreturn]] void refuse_word(std::string& word, const char* kind)
{
    char message[128];
    std::snprintf(message, sizeof message, "Dato no valido: \"%s\" no es un numero%s.",
                  shown_word(word).c_str(), kind);
    std::string().swap(word);
    refuse(message);
}

} // namespace

std::optional<int> parse_int(std::string_view word)
{
    std::size_t first = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
    if (word.size() == first || digit_run(word, first) != word.size() - first)
        return std::nullopt;
    std::string_view s = without_plus(word);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<double> parse_real(std::string_view word)
{
    if (word.size() > max_word || !is_real_syntax(word))
        return std::nullopt;
    std::string_view s = without_plus(word);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value,
                                     std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (leading_exponent(word) >= 0)
            return std::nullopt; // too large for a double
        return word[0] == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string shown_word(std::string_view word)
{
    constexpr std::size_t most = 40;
    std::string shown(word.substr(0, most));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    if (word.size() > most)
        shown += "...";
    return shown;
}

int read_int()
{
    std::string word = next_word();
    std::optional<int> v = parse_int(word);
    if (!v)
        refuse_word(word, " entero");
    return *v;
}

double read_real()
{
    std::string word = next_word();
    std::optional<double> v = parse_real(word);
    if (!v)
        refuse_word(word, "");
    return *v;
}

int read_count(int most, const char* refusal)
{
    int count = read_int();
    if (count > most)
        refuse(refusal);
    return count;
}

void refuse(const char* message)
{
    std::cout << "\n\t\t" << message << '\n';
    wait_key();
    console_exit(1);
}
