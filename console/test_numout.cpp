#include "numout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct Case {
    double value;
    const char* fixed;
    const char* sci;
};

// Expected texts by hand and from Python's '%.8f' / '%.6e' (correctly rounded
// C formatting), with the exponent widened to three digits by hand.
const Case cases[] = {
    {0.1495757, "0.14957570", "1.495757e-001"},
    {-2.5, "-2.50000000", "-2.500000e+000"},
    {0.0, "0.00000000", "0.000000e+000"},
    {-0.0, "-0.00000000", "-0.000000e+000"},
    {1e-300, "0.00000000", "1.000000e-300"},
    {5e-324, "0.00000000", "4.940656e-324"},
    {-9.999999999e99, nullptr, "-1.000000e+100"},
    {123456.123456789, "123456.12345679", "1.234561e+005"},
    {1e300,
     "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750"
     "80447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233"
     "79478809005936895323497079994508111903896764088007465274278014249457925878882005684283811566"
     "9472196386865459400540160.00000000",
     "1.000000e+300"},
    {std::numeric_limits<double>::infinity(), "inf", "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
    {-std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
};

TEST(NumberOutput, FixedAndScientific)
{
    for (const Case& c : cases) {
        if (c.fixed) {
            EXPECT_EQ(fixed8(c.value), c.fixed) << c.sci;
        }
        EXPECT_EQ(sci6(c.value), c.sci);
    }
}

TEST(NumberOutput, NegativeNaNHasNoSign)
{
    double v = std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);
    ASSERT_TRUE(std::signbit(v));
    EXPECT_EQ(fixed8(v), "nan");
    EXPECT_EQ(sci6(v), "nan");
}

// The fast scientific form against the C library's, which the report used
// before: every bit pattern class (normal, subnormal, near powers of ten)
// and values made to lie on or next to a rounding tie.
TEST(NumberOutput, FastScientificAgreesWithTheCLibrary)
{
    std::mt19937_64 random(20261216);
    auto check = [](double v) {
        char buf[sci6_size];
        std::string fast(buf, static_cast<std::size_t>(sci6_to(v, buf)));
        ASSERT_EQ(fast, sci6_printf(v)) << std::hexfloat << v;
    };
    for (int i = 0; i < 2000000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        check(v);
    }
    for (int i = 0; i < 200000; ++i) {
        // d.dddddd5 * 10^e exactly or as near as a double gets, and its
        // neighbours: where a wrong rounding would show.
        double tie = (static_cast<double>(1000000 + random() % 9000000) + 0.5)
                     * std::pow(10.0, static_cast<double>(static_cast<int>(random() % 600) - 306));
        check(tie);
        check(std::nextafter(tie, 0.0));
        check(std::nextafter(tie, 1e308));
    }
    for (int e = -323; e <= 308; ++e) {
        double p = std::pow(10.0, e);
        check(p);
        check(std::nextafter(p, 0.0));
        check(std::nextafter(p, 1e308));
        check(9.9999995 * p);
    }
    check(std::numeric_limits<double>::max());
    check(std::numeric_limits<double>::min());
    check(std::numeric_limits<double>::denorm_min());
    check(0.5);
    check(1.0);
}

} // namespace
