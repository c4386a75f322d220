// Three-point difference formulas for a table y[1..n] with constant step h.
#pragma once

// Table capacity; tables are used from index 1, so at most 99 points.
constexpr int npm = 100;
constexpr int most_points = npm - 1; // index 0 is never used

// dy[1..n] for n >= 3: forward differences at 1 .. n-2, the central one at
// n-1 and the backward one at n. Reads y[1..n], writes dy[1..n] only.
void derivatives(const double* y, int n, double h, double* dy);

// Estimates of each dy[i]'s truncation error, the exact derivative less the
// formula's, in e[1..n]: the formulas' error terms, h^2 y'''/3 for the
// forward and backward ones and -h^2 y'''/6 for the central one, with y'''
// from the table's third differences, the one over points i-1 .. i+2 at a
// forward point (1 .. 4 at the first) and the last one (n-3 .. n) at n-1 and
// n. There is no third difference below four points: then it returns false
// and writes nothing.
bool truncation_errors(const double* y, int n, double h, double* e);
