#include "output/latin1.h"

#include <cctype>
#include <cstring>
#include <string>

std::streamsize Latin1ToUtf8::xsputn(const char* s, std::streamsize n)
{
    for (std::streamsize i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (traits_type::eq_int_type(out_->sputc(s[i]), traits_type::eof()))
                return i;
            continue;
        }
        // U+0080..U+00FF: 110000xx 10xxxxxx
        const char pair[2] = {static_cast<char>(0xC0 | (b >> 6)),
                              static_cast<char>(0x80 | (b & 0x3F))};
        if (out_->sputn(pair, 2) != 2)
            return i;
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
