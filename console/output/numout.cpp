#include "interface/numout.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Infinities print as "inf" and "-inf"; a not-a-number prints as "nan"
// whatever its sign bit, so every platform shows the same text.
const char* non_finite(double v)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    return nullptr;
}

} // namespace

std::string fixed(double v, int decimals)
{
    if (const char* s = non_finite(v))
        return s;
    // The largest double has 309 integer digits; 8 decimals, sign and point fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals > 8 ? 8 : decimals, v);
    return buf;
}

std::string shortest(double v)
{
    if (const char* s = non_finite(v))
        return s;
    char buf[40];
    for (int p = 1; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    // A whole number of up to 17 figures as its digits, not with an exponent.
    if (std::strchr(buf, 'e') && std::fabs(v) < 1e17 && v == std::trunc(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::string figures(double v, int significant)
{
    if (const char* s = non_finite(v))
        return s;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", significant < 1 ? 1 : significant > 17 ? 17 : significant, v);
    return buf;
}

std::string fixed8(double v)
{
    return fixed(v, 8);
}

namespace {

// The C library and std::to_chars write at least two exponent digits; the
// report wants three: "e-05" becomes "e-005".
int three_exponent_digits(char* s, int n)
{
    const char* e = static_cast<const char*>(std::memchr(s, 'e', static_cast<std::size_t>(n)));
    int at = static_cast<int>(e - s) + 2; // after 'e' and its sign
    for (; n - at < 3; ++n) {
        std::memmove(s + at + 1, s + at, static_cast<std::size_t>(n - at));
        s[at] = '0';
    }
    return n;
}

} // namespace

namespace {

// v in scientific notation with `decimals` (0 to 6) digits after the point.
int sci_to(double v, int decimals, char* out)
{
    if (const char* s = non_finite(v)) {
        std::size_t n = std::strlen(s);
        std::memcpy(out, s, n);
        return static_cast<int>(n);
    }
#ifdef __EMSCRIPTEN__
    // The web build's C++ library has no to_chars for doubles: the C library
    // writes the same correctly rounded digits.
    char buf[sci6_size + 1];
    int n = std::snprintf(buf, sizeof buf, "%.*e", decimals, v);
    std::memcpy(out, buf, static_cast<std::size_t>(n));
#else
    int n = static_cast<int>(std::to_chars(out, out + sci6_size, v, std::chars_format::scientific, decimals).ptr - out);
#endif
    return three_exponent_digits(out, n);
}

} // namespace

int sci6_to(double v, char* out)
{
    return sci_to(v, 6, out);
}

std::string sci(double v, int significant)
{
    char buf[sci6_size];
    int decimals = significant < 1 ? 0 : significant > 7 ? 6 : significant - 1;
    return std::string(buf, static_cast<std::size_t>(sci_to(v, decimals, buf)));
}

std::string sci6(double v)
{
    char buf[sci6_size];
    return std::string(buf, static_cast<std::size_t>(sci6_to(v, buf)));
}
