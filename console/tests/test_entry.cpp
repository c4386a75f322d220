#include "interface/entry.h"
#include "tests/word_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using namespace std::string_literals;

struct IntCase {
    std::string word;
    bool ok;
    int value;
};

const IntCase int_cases[] = {
    {"0", true, 0},
    {"3", true, 3},
    {"+7", true, 7},
    {"-5", true, -5},
    {"007", true, 7},
    {"2147483647", true, INT_MAX},
    {"-2147483648", true, INT_MIN},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"+-3", false, 0},
    {"--3", false, 0},
    {"3.5", false, 0},
    {"3.", false, 0},
    {"1e3", false, 0},
    {"3abc", false, 0},
    {"0x10", false, 0},
    {" 3", false, 0},
    {"3\0"s, false, 0},
    {"\xd9\xa3", false, 0}, // a non-ASCII digit
};

TEST(ParseInt, AcceptsOnlyWholeDecimalIntegersInRange)
{
    for (const IntCase& c : int_cases) {
        std::optional<int> v = parse_int(c.word);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.word << '"';
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.word;
        }
    }
}

struct RealCase {
    std::string word;
    bool ok;
    double value;
};

const RealCase real_cases[] = {
    {"5", true, 5},
    {"5.", true, 5},
    {".5", true, 0.5},
    {"-2.75", true, -2.75},
    {"+2.75", true, 2.75},
    {"1e-3", true, 0.001},
    {"2.5E+4", true, 25000},
    {"-.5e1", true, -5},
    {"0.1", true, 0.1},
    {"1.7976931348623157e308", true, 1.7976931348623157e308},
    {"4.9406564584124654e-324", true, 4.9406564584124654e-324}, // smallest subnormal
    {"1e-400", true, 0.0},                                     // underflows to zero
    {"-1e-400", true, -0.0},
    {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
     true, 0.0},
    {"1e99999999999999999999", false, 0},
    {"1e-99999999999999999999", true, 0.0},
    {"1e309", false, 0},
    {"-1e309", false, 0},
    {"1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000",
     false, 0}, // 1e321
    {"", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {"+.", false, 0},
    {"e5", false, 0},
    {"1e", false, 0},
    // An exponent without digits, even when the mantissa alone underflows.
    {"0." + std::string(400, '0') + "1e", false, 0},
    {"1e+", false, 0},
    {"1.2.3", false, 0},
    {"3,5", false, 0},
    {"3abc", false, 0},
    {"0x10", false, 0},
    {"inf", false, 0},
    {"-inf", false, 0},
    {"nan", false, 0},
    {"infinity", false, 0},
    {"1 ", false, 0},
    {"1\0"s, false, 0},
    {"++1", false, 0},
};

TEST(ParseReal, AcceptsOnlyWholeFiniteDecimalNumbers)
{
    for (const RealCase& c : real_cases) {
        std::optional<double> v = parse_real(c.word);
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.word << '"';
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.word;
            EXPECT_EQ(std::signbit(*v), std::signbit(c.value)) << c.word;
        }
    }
}

TEST(ParseReal, RefusesWordsLongerThanTheLimit)
{
    // 0.000...01 is a number at any length; past max_word bytes it is refused.
    std::string at_limit = "0." + std::string(max_word - 3, '0') + "1";
    ASSERT_EQ(at_limit.size(), max_word);
    EXPECT_EQ(parse_real(at_limit), 0.0);
    EXPECT_FALSE(parse_real(at_limit + "0").has_value());
}

// A number beyond what its kind holds is refused as out of range, not as no
// number; these must tell the one from the other.
TEST(ParseInt, BeyondAnIntIsANumberOutOfRange)
{
    const struct {
        std::string word;
        bool beyond;
    } cases[] = {
        {"2147483648", true},                     // INT_MAX + 1
        {"-2147483649", true},                    // INT_MIN - 1
        {"+99999999999999999999", true},
        {"0000000000000000002147483647", false}, // leading zeros: INT_MAX, taken
        {"-2147483648", false},
        {"2.5", false},
        {"1e3", false},
        {"abc", false},
        {"+", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(beyond_int(c.word), c.beyond) << c.word;
        if (c.beyond) {
            EXPECT_FALSE(parse_int(c.word).has_value()) << c.word;
        }
    }
}

TEST(ParseReal, BeyondADoubleIsANumberOutOfRange)
{
    const struct {
        std::string word;
        bool beyond;
    } cases[] = {
        {"1e309", true},
        {"-1e309", true},
        {"1e99999999999999999999", true},
        // Python: float("1.7976931348623159e308") is inf, "...58e308" rounds
        // down to the largest double.
        {"1.7976931348623159e308", true},
        {"1.7976931348623158e308", false},
        {"1e-400", false}, // too small is zero, taken
        {"inf", false},
        {"1,5e999", false}, // a comma: no number at all
        {"1e", false},
        {std::string(max_word, '9'), true},
        {std::string(max_word + 1, '9'), false}, // too long to be read as a number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(beyond_double(c.word), c.beyond) << c.word.substr(0, 40);
        if (c.beyond) {
            EXPECT_FALSE(parse_real(c.word).has_value()) << c.word.substr(0, 40);
        }
    }
}

TEST(DecimalPointHint, OneCommaThatWouldBeAPoint)
{
    struct {
        std::string word, hint;
    } cases[] = {
        {"1,5", "1.5"},
        {",5", ".5"},
        {"-2,5e-1", "-2.5e-1"},
        {"5,", "5."},
        {"1," + std::string(38, '0'), "1." + std::string(38, '0')}, // 40 bytes
        {"1," + std::string(39, '0'), ""},                          // 41 bytes
        {"1,5,0", ""},   // two commas
        {"1,5e999", ""}, // still too large with a point
        {"1e3,5", ""},   // a point in the exponent is no number
        {",", ""},
        {"1.5", ""}, // no comma: no hint
        {"a,5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimal_point_hint(c.word), c.hint) << c.word;
}

TEST(ShownWord, CutsLongWordsAndMasksControlBytes)
{
    EXPECT_EQ(shown_word("abc"), "abc");
    EXPECT_EQ(shown_word("\x1b[31m"), "?[31m");
    EXPECT_EQ(shown_word("a\0b\x7f\xe9"s), "a?b??");
    // The printable range ends at '~' (0x7E), which shows as itself.
    EXPECT_EQ(shown_word("~1 \x7e\x7f"), "~1 ~?");
    EXPECT_EQ(shown_word(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(shown_word(std::string(41, 'x')), std::string(40, 'x') + "...");
    // The cut comes before masking: 39 letters, then a control byte at the 40th.
    EXPECT_EQ(shown_word(std::string(39, 'y') + "\x07zz"), std::string(39, 'y') + "?...");
}

// Typed at a UTF-8 terminal: a character of printable Latin-1 as that byte
// (the terminal shows the program's Latin-1 widened back to it), any other
// character, or a byte that starts none, as one '?'.
TEST(ShownWord, AtAUtf8TerminalAsTyped)
{
    const struct {
        std::string word, shown;
    } cases[] = {
        {"\xc3\xa9", "\xe9"},              // é
        {"50\xc2\xb0" "F", "50\xb0" "F"},   // 50°F
        {"\xe4\xb8\xad", "?"},             // 中: beyond Latin-1, one character
        {"\xf0\x9f\x98\x80", "?"},         // an emoji, four bytes
        {"\xc2\x85", "?"},                 // C1 control NEL
        {"\xc3", "?"},                      // a character cut short
        {"\xe0\x80\x80", "?"},             // overlong: beyond Latin-1 all the same
        {"\xe9", "?"},                      // a Latin-1 byte is no UTF-8
        {"\x1b[31m", "?[31m"},
        {std::string(20, 'a') + std::string(30, '\xc3'), std::string(20, 'a') + std::string(20, '?') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown_word(c.word, true), c.shown) << c.word;
    // 41 é: 40 characters shown, then "...".
    std::string many;
    for (int i = 0; i < 41; ++i)
        many += "\xc3\xa9";
    EXPECT_EQ(shown_word(many, true), std::string(40, '\xe9') + "...");
    // Elsewhere each byte outside printable ASCII is '?', as ever.
    EXPECT_EQ(shown_word("\xc3\xa9"), "??");
}

} // namespace
