#include "interface/steps.h"

#include "string_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a table writes to console_out.
template <class Fill>
std::string written(Fill fill)
{
    StringSink out;
    Sink* was = console_out.use(&out);
    fill();
    console_out.use(was);
    return out.str();
}

TEST(StepTable, RepeatedAndAlternatingValuesKeepTheirText)
{
    // Each real is kept with its text, two a column: values that repeat,
    // swing between two, or bring a third must each be written as
    // themselves. By hand: k in 1 cell after two blanks; a real's 13
    // characters right-aligned in 14 after two blanks.
    const double xs[] = {1, 2, 1, 2, 3, 1, 1, 0.5};
    const char* texts[] = {"1.000000e+000", "2.000000e+000", "1.000000e+000", "2.000000e+000",
                           "3.000000e+000", "1.000000e+000", "1.000000e+000", "5.000000e-001"};
    std::string got = written([&] {
        StepTable table({{"k", 1}, {"x", StepTable::real_width}});
        table.header();
        for (int i = 0; i < 8; ++i) {
            table.integer(i).real(xs[i]);
            table.end_row();
        }
    });
    std::string want = "\n# k" + std::string(15, ' ') + "x\n";
    for (int i = 0; i < 8; ++i)
        want += "  " + std::to_string(i) + "   " + texts[i] + "\n";
    EXPECT_EQ(got, want);
}

TEST(StepTable, ZeroAndMinusZeroAreNotOneValue)
{
    // The same text would do for neither: they differ in the sign.
    std::string got = written([] {
        StepTable table({{"x", StepTable::real_width}});
        table.real(0.0).end_row();
        table.real(-0.0).end_row();
        table.real(0.0).end_row();
    });
    EXPECT_EQ(got, "   0.000000e+000\n  -0.000000e+000\n   0.000000e+000\n");
}

TEST(StepTable, AWideColumnAndFieldsPastTheColumns)
{
    // A column of 60: 47 blanks and two more before the 13 characters, more
    // than a kept field holds; a field past the last column gets two blanks.
    std::string got = written([] {
        StepTable table({{"x", 60}});
        table.real(1).real(2).end_row();
        table.real(1).real(2).end_row();
    });
    std::string row = std::string(49, ' ') + "1.000000e+000  2.000000e+000\n";
    EXPECT_EQ(got, row + row);
}

} // namespace
