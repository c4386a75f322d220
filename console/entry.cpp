#include "entry.h"

#include "exit_status.h"
#include "keyboard.h"
#include "platform.h"
#include "screen.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// White space between words, as in the "C" locale.
bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Standard input read through its buffer, byte by byte.
struct StreamBytes {
    std::streambuf* in;
    int peek() { return in->sgetc(); }
    int next() { return in->snextc(); }
};

// The next word of `in` into `word`; false at the end of input. At most
// max_word bytes are kept: an endless word (say, from /dev/zero) is cut there
// instead of filling the memory, and refused as it cannot be a number.
template <class Bytes>
bool next_word(Bytes& in, std::string& word)
{
    using traits = std::streambuf::traits_type;
    int c = in.peek();
    while (!traits::eq_int_type(c, traits::eof()) && is_space(c))
        c = in.next();
    if (traits::eq_int_type(c, traits::eof()))
        return false;
    while (!traits::eq_int_type(c, traits::eof()) && !is_space(c) && word.size() <= max_word) {
        word.push_back(traits::to_char_type(c));
        c = in.next();
    }
    return true;
}

// The next word of standard input: from the keyboard's own buffer when it is
// one (see KeyboardInput::peek), else through std::cin's.
bool next_word(KeyboardInput* keys, std::string& word)
{
    if (keys)
        return next_word(*keys, word);
    StreamBytes in{std::cin.rdbuf()};
    return next_word(in, word);
}

// The refusal's text for a word that is not a number.
std::string not_a_number(std::string_view word, const char* kind)
{
    std::string text = "Dato no valido: \"";
    text += shown_word(word);
    text += "\" no es un numero";
    text += kind;
    text += '.';
    return text;
}

bool check_int(std::string_view word, int& value, std::string& refusal)
{
    std::optional<int> v = parse_int(word);
    if (!v) {
        refusal = not_a_number(word, " entero");
        return false;
    }
    value = *v;
    return true;
}

bool check_real(std::string_view word, double& value, std::string& refusal)
{
    std::optional<double> v = parse_real(word);
    if (v) {
        value = *v;
        return true;
    }
    refusal = not_a_number(word, "");
    std::string suggestion = decimal_point_hint(word);
    if (!suggestion.empty()) {
        refusal += " El separador decimal es el punto: ";
        refusal += suggestion;
    }
    return false;
}

// "\n\t\t", the message and a line end, and the wait for a key: the run is
// over, and main returns console_refused().
void refuse(const char* message)
{
    std::cout << "\n\t\t" << message << '\n';
    wait_key();
}

// One entry into `value`, checked by `check`. From a pipe or a file a refused
// word ends the run; at the keyboard its message is shown and the same entry
// is read again, as often as needed, and the rest of the line that held it
// is dropped. False when the run is over (a refusal, or the end of input).
template <class T, class Check>
bool read_entry(T& value, Check check)
{
    KeyboardInput* keys = keyboard();
    bool terminal = keys && out_terminal;
    bool screen = terminal && screen_erases();
    bool shown = false; // a refusal stands below the prompt
    for (;;) {
        if (keys)
            keys->mark();
        if (terminal)
            entry_begin();
        std::string word;
        if (!next_word(keys, word)) {
            if (shown) // the last message makes way for this one
                erase_entry(keys->typed());
            refuse("Faltan datos: la entrada termino antes de tiempo.");
            return false;
        }
        std::string refusal;
        if (check(word, value, refusal)) {
            if (shown) {
                erase_entry(keys->typed());
                retype(keys->typed());
            }
            return true;
        }
        if (!keys) {
            refuse(refusal.c_str());
            return false;
        }
        keys->drop_line();
        if (screen) {
            erase_entry(keys->typed());
            note_below(refusal.c_str());
            shown = true;
        } else if (terminal) {
            note_again(refusal.c_str());
        } else {
            std::cout << "\n\t\t" << refusal << '\n';
        }
    }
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
    // strtod reads a point: the numeric locale is "C" throughout.
    std::string text(word);
    errno = 0;
    double value = std::strtod(text.c_str(), nullptr);
    // Out of range: too large is refused; too small (zero or a subnormal,
    // sign included) is the nearest double, as for any other entry.
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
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

bool read_int(int& value)
{
    return read_entry(value, check_int);
}

bool read_real(double& value)
{
    return read_entry(value, check_real);
}

bool read_count(int most, const char* what, int& value)
{
    return read_entry(value, [=](std::string_view word, int& v, std::string& refusal) {
        if (!check_int(word, v, refusal))
            return false;
        if (v <= most)
            return true;
        refusal = "El programa admite a lo sumo ";
        refusal += std::to_string(most);
        refusal += ' ';
        refusal += what;
        refusal += '.';
        return false;
    });
}
