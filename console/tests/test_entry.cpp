#include "interface/entry.h"
#include "entries/keyboard_input.h"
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

// A real entry's word with a comma: a point is always a decimal point; the
// comma is one where it is the user's (es_ES), and a word that reads two
// ways is refused naming its readings. Each row written from what a reader
// of each convention takes the word for.
TEST(CommaWord, ReadAsTheUserWritesNumbers)
{
    struct Case {
        std::string word;
        bool comma; // the user's decimal separator is the comma
        Comma kind;
        std::string said; // as_point when taken, else what follows the word
    };
    const std::string two_ways = " se lee de dos maneras, ";
    const Case cases[] = {
        {"1.5", false, Comma::none, ""},
        {"1.5", true, Comma::none, ""},
        // A decimal comma where it is the user's.
        {"1,5", true, Comma::decimal, "1.5"},
        {"-0,25", true, Comma::decimal, "-0.25"},
        {",5", true, Comma::decimal, ".5"},
        {"3,333333e-001", true, Comma::decimal, "3.333333e-001"},
        {"5,000", true, Comma::decimal, "5.000"}, // five, in Spain
        {"1,5e999", true, Comma::decimal, "1.5e999"}, // out of range, said so by the number's check
        // Elsewhere the hint of the point.
        {"1,5", false, Comma::refused, " no es un numero. El separador decimal es el punto: 1.5"},
        {"-2,5e-1", false, Comma::refused, " no es un numero. El separador decimal es el punto: -2.5e-1"},
        {"12345,678", false, Comma::refused, " no es un numero. El separador decimal es el punto: 12345.678"},
        {"0,500", false, Comma::refused, " no es un numero. El separador decimal es el punto: 0.500"},
        // Five thousand in Mexico, five in Spain: both readings, no guess.
        {"5,000", false, Comma::refused,
         two_ways + "5000 con coma de miles o 5.000 con coma decimal: escriba 5000 o 5.000, sin coma."},
        {"-1,234", false, Comma::refused,
         two_ways + "-1234 con coma de miles o -1.234 con coma decimal: escriba -1234 o -1.234, sin coma."},
        // A thousands separator with a decimal one, either way round.
        {"1.234,5", true, Comma::refused, " lleva separador de miles: escriba 1234.5, sin separador."},
        {"1.234,5", false, Comma::refused, " lleva separador de miles: escriba 1234.5, sin separador."},
        {"1,234.5", false, Comma::refused, " lleva separador de miles: escriba 1234.5, sin separador."},
        {"1,234,567", false, Comma::refused, " lleva separador de miles: escriba 1234567, sin separador."},
        // Data with commas between them.
        {"1,5,2", true, Comma::refused,
         " se lee como varios datos, 1 5 2 o 1.5 2 con coma decimal: separe los datos con espacios."},
        {"1,5,2", false, Comma::refused,
         " se lee como varios datos, 1 5 2 o 1.5 2 con coma decimal: separe los datos con espacios."},
        // No number either way.
        {",", true, Comma::refused, " no es un numero."},
        {"a,5", false, Comma::refused, " no es un numero."},
        {"1.2,3", false, Comma::refused, " no es un numero."},
        {"1e3,5", true, Comma::refused, " no es un numero."},
        {"1," + std::string(39, '0'), false, Comma::refused, " no es un numero."}, // 41 bytes: shown cut
        {"1," + std::string(38, '0'), false, Comma::refused,
         " no es un numero. El separador decimal es el punto: 1." + std::string(38, '0')},
        {"1,\xff", true, Comma::refused, " no es un numero."},
    };
    for (const Case& c : cases) {
        std::string as_point, why;
        Comma kind = comma_word(c.word, c.comma, as_point, why);
        EXPECT_EQ(kind, c.kind) << c.word << (c.comma ? " (comma)" : "");
        EXPECT_EQ(kind == Comma::decimal ? as_point : kind == Comma::refused ? why : "", c.said)
            << c.word << (c.comma ? " (comma)" : "");
    }
}

TEST(RealFigures, TheLastFigureAndHowManyThereAre)
{
    struct Case {
        std::string word;
        int last, significant;
    };
    const Case cases[] = {
        {"0.333", -3, 3},        {"1.33333333333333", -14, 15}, {"2", 0, 1},     {"1.5e3", 2, 2},
        {"1200", 0, 4},          {"0.0050", -4, 2},             {"0", 0, 0},     {"0.0", -1, 0},
        {"3.333333e-001", -7, 7}, {"-.5", -1, 1},                {"+5.", 0, 1},   {"1e-320", -320, 1},
        {"1e99999999999", 100000, 1},
    };
    for (const Case& c : cases) {
        int last = 99, significant = 99;
        real_figures(c.word, last, significant);
        EXPECT_EQ(last, c.last) << c.word;
        EXPECT_EQ(significant, c.significant) << c.word;
    }
}

TEST(DroppedNote, SaysHowMuchWasTypedAhead)
{
    struct Case {
        std::string line, later, note;
    };
    const Case cases[] = {
        {"", "", ""},
        {"  ", "\r\n\r", ""},
        {" 7", "", " Se descarto lo que seguia en la linea: 1 dato."},
        {" 7\t8", "", " Se descarto lo que seguia en la linea: 2 datos."},
        {"", "2\t2,5\r3\t3,5\r1\r", " Se descarto lo que seguia: 5 datos en 3 lineas."},
        {" x", "1\n", " Se descarto lo que seguia: 2 datos en 2 lineas."},
        {"", "9\r\n\r\n", " Se descarto lo que seguia: 1 dato en 1 linea."},
        // Keys are no data: Up, an F key, a mouse report.
        {"", "\x1b[A\x1bOP\x1b[<0;5;7M\r", ""},
        {"", "1\x1b[D2\r", " Se descarto lo que seguia: 2 datos en 1 linea."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropped_note(c.line, c.later), c.note) << c.line << "|" << c.later;
}

TEST(LocaleNameComma, TheLocalesWhoseDecimalSeparatorIsTheComma)
{
    const struct {
        const char* name;
        bool comma;
    } cases[] = {
        {"es_ES.UTF-8", true}, {"es_ES", true},        {"es_AR.UTF-8", true}, {"de_DE@euro", true},
        {"fr_FR.UTF-8", true}, {"pt_BR.UTF-8", true},  {"es_MX.UTF-8", false}, {"es_US.UTF-8", false},
        {"en_US.UTF-8", false}, {"C", false},           {"POSIX", false},       {"C.UTF-8", false},
        {"de_CH.UTF-8", false}, {"ja_JP.UTF-8", false}, {"", false},            {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_name_comma(c.name), c.comma) << (c.name ? c.name : "(unset)");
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
