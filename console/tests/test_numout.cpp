#include "interface/numout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
    // Rounding at the seventh figure, both ways ('%.6e' in Python: 9.9999995
    // is stored just below the tie, 1.0000005 just above it).
    {9.9999995, "9.99999950", "9.999999e+000"},
    {1.0000005, "1.00000050", "1.000001e+000"},
    {2.5e-7, "0.00000025", "2.500000e-007"},
    {1e22, "10000000000000000000000.00000000", "1.000000e+022"},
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

TEST(NumberOutput, ScientificToItsFigures)
{
    // The report's form, rounded (not cut) to the figures.
    EXPECT_EQ(sci(0.229542, 6), "2.29542e-001");
    EXPECT_EQ(sci(0.0465182, 1), "5e-002");
    EXPECT_EQ(sci(3.5326e-4, 4), "3.533e-004");
    EXPECT_EQ(sci(1234567.0, 7), "1.234567e+006");
    EXPECT_EQ(sci(-1e-300, 2), "-1.0e-300");
    EXPECT_EQ(sci(std::numeric_limits<double>::infinity(), 3), "inf");
}

} // namespace
