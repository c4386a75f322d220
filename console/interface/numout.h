// Number output of the programs: the same text on every platform.
#pragma once

#include <string>

// Fixed notation with 8 digits after the point: "3.14159265", "-2.50000000".
std::string fixed8(double v);

// Fixed notation with `decimals` (0 to 8) digits after the point: "111.684"
// for 3; with 0, no point.
std::string fixed(double v, int decimals);

// Scientific notation with 6 digits after the point and at least three exponent
// digits: "1.496576e-001", "-2.500000e+000".
std::string sci6(double v);

// sci6 into `out` (room for sci6_size bytes), without a terminating NUL;
// returns the length. For long tables: no string, no locale.
constexpr int sci6_size = 16;
int sci6_to(double v, char* out);
