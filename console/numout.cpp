#include "numout.h"

#include <cmath>
#include <cstdio>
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

std::string fixed8(double v)
{
    if (const char* s = non_finite(v))
        return s;
    // The largest double has 309 integer digits; 8 decimals, sign and point fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.8f", v);
    return buf;
}

std::string sci6(double v)
{
    if (const char* s = non_finite(v))
        return s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", v);
    // The C library writes at least two exponent digits; pad to three.
    std::string out = buf;
    std::size_t e = out.find('e');
    std::size_t digits = out.size() - (e + 2); // after 'e' and its sign
    if (digits < 3)
        out.insert(e + 2, 3 - digits, '0');
    return out;
}
