#pragma once

#include "fit_table.h"
#include "work_points.h"

#include <cstdint>

namespace kurvix {

// Pixel coordinates of three consecutive points of the curve being drawn.
struct PointTriple {
    float X1 = 0, Y1 = 0;
    float X2 = 0, Y2 = 0;
    float X3 = 0, Y3 = 0;
};

// Ties among the X of a triple, as FitParabola finds them.
enum class XTieFlag : std::uint8_t {
    None = 0,
    LastPair = 1,  // x2 = x3, x1 != x2
    FirstPair = 2, // x1 = x2, x2 != x3
    All = 3,       // x1 = x2 = x3
};

// The working values of one fitting run: the triple being fitted, the last fit
// computed (FitD is the exponent of the last power curve) and the tie flag.
struct FitWork {
    PointTriple Triple;
    double FitA = 0;
    double FitB = 0;
    double FitC = 0;
    double FitD = 0;
    XTieFlag TieFlag = XTieFlag::None;
};

// The exponent of a power curve whose own fit failed: the one that raises the
// anchor's neighbour distance (pixels, > 0) to exactly 10^300. A distance of
// exactly 1 pixel, which no exponent raises to 10^300, gives 1: the straight
// line through the anchor and the middle point.
double ResetExponent(double distance);

// The parabola A x^2 + B x + C through the triple, into FitA, FitB, FitC. Equal X
// set the tie flag instead: all three equal give the flat line at y3, a tie of
// one pair leaves all coefficients 0.
void FitParabola(FitWork& work);

// Power curves through the triple, anchored at its first (kind 2) or last
// (kind 4) point, monotone between the points. They are stored into the right
// fit of the row and the left fit of the next row. Called only for a triple whose
// y rise or fall strictly.
void FitPowerFirst(FitWork& work, FitTable& fits, int row);
void FitPowerLast(FitWork& work, FitTable& fits, int row);

// Two cubics flat at the middle point: the one through point 1 into the right
// fit of the row, the one through point 3 into the left fit of the next row (kind 3).
void FitFlatCubics(FitWork& work, FitTable& fits, int row);

// The two local fits of every segment of a curve, in pixel coordinates: for each
// triple of consecutive points the parabola through them, replaced by a power
// curve or flat cubics where it turns back between two of the points. The points
// are expected in ascending X; fewer than three give an all-zero table of n rows.
// Any input, however degenerate, gives a table of n rows in bounded time; the
// drawing copes with fits whose coefficients are not finite.
FitTable FitSegments(const WorkPoints& points, const PixelMapping& mapping);

} // namespace kurvix
