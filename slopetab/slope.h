// Three-point difference formulas for a table y[1..n] with constant step h.
#pragma once

// Table capacity; tables are used from index 1, so at most 99 points.
constexpr int npm = 100;
constexpr int most_points = npm - 1; // index 0 is never used

// dy[1..n] for n >= 3: forward differences at 1 .. n-2, the central one at
// n-1 and the backward one at n. Reads y[1..n], writes dy[1..n] only.
void derivatives(const double* y, int n, double h, double* dy);
