// The words of the entries: how long they may be and what a word is as a
// number of a kind (how a refused one is shown: output/shown_word.h). The
// console's own; the programs read their entries through interface/entry.h.
#pragma once

#include "output/shown_word.h"

#include <cstddef>
#include <string>
#include <string_view>

// White space between words, as in the "C" locale.
inline bool is_word_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

// The figures a real's word (one real_word takes) was typed with: the power
// of ten of its last figure and its significant figures ("0.333": -3 and 3;
// "1.33333333333333": -14 and 15; "2": 0 and 1; "1.5e3": 2 and 2; "0.0": -1
// and 0).
void real_figures(std::string_view word, int& last, int& significant);

// A real entry's word with a comma in it, read as the user writes numbers: a
// point is always a decimal point, and with `comma` (the user's decimal
// separator is the comma) a word with one comma and no point is that number
// with a point, `as_point`. Any other word with a comma is refused, and
// `why` says why after the word is shown (" no es un numero. ..."): a word
// that reads two ways (5,000 as 5000 with a thousands comma or 5 with a
// decimal one; 1.234,5; 1,5,2) names its readings and how to write it.
enum class Comma { none, decimal, refused };
Comma comma_word(std::string_view word, bool comma, std::string& as_point, std::string& why);

// Whether a locale's name ("es_ES.UTF-8", "de_DE@euro") is of a language and
// territory whose decimal separator is the comma, for a locale that is not
// installed, whose numbers the C library cannot tell: most of Europe's, and
// Spanish where the comma is the custom (Spain, Argentina, Chile, Colombia
// and others; not Mexico or the United States). nullptr, "C", "POSIX" and
// names not known are false.
bool locale_name_comma(const char* name);
