// What the tests and the fuzzer ask of a word: its value as a number of a
// kind, or whether it is one beyond what the kind holds.
#pragma once

#include "entries/words.h"

#include <optional>
#include <string_view>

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
