// How a word someone typed is shown back: in a refusal, or in a message on a
// wrong argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most of a word a refusal shows.
constexpr std::size_t shown_most = 40;

// A word as it is shown in a refusal: at most shown_most characters, then
// "...", with every byte outside printable ASCII turned into '?', so that
// nothing typed can reach the terminal as a control sequence. With `utf8`
// (typed at a UTF-8 terminal, which shows the program's Latin-1 widened) a
// UTF-8 character of printable Latin-1 is shown as that Latin-1 byte, "é" as
// 0xE9; any other character, or a byte that starts none, as one '?'.
std::string shown_word(std::string_view word, bool utf8 = false);
