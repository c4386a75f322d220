/*
 * Checks that Latin-1 bytes leave a stream filter as UTF-8.
 */
#include "output/latin1.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace {

TEST(Latin1ToUtf8, WidensHighBytesOnly)
{
    std::ostringstream sink;
    Latin1ToUtf8 filter(sink.rdbuf());
    std::ostream out(&filter);
    // 0x7f passes as one byte; 0x80 is the first widened.
    out << "M\xe9todo" << ' ' << '\xff' << "\x7f" << '\x80' << std::flush;
    EXPECT_EQ(sink.str(), "M\xc3\xa9todo \xc3\xbf\x7f\xc2\x80");
}

} // namespace
