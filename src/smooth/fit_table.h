#pragma once

#include <vector>

namespace kurvix {

// The kind of a local fit, stored as a Double in the fit table and compared exactly.
inline constexpr double Parabola = 1;   // A x^2 + B x + C
inline constexpr double PowerFirst = 2; // A (x - B)^D + C, anchored at the first point
inline constexpr double FlatCubic = 3;  // A (x - B)^3 + C, flat at the middle point B
inline constexpr double PowerLast = 4;  // A (B - x)^D + C, anchored at the last point

// One local fit of a segment: coefficients and kind (0 for a fit never written).
struct Fit {
    double A = 0;
    double B = 0;
    double C = 0;
    double D = 0;
    double Kind = 0;
};

// The value of a fit at pixel column x, in pixels, computed in double. An unknown
// kind, or a power that has no real value (a negative base with a fractional
// exponent), gives NaN; an overflowing power gives an infinity. Callers keep the
// result to what they can draw.
double FitValue(const Fit& fit, double x);

// The two fits of every segment of the curve being drawn: rows 1 .. n, one per
// segment from point k to point k + 1, and columns 1 .. 10. Columns 1 .. 5 hold
// the right fit (through points k, k+1, k+2), columns 6 .. 10 the left fit
// (through points k-1, k, k+1), each as A, B, C, D, kind. A new table is all zero.
class FitTable {
public:
    static constexpr int ColumnCount = 10;

    explicit FitTable(int rows = 0);

    int RowCount() const { return Rows; }
    double& operator()(int row, int column);
    double operator()(int row, int column) const;

    // The fits of a row; a row outside the table gives a zero fit of kind 0.
    Fit RightFit(int row) const;
    Fit LeftFit(int row) const;

private:
    Fit FitAt(int row, int firstColumn) const;

    int Rows = 0;
    std::vector<double> Cells;
};

} // namespace kurvix
