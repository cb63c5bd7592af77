/*
 * Evaluates local fits and keeps them in one flat table with one-based rows and columns. Values
 * are written through operator(); RightFit and LeftFit gather five neighbouring cells into a Fit,
 * whose Kind picks the formula in FitValue.
 */
#include "fit_table.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace kurvix {

double FitValue(const Fit& fit, double x) {
    if (fit.Kind == Parabola) return fit.A * x * x + fit.B * x + fit.C;
    if (fit.Kind == FlatCubic) return fit.A * std::pow(x - fit.B, 3.0) + fit.C;
    if (fit.Kind == PowerFirst || fit.Kind == PowerLast) {
        // A zero scale is a flat line, even where the power itself overflows.
        if (fit.A == 0) return fit.C;
        // The distance from the anchor B towards the fitted points, not negative on their side: B
        // = 10 and x = 7 give PowerLast a base of 3.
        const double base = fit.Kind == PowerFirst ? x - fit.B : fit.B - x;
        return fit.A * std::pow(base, fit.D) + fit.C;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Row 0 and column 0 are allocated too, so indices need no shift: row 2, column 3 is cell 2 * 11 +
// 3 = 25.
FitTable::FitTable(int rows)
    : Rows(std::max(rows, 0)), Cells(std::size_t(Rows + 1) * (ColumnCount + 1), 0.0) {}

double& FitTable::operator()(int row, int column) {
    assert(row >= 1 && row <= Rows && column >= 1 && column <= ColumnCount);
    return Cells[std::size_t(row) * (ColumnCount + 1) + column];
}

double FitTable::operator()(int row, int column) const {
    assert(row >= 1 && row <= Rows && column >= 1 && column <= ColumnCount);
    return Cells[std::size_t(row) * (ColumnCount + 1) + column];
}

Fit FitTable::FitAt(int row, int firstColumn) const {
    // Tested here because operator() only asserts its range.
    if (row < 1 || row > Rows) return {};
    const FitTable& table = *this;
    return {table(row, firstColumn), table(row, firstColumn + 1), table(row, firstColumn + 2),
            table(row, firstColumn + 3), table(row, firstColumn + 4)};
}

Fit FitTable::RightFit(int row) const {
    return FitAt(row, 1);
}

Fit FitTable::LeftFit(int row) const {
    return FitAt(row, 6);
}

} // namespace kurvix
