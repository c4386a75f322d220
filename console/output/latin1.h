// Latin-1 text on a UTF-8 terminal.
#pragma once

#include "output/pass_through.h"

// Passes text on to another sink, turning every byte 0x80-0xFF
// (Latin-1) into its two-byte UTF-8 form.
class Latin1ToUtf8 : public PassThrough {
public:
    using PassThrough::PassThrough;

    std::size_t write(const char* s, std::size_t n) override;
};

// Whether a locale's name ("es_ES.UTF-8", "de_DE.utf8@euro") names UTF-8 as
// its character set: the part after the '.', up to an '@', is "UTF-8" in any
// case, with or without its '-'. For a locale that is not installed, whose
// character set the C library cannot tell. nullptr or no '.' is false.
bool locale_name_utf8(const char* name);
