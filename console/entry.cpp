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

// A refusal's text. It lives on the stack: the run may end through exit()
// right after it, without unwinding.
struct Message {
    char text[256];
};

void not_a_number(Message& m, std::string_view word, const char* kind)
{
    std::snprintf(m.text, sizeof m.text, "Dato no valido: \"%s\" no es un numero%s.",
                  shown_word(word).c_str(), kind);
}

bool check_int(std::string_view word, int& value, Message& m)
{
    std::optional<int> v = parse_int(word);
    if (!v) {
        not_a_number(m, word, " entero");
        return false;
    }
    value = *v;
    return true;
}

bool check_real(std::string_view word, double& value, Message& m)
{
    std::optional<double> v = parse_real(word);
    if (v) {
        value = *v;
        return true;
    }
    not_a_number(m, word, "");
    std::string suggestion = decimal_point_hint(word);
    if (!suggestion.empty()) {
        std::size_t used = std::strlen(m.text);
        std::snprintf(m.text + used, sizeof m.text - used,
                      " El separador decimal es el punto: %s", suggestion.c_str());
    }
    return false;
}

// One entry, checked by `check`. From a pipe or a file a refused word ends the
// run; at the keyboard its message is shown and the same entry is read again,
// as often as needed, and the rest of the line that held it is dropped.
template <class T, class Check>
T read_entry(Check check)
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
        }
        T value{};
        Message m;
        if (check(word, value, m)) {
            if (shown) {
                erase_entry(keys->typed());
                retype(keys->typed());
            }
            return value;
        }
        // The word's memory is released first: refuse() ends the run
        // without unwinding.
        std::string().swap(word);
        if (!keys)
            refuse(m.text);
        keys->drop_line();
        if (screen) {
            erase_entry(keys->typed());
            note_below(m.text);
            shown = true;
        } else if (terminal) {
            note_again(m.text);
        } else {
            std::cout << "\n\t\t" << m.text << '\n';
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

int read_int()
{
    return read_entry<int>(check_int);
}

double read_real()
{
    return read_entry<double>(check_real);
}

int read_count(int most, const char* what)
{
    return read_entry<int>([=](std::string_view word, int& value, Message& m) {
        if (!check_int(word, value, m))
            return false;
        if (value <= most)
            return true;
        std::snprintf(m.text, sizeof m.text, "El programa admite a lo sumo %d %s.", most, what);
        return false;
    });
}

void refuse(const char* message)
{
    std::cout << "\n\t\t" << message << '\n';
    wait_key();
    console_exit(1);
}
