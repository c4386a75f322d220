#include "output/latin1.h"

#include "string_sink.h"

#include <gtest/gtest.h>


namespace {

TEST(Latin1ToUtf8, WidensHighBytesOnly)
{
    StringSink sink;
    Latin1ToUtf8 filter(&sink);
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
