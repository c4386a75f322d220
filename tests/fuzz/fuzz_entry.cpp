// Fuzz target for the entry parser. Besides surviving every input it checks:
// - an accepted real has only bytes of "+-.0-9eE", is finite, and its
//   shortest round-trip text parses back to the same value (sign included);
// - an accepted integer has only "+-0-9" and equals the value strtoll reads;
// - a word called out of range is refused, and is of its kind's form;
// - the shown form of any word is at most 43 printable bytes (printable
//   Latin-1 as shown to a UTF-8 terminal);
// - a word with a comma, in either convention, is a number with a point
//   once taken, and its refusal's reasons are printable and bounded; an
//   accepted real's figures are no more than its digits;
// - the count of a dropped paste survives any bytes.
// The word is handed over without a copy or a terminating NUL, so a read
// past its end is caught by the address sanitizer.
#include "entries/keyboard_input.h"
#include "tests/word_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok);

// An accepted real's figures: its significant figures no more than its
// bytes, its last figure within the exponent's reach.
void check_figures(std::string_view word)
{
    if (!parse_real(word))
        return;
    int last = 0, significant = 0;
    real_figures(word, last, significant);
    check(significant >= 0 && static_cast<std::size_t>(significant) <= word.size());
    check(last >= -100000 - static_cast<int>(word.size()) && last <= 100000);
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool only(std::string_view s, const char* allowed)
{
    return s.find_first_not_of(allowed) == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view word(reinterpret_cast<const char*>(data), size);

    if (std::optional<double> v = parse_real(word)) {
        check(!word.empty() && only(word, "+-.0123456789eE"));
        check(std::isfinite(*v));
        char text[64];
        auto [end, ec] = std::to_chars(text, text + sizeof text, *v);
        check(ec == std::errc());
        std::optional<double> again = parse_real(std::string_view(text, end - text));
        check(again && *again == *v && std::signbit(*again) == std::signbit(*v));
    }

    if (std::optional<int> v = parse_int(word)) {
        check(!word.empty() && only(word, "+-0123456789"));
        std::string copy(word);
        errno = 0;
        long long expected = std::strtoll(copy.c_str(), nullptr, 10);
        check(errno == 0 && expected == *v);
        check(parse_real(word).has_value()); // every integer word is a real word too
    }

    check_figures(word);

    for (bool comma : {false, true}) {
        std::string as_point, why;
        Comma kind = comma_word(word, comma, as_point, why);
        check((kind == Comma::none) == (word.find(',') == std::string_view::npos));
        if (kind == Comma::decimal) {
            double v = 0;
            check(comma && real_word(as_point, v) != Word::not_number && as_point.size() == word.size());
        }
        if (kind == Comma::refused) {
            check(why.size() <= 400);
            for (char c : why)
                check(c >= 0x20 && c <= 0x7E);
        }
    }
    check(dropped_note(word, word).size() <= 80);

    if (beyond_int(word))
        check(!parse_int(word) && only(word, "+-0123456789") && parse_real(word));
    if (beyond_double(word))
        check(!parse_real(word) && only(word, "+-.0123456789eE"));

    std::string shown = shown_word(word);
    check(shown.size() <= 43);
    for (char c : shown)
        check(c >= 0x20 && c <= 0x7E);
    // As shown to a UTF-8 terminal: at most 43 bytes of printable Latin-1.
    shown = shown_word(word, true);
    check(shown.size() <= 43);
    for (char c : shown) {
        auto b = static_cast<unsigned char>(c);
        check((b >= 0x20 && b <= 0x7E) || b >= 0xA0);
    }
    return 0;
}
