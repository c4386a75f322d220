#include "numout.h"

#include <cmath>
#include <cstdint>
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

std::string sci6_printf(double v)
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

namespace {

int from_printf(double v, char* out)
{
    std::string s = sci6_printf(v);
    std::memcpy(out, s.data(), s.size());
    return static_cast<int>(s.size());
}

} // namespace

#ifdef __EMSCRIPTEN__
// The page's programs weigh what their readers wait for: there the C
// library writes every value (the same digits, as the tests check).
int sci6_to(double v, char* out)
{
    return from_printf(v, out);
}
#else
namespace {

// 10^k for k = -302 .. 308, each within an ulp (the C library's pow).
constexpr int tens_low = -302, tens_high = 308;
struct Tens {
    double v[tens_high - tens_low + 1];
    Tens()
    {
        for (int k = tens_low; k <= tens_high; ++k)
            v[k - tens_low] = std::pow(10.0, k);
    }
    double operator[](int k) const { return v[k - tens_low]; }
};

const Tens& tens()
{
    static const Tens t;
    return t;
}

// "00" .. "99".
struct Pairs {
    char v[200];
    constexpr Pairs() : v()
    {
        for (int i = 0; i < 100; ++i) {
            v[2 * i] = static_cast<char>('0' + i / 10);
            v[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr Pairs pairs;

} // namespace

// The seven digits are |v| * 10^(6 - e) rounded to an integer, for the
// decimal exponent e of |v|. That product is computed in at most two
// roundings of a value within an ulp (relative error below 2^-50, under
// 10^-8 at 10^7), so whenever its fraction is more than 10^-6 away from one
// half, rounding it gives the correctly rounded digits, as printf's; else
// (a tie or nearly, or an exponent guessed wrong) the C library decides.
int sci6_to(double v, char* out)
{
    if (!std::isfinite(v))
        return from_printf(v, out);
    int n = 0;
    if (std::signbit(v))
        out[n++] = '-';
    double a = std::fabs(v);
    int e = 0;
    std::uint32_t digits = 0;
    if (a != 0) {
        const Tens& t = tens();
        // Subnormals and their neighbours first up into the normal range.
        int shift = a < 1e-290 ? 30 : 0;
        double b = shift ? a * 1e30 : a;
        std::uint64_t bits;
        std::memcpy(&bits, &b, sizeof bits);
        int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
        // floor(binary * log10(2)): the decimal exponent, or one below it.
        int guess = (binary * 1233) >> 12;
        if (guess + 1 <= tens_high && b >= t[guess + 1])
            ++guess;
        e = guess - shift;
        // b is at least 4.9e-294 and below 1.8e308, so guess is -294 .. 308
        // and 6 - guess within the table.
        double m = b * t[6 - guess];
        if (!(m >= 1e6 && m < 1e7))
            return from_printf(v, out);
        std::uint32_t whole = static_cast<std::uint32_t>(m); // m > 0: its floor
        double fraction = m - whole;
        if (std::fabs(fraction - 0.5) < 1e-6)
            return from_printf(v, out);
        digits = whole + (fraction > 0.5 ? 1 : 0);
        if (digits == 10000000) { // 9999999.5 and up: the next power of ten
            digits = 1000000;
            ++e;
        }
    }
    out[n++] = static_cast<char>('0' + digits / 1000000);
    out[n++] = '.';
    std::uint32_t rest = digits % 1000000;
    std::memcpy(out + n, pairs.v + 2 * (rest / 10000), 2);
    std::memcpy(out + n + 2, pairs.v + 2 * (rest / 100 % 100), 2);
    std::memcpy(out + n + 4, pairs.v + 2 * (rest % 100), 2);
    n += 6;
    out[n++] = 'e';
    out[n++] = e < 0 ? '-' : '+';
    int x = e < 0 ? -e : e;
    out[n++] = static_cast<char>('0' + x / 100);
    std::memcpy(out + n, pairs.v + 2 * (x % 100), 2);
    return n + 2;
}

#endif

std::string sci6(double v)
{
    char buf[sci6_size];
    return std::string(buf, static_cast<std::size_t>(sci6_to(v, buf)));
}
