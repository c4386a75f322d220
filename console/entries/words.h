// The words of the entries: how long they may be, what a word is as a
// number of a kind, and how a refused one is shown. The console's own; the
// programs read their entries through interface/entry.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
