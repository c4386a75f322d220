// Reading the dialogue's entries: one whitespace-delimited word each, and the
// whole word must be the number. From a pipe or a file, a refused word or the
// end of input ends the run with a message and status 1 (main returns); at
// the keyboard a refused word is shown with its message and the entry is
// asked again.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest word read as an entry. Reading stops one byte past it, and such
// a word is refused.
constexpr std::size_t max_word = 1 << 20;

// Optional sign and decimal digits whose value fits an int.
std::optional<int> parse_int(std::string_view word);

// Optional sign, digits with an optional point and fraction ("5", "5.", ".5"),
// an optional exponent ("1e-3", "2.5E+4"), at most max_word bytes; the value
// must be finite. A value too small for a double becomes zero of its sign.
std::optional<double> parse_real(std::string_view word);

// The most of a word a refusal shows.
constexpr std::size_t shown_most = 40;

// A word as it is shown in a refusal: at most shown_most bytes, then "...",
// with every byte outside printable ASCII turned into '?', so that nothing
// typed can reach the terminal as a control sequence.
std::string shown_word(std::string_view word);

// For a real entry's word with exactly one comma, at most shown_most bytes
// long, the word with the comma turned into a point when that is a number;
// "" otherwise.
std::string decimal_point_hint(std::string_view word);

// Read one entry from std::cin into `value`. On a bad word, at the keyboard,
// the entry is asked again. From a pipe or a file a bad word, and anywhere
// the end of input, end the run: "\n\t\t", the message and a line end are
// written, the wait for a key is held, and the reader returns false; main
// then returns console_refused() (screen.h):
//     if (!read_real(m))
//         return console_refused();
[[nodiscard]] bool read_int(int& value);
[[nodiscard]] bool read_real(double& value);

// Read a count, and refuse it when it is above `most`, before anything else
// is read: "El programa admite a lo sumo <most> <what>."
[[nodiscard]] bool read_count(int most, const char* what, int& value);
