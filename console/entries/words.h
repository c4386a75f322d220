// The words of the entries: how long they may be and what a word is as a
// number of a kind (how a refused one is shown: output/shown_word.h). The
// console's own; the programs read their entries through interface/entry.h.
#pragma once

#include "output/shown_word.h"

#include <cstddef>
#include <string>
#include <string_view>

// The longest word read as an entry from a pipe or a file. Reading stops one
// byte past it, and such a word is refused as too long.
constexpr std::size_t max_word = 1 << 20;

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

// For a real entry's word with exactly one comma, at most shown_most bytes
// long, the word with the comma turned into a point when that is a number;
// "" otherwise.
std::string decimal_point_hint(std::string_view word);
