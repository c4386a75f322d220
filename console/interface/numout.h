// Number output of the programs: the same text on every platform.
#pragma once

#include <string>

// Fixed notation with 8 digits after the point: "3.14159265", "-2.50000000".
std::string fixed8(double v);

// Fixed notation with `decimals` (0 to 8) digits after the point: "111.684"
// for 3; with 0, no point.
std::string fixed(double v, int decimals);

// The fewest significant figures that read back as `v` ("0.1",
// "0.09999999999999998", "1e-06", "1000000000"): what a message needs to
// tell two numbers apart, and what a user can type to give that number.
std::string shortest(double v);

// `v` to `significant` figures (1 to 17), as short as they let it be:
// "0.3335" for 0.33350000000000030 to 4.
std::string figures(double v, int significant);

// Scientific notation with 6 digits after the point and at least three exponent
// digits: "1.496576e-001", "-2.500000e+000".
std::string sci6(double v);

// The same form with `significant` figures (1 to 7): "2.295e-001" for 4.
std::string sci(double v, int significant);

// sci6 into `out` (room for sci6_size bytes), without a terminating NUL;
// returns the length. For long tables: no string, no locale.
constexpr int sci6_size = 16;
int sci6_to(double v, char* out);
