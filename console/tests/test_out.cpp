#include "interface/out.h"

#include "string_sink.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>

namespace {

// Integers in decimal, their sign included, at the ends of their types
// (2^63 = 9223372036854775808, 2^64 - 1 = 18446744073709551615).
TEST(Out, WritesIntegersInDecimal)
{
    StringSink sink;
    Out out(&sink);
    out << 0 << ' ' << -5 << ' ' << 42u << ' ' << std::size_t{7} << ' ' << LLONG_MIN << ' ' << ULLONG_MAX << ' '
        << INT_MIN;
    EXPECT_EQ(sink.str(), "0 -5 42 7 -9223372036854775808 18446744073709551615 -2147483648");
}

// Each string is one write of the sink: a filter reads an escape sequence
// as the write that begins with ESC.
TEST(Out, EachStringIsOneWrite)
{
    struct Writes final : Sink {
        std::string log;
        std::size_t write(const char* s, std::size_t n) override
        {
            log += '[' + std::string(s, n) + ']';
            return n;
        }
        bool flush() override { return true; }
    } sink;
    Out out(&sink);
    out << "ab" << '\n' << std::string("\x1b[2J") << "" << 12;
    EXPECT_EQ(sink.log, "[ab][\n][\x1b[2J][12]");
}

// A write that fails leaves the stream failed, and none is tried after it.
TEST(Out, AFailedWriteEndsTheWrites)
{
    struct Full final : Sink {
        std::string taken;
        int writes = 0;
        std::size_t write(const char* s, std::size_t n) override
        {
            ++writes;
            std::size_t room = 4 - taken.size();
            taken.append(s, n < room ? n : room);
            return n < room ? n : room;
        }
        bool flush() override { return true; }
    } sink;
    Out out(&sink);
    out << "abc";
    EXPECT_TRUE(out.good());
    out << "def" << "g";
    EXPECT_FALSE(out.good());
    EXPECT_EQ(sink.taken, "abcd");
    EXPECT_EQ(sink.writes, 2); // "g" was not tried
}

// A flush that fails is a failure too.
TEST(Out, AFailedFlushIsAFailure)
{
    struct Refuses final : Sink {
        std::size_t write(const char*, std::size_t n) override { return n; }
        bool flush() override { return false; }
    } sink;
    Out out(&sink);
    out << "x";
    out.flush();
    EXPECT_FALSE(out.good());
}

} // namespace
