// How many significant figures or decimals a value keeps within a known
// error, for the programs' arithmetic (header only: their cores link
// nothing else).
#pragma once

#include <cmath>

// The significant figures, `most` at most, that a value of magnitude `size`
// keeps when it is within `error` of the truth: the largest n with `error`
// at most half a unit of its n-th figure, 0.5 * 10^(e - n + 1) for the
// value's decimal exponent e. 0 where `size` is not a finite number above
// 0 or `error` not a number.
// The decimal exponent of `size` (a finite number above 0): e with 10^e <=
// size < 10^(e+1), mended where log10 rounds across a power of 10.
inline int decimal_exponent(double size)
{
    int e = static_cast<int>(std::floor(std::log10(size)));
    if (std::pow(10.0, e) > size)
        --e;
    else if (std::pow(10.0, e + 1) <= size)
        ++e;
    return e;
}

inline int figures_within(double size, double error, int most)
{
    if (!(size > 0) || !std::isfinite(size))
        return 0;
    int e = decimal_exponent(size);
    int n = 0;
    while (n < most && error <= 0.5 * std::pow(10.0, e - n))
        ++n;
    return n;
}

// An observed order, log2(above / below) of two magnitudes each known to
// within `known_above`, `known_below`: in `order`, and its decimals (`most`
// at most) that hold for every pair within what is known of them, or -1
// where either is within 4 times that (or not a number) and tells no order
// (then `order` is 0).
inline int log2_ratio_held(double above, double known_above, double below, double known_below, int most, double& order)
{
    order = 0;
    if (!(above > 4 * known_above && below > 4 * known_below) || !std::isfinite(above) || !std::isfinite(below))
        return -1;
    double p = std::log2(above / below);
    double off = std::fmax(std::log2((above + known_above) / (below - known_below)) - p,
                           p - std::log2((above - known_above) / (below + known_below)));
    for (int d = most; d >= 0; --d)
        if (off <= 0.5 * std::pow(10.0, -d)) {
            order = p;
            return d;
        }
    return -1;
}
