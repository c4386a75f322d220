#include "output/latin1.h"

#include "string_sink.h"

#include <gtest/gtest.h>


namespace {

TEST(CharsetOut, WidensHighBytesOnlyForUtf8)
{
    StringSink sink;
    CharsetOut filter(&sink, Charset::utf8);
    Out out(&filter);
    out << "M\xe9todo" << ' ' << '\xff' << "\x7f" << '\x80';
    out.flush();
    EXPECT_EQ(sink.str(), "M\xc3\xa9todo \xc3\xbf\x7f\xc2\x80");
}

} // namespace

// A locale's character set read from its name, for a locale the machine
// does not have.
TEST(LocaleName, NamesUtf8)
{
    struct Case {
        const char* name;
        bool utf8;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", true},
        {"es_ES.utf8", true},
        {"de_DE.UTF-8@euro", true},
        {"C.UTF8", true},
        {"es_ES.ISO-8859-1", false},
        {"es_ES@euro", false}, // no character set named
        {"es_ES", false},
        {"UTF-8", false},      // no '.': a name, not a character set
        {"es_ES.UTF-16", false},
        {"es_ES.", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locale_name_utf8(c.name), c.utf8) << (c.name ? c.name : "nullptr");
}

// Where the terminal's character set is ASCII alone: each letter as its
// plain letters, as the manual pages are written there (groff -Tascii), and
// every other byte beyond ASCII as '?'.
TEST(CharsetOut, PlainLettersForAscii)
{
    StringSink sink;
    CharsetOut filter(&sink, Charset::ascii);
    Out out(&filter);
    out << "M\xe9todo, Despu\xe9s, a\xf1o, \xbf" "d\xf3nde? \xdf \xc6" << '\x85' << "\x7f";
    out.flush();
    EXPECT_EQ(sink.str(), "Metodo, Despues, ano, ?donde? ss AE?\x7f");
}

TEST(CharsetOut, Latin1AsItIs)
{
    StringSink sink;
    CharsetOut filter(&sink, Charset::latin1);
    Out out(&filter);
    out << "M\xe9todo \xbf?";
    out.flush();
    EXPECT_EQ(sink.str(), "M\xe9todo \xbf?");
}

TEST(LocaleName, GivesItsCharset)
{
    struct Case {
        const char* name;
        Charset charset;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", Charset::utf8},     {"C.UTF-8", Charset::utf8},
        {"es_ES.ISO-8859-1", Charset::latin1}, {"de_DE.ISO8859-15@euro", Charset::latin1},
        {"es_ES", Charset::latin1},          {"de_DE@euro", Charset::latin1},
        {"C", Charset::ascii},               {"POSIX", Charset::ascii},
        {"ru_RU.KOI8-R", Charset::ascii},    {"", Charset::ascii},
        {nullptr, Charset::ascii},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locale_name_charset(c.name), c.charset) << (c.name ? c.name : "nullptr");
}
