// Reading the dialogue's entries: one whitespace-delimited word each, and the
// whole word must be the number. From a pipe or a file, a refused word or the
// end of input ends the run with a message and status 1 (main returns); at
// the keyboard a refused word is shown with its message and the entry is
// asked again.
#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The longest word read as an entry from a pipe or a file. Reading stops one
// byte past it, and such a word is refused as too long.
constexpr std::size_t max_word = 1 << 20;

// The longest line an entry takes from the keyboard, as a terminal's own line
// mode keeps it. A longer line is refused whole, never cut, and the entry
// asked again.
constexpr std::size_t most_line = 4095;

// What a word is as a number of a kind: the number (its value stored), a
// number beyond what the kind holds, or no number of that kind at all.
enum class Word { number, beyond, not_number };

// An int: optional sign and decimal digits.
Word int_word(std::string_view word, int& value);

// A real: optional sign, digits with an optional point and fraction ("5",
// "5.", ".5"), an optional exponent ("1e-3", "2.5E+4"), at most max_word
// bytes; the value must be finite, and is beyond a double when it is not.
// A value too small for a double becomes zero of its sign, or a subnormal.
Word real_word(std::string_view word, double& value);

// The value of a word that is a number of the kind, or nothing.
inline std::optional<int> parse_int(std::string_view word)
{
    int v = 0;
    return int_word(word, v) == Word::number ? std::optional<int>(v) : std::nullopt;
}
inline std::optional<double> parse_real(std::string_view word)
{
    double v = 0;
    return real_word(word, v) == Word::number ? std::optional<double>(v) : std::nullopt;
}

// A word that is a number beyond what the kind holds.
inline bool beyond_int(std::string_view word)
{
    int v = 0;
    return int_word(word, v) == Word::beyond;
}
inline bool beyond_double(std::string_view word)
{
    double v = 0;
    return real_word(word, v) == Word::beyond;
}

// The most of a word a refusal shows.
constexpr std::size_t shown_most = 40;

// A word as it is shown in a refusal: at most shown_most characters, then
// "...", with every byte outside printable ASCII turned into '?', so that
// nothing typed can reach the terminal as a control sequence. With `utf8`
// (typed at a UTF-8 terminal, which shows the program's Latin-1 widened) a
// UTF-8 character of printable Latin-1 is shown as that Latin-1 byte, "é" as
// 0xE9; any other character, or a byte that starts none, as one '?'.
std::string shown_word(std::string_view word, bool utf8 = false);

// For a real entry's word with exactly one comma, at most shown_most bytes
// long, the word with the comma turned into a point when that is a number;
// "" otherwise.
std::string decimal_point_hint(std::string_view word);

// A rule an entry's value must keep besides being a number: called with the
// value, it gives the message that refuses it, or nullptr when the value
// keeps the rule. It refers to the caller's function object, which must
// outlive it (a lambda in the call is fine).
template <class T>
class Rule {
public:
    Rule() = default;
    Rule(const char* (*f)(T)) : fn_(f) {}
    template <class F>
        requires(std::is_object_v<F> && !std::is_same_v<std::remove_cv_t<F>, Rule>)
    Rule(const F& f)
        : f_(&f), call_([](const void* f, T v) -> const char* { return (*static_cast<const F*>(f))(v); })
    {
    }
    const char* operator()(T v) const { return fn_ ? fn_(v) : call_ ? call_(f_, v) : nullptr; }

private:
    const char* (*fn_)(T) = nullptr;
    const void* f_ = nullptr;
    const char* (*call_)(const void*, T) = nullptr;
};

// The values an integer entry takes, and the message that refuses the others.
struct IntRange {
    int least = INT_MIN;
    int most = INT_MAX;
    const char* refusal = nullptr;
};

// Read one entry from std::cin into `value`: a number that keeps `rule` (an
// integer within `range`). On a refused word or value, at the keyboard, its
// message is shown and the entry is asked again. From a pipe or a file a refusal, and anywhere the
// end of input, end the run: "\n\t\t", the message and a line end are
// written, the wait for a key is held, and the reader returns false; main
// then returns console_refused() (screen.h):
//     if (!read_real(m, [](double v) { return v > 0 ? nullptr : "..."; }))
//         return console_refused();
//     if (!read_int(ni, {0, INT_MAX, "El No. de Iteraciones debe ser 0 o mayor."}))
//         return console_refused();
// `value` is written only with a value that is taken.
[[nodiscard]] bool read_int(int& value, IntRange range = {});
[[nodiscard]] bool read_real(double& value, Rule<double> rule = {});

// Read a count, and refuse it when it is above `most`, before anything else
// is read: "El programa admite a lo sumo <most> <what>."
[[nodiscard]] bool read_count(int most, const char* what, int& value);
