// The characters of a UTF-8 terminal: their bytes and the cells they take.
#pragma once

#include <string_view>

// A byte that goes on a UTF-8 character (10xxxxxx).
inline bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Bytes that follow a UTF-8 lead byte, or -1 for a byte that starts none.
int continuations(unsigned char b);

// The code point of one whole UTF-8 character.
char32_t decode(std::string_view character);

// Cells a terminal gives the Unicode character `c`: 0 for combining marks, 2
// for wide East Asian characters, else 1.
int char_cells(char32_t c);
