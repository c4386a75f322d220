#include "output/latin1.h"

#include <cctype>
#include <cstring>
#include <string>

std::size_t Latin1ToUtf8::write(const char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        // A run of ASCII as it is.
        std::size_t ascii = i;
        while (ascii < n && static_cast<unsigned char>(s[ascii]) < 0x80)
            ++ascii;
        if (ascii > i) {
            std::size_t went = out_->write(s + i, ascii - i);
            if (went != ascii - i)
                return i + went;
            i = ascii;
            continue;
        }
        // U+0080..U+00FF: 110000xx 10xxxxxx
        auto b = static_cast<unsigned char>(s[i]);
        const char pair[2] = {static_cast<char>(0xC0 | (b >> 6)),
                              static_cast<char>(0x80 | (b & 0x3F))};
        if (out_->write(pair, 2) != 2)
            return i;
        ++i;
    }
    return n;
}

bool locale_name_utf8(const char* name)
{
    if (!name)
        return false;
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return false;
    std::string set;
    for (const char* c = dot + 1; *c && *c != '@'; ++c)
        if (*c != '-')
            set += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return set == "utf8";
}
