// The programs' Latin-1 text in the character set of the user's locale:
// widened to UTF-8, or as plain letters where the locale has none beyond
// ASCII.
#pragma once

#include "output/pass_through.h"

// What a locale's character set can show of the programs' Latin-1 text.
enum class Charset {
    utf8,   // all of it, as UTF-8
    latin1, // all of it, as it is (ISO-8859-1 or -15)
    ascii,  // ASCII alone (C, POSIX, and sets that are neither)
};

// Passes the programs' Latin-1 text on to another sink in a character set:
// for UTF-8 each byte 0x80-0xFF as its two-byte UTF-8 form; for ASCII (a
// terminal whose set is ASCII alone) each Latin-1 letter beyond ASCII as its
// plain letter or letters ("M\xe9todo" as "Metodo", \xf1 as n, \xdf as ss),
// as the manual pages are written there, and any other such byte as '?';
// for Latin-1 as it is.
class CharsetOut : public PassThrough {
public:
    CharsetOut(Sink* out, Charset charset) : PassThrough(out), charset_(charset) {}

    std::size_t write(const char* s, std::size_t n) override;

private:
    Charset charset_;
};

// The plain letters of a Latin-1 byte 0x80-0xFF ("e" for 0xE9).
const char* plain_letters(unsigned char b);

// Whether a locale's name ("es_ES.UTF-8", "de_DE.utf8@euro") names UTF-8 as
// its character set: the part after the '.', up to an '@', is "UTF-8" in any
// case, with or without its '-'. For a locale that is not installed, whose
// character set the C library cannot tell. nullptr or no '.' is false.
bool locale_name_utf8(const char* name);

// The character set a locale's name gives, for a locale that is not
// installed: UTF-8 as above; Latin-1 where it names ISO-8859-1 or -15, or
// none at all for a language ("es_ES", "de_DE@euro", the C library's own
// default there); ASCII for C, POSIX, nullptr and any other set.
Charset locale_name_charset(const char* name);
