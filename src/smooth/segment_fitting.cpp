#include "segment_fitting.h"

#include "point_pixels.h"

#include <cmath>

namespace kurvix {
namespace {

// The exponent at or above which a power curve is replaced by the reset one.
constexpr double ExponentLimit = 100;
// The steepness factor of a flat cubic whose outer point lies on its centre.
constexpr double ZeroWidthCubicFactor = 1e290;

void StoreCoefficients(FitTable& fits, int row, int firstColumn, const FitWork& work, double kind) {
    fits(row, firstColumn) = work.FitA;
    fits(row, firstColumn + 1) = work.FitB;
    fits(row, firstColumn + 2) = work.FitC;
    fits(row, firstColumn + 4) = kind;
}

// The last power curve into the right fit of the row and the left fit of the next row.
void StorePower(FitTable& fits, int row, const FitWork& work, double kind) {
    StoreCoefficients(fits, row, 1, work, kind);
    fits(row, 4) = work.FitD;
    StoreCoefficients(fits, row + 1, 6, work, kind);
    fits(row + 1, 9) = work.FitD;
}

// FitD, FitA, FitB, FitC of a power curve anchored at (anchorX, anchorY), through
// the middle point and, unless the exponent is reset, through the far point.
void FitPower(FitWork& work, double anchorX, double anchorY, double middleX, double middleY,
              double farX, double farY) {
    // The log of the far point's distance from the anchor over the middle point's.
    const double distanceRatioLog = std::log(std::fabs((anchorX - farX) / (anchorX - middleX)));
    if (distanceRatioLog != 0)
        work.FitD = std::log((farY - anchorY) / (middleY - anchorY)) / distanceRatioLog;
    if (distanceRatioLog == 0 || work.FitD >= ExponentLimit)
        work.FitD = ResetExponent(std::fabs(middleX - anchorX));
    work.FitA = (middleY - anchorY) / std::pow(std::fabs(middleX - anchorX), work.FitD);
    work.FitB = anchorX;
    work.FitC = anchorY;
}

bool StrictlyMonotone(const PointTriple& triple) {
    return (triple.Y1 > triple.Y2 && triple.Y2 > triple.Y3) ||
           (triple.Y1 < triple.Y2 && triple.Y2 < triple.Y3);
}

// The fits of the triple of points row .. row + 2: the right fit of the row and
// the left fit of the next row.
void FitTriple(FitWork& work, FitTable& fits, int row) {
    FitParabola(work);
    StoreCoefficients(fits, row, 1, work, Parabola);
    StoreCoefficients(fits, row + 1, 6, work, Parabola);

    // The parabola's slope at each of the three points.
    const PointTriple& triple = work.Triple;
    double slope1 = 2 * work.FitA * triple.X1 + work.FitB;
    double slope2 = 2 * work.FitA * triple.X2 + work.FitB;
    double slope3 = 2 * work.FitA * triple.X3 + work.FitB;
    // Slopes that make exactly one interval of a one-pair tie look like a turn,
    // so that the zero parabola is always replaced.
    if (work.TieFlag == XTieFlag::LastPair) {
        slope1 = -1;
        slope2 = 1;
        work.TieFlag = XTieFlag::None;
    }
    if (work.TieFlag == XTieFlag::FirstPair) {
        slope2 = -1;
        slope3 = 1;
        work.TieFlag = XTieFlag::None;
    }
    if (work.TieFlag == XTieFlag::All) {
        work.TieFlag = XTieFlag::None;
        return;
    }
    // A ratio of -0 is not a turn.
    if (slope2 != 0 && slope1 / slope2 < 0) {
        if (StrictlyMonotone(triple))
            FitPowerFirst(work, fits, row);
        else
            FitFlatCubics(work, fits, row);
    }
    if (slope3 != 0 && slope2 / slope3 < 0) {
        if (StrictlyMonotone(triple))
            FitPowerLast(work, fits, row);
        else
            FitFlatCubics(work, fits, row);
    }
}

} // namespace

double ResetExponent(double distance) {
    const double lnDistance = std::log(distance);
    if (lnDistance == 0) return 1;
    return std::log(1e300) / lnDistance;
}

void FitParabola(FitWork& work) {
    const PointTriple& triple = work.Triple;
    const double x1 = triple.X1, y1 = triple.Y1, x2 = triple.X2, y2 = triple.Y2, x3 = triple.X3,
                 y3 = triple.Y3;
    work.FitA = work.FitB = work.FitC = 0;
    if (x2 == x3 && x1 == x2) {
        work.TieFlag = XTieFlag::All;
        work.FitC = y3;
        return;
    }
    if (x2 == x3) {
        work.TieFlag = XTieFlag::LastPair;
        return;
    }
    if (x1 == x2) {
        work.TieFlag = XTieFlag::FirstPair;
        return;
    }
    work.FitA = ((x3 - x1) / (x2 - x1) * (y1 - y2) + (y3 - y1)) /
                ((x3 * x3 - x1 * x1) - (x2 * x2 - x1 * x1) / (x2 - x1) * (x3 - x1));
    work.FitB = ((y2 - y1) - (x2 * x2 - x1 * x1) * work.FitA) / (x2 - x1);
    work.FitC = y1 - x1 * x1 * work.FitA - x1 * work.FitB;
}

void FitPowerFirst(FitWork& work, FitTable& fits, int row) {
    const PointTriple& triple = work.Triple;
    FitPower(work, triple.X1, triple.Y1, triple.X2, triple.Y2, triple.X3, triple.Y3);
    StorePower(fits, row, work, PowerFirst);
}

void FitPowerLast(FitWork& work, FitTable& fits, int row) {
    const PointTriple& triple = work.Triple;
    FitPower(work, triple.X3, triple.Y3, triple.X2, triple.Y2, triple.X1, triple.Y1);
    StorePower(fits, row, work, PowerLast);
}

void FitFlatCubics(FitWork& work, FitTable& fits, int row) {
    const PointTriple& triple = work.Triple;
    const double x1 = triple.X1, y1 = triple.Y1, x2 = triple.X2, y2 = triple.Y2, x3 = triple.X3,
                 y3 = triple.Y3;
    work.FitB = x2;
    work.FitC = y2;
    work.FitA = x1 != x2 ? (y1 - y2) / std::pow(x1 - x2, 3.0) : (y1 - y2) * ZeroWidthCubicFactor;
    StoreCoefficients(fits, row, 1, work, FlatCubic);
    work.FitA = x3 != x2 ? (y3 - y2) / std::pow(x3 - x2, 3.0) : (y3 - y2) * ZeroWidthCubicFactor;
    StoreCoefficients(fits, row + 1, 6, work, FlatCubic);
}

FitTable FitSegments(const WorkPoints& points, const PixelMapping& mapping) {
    const PointPixels pixels = PixelsOf(points, mapping);
    const int count = pixels.Count();
    FitTable fits(count);
    FitWork work;
    for (int row = 1; row <= count - 2; ++row) {
        work.Triple = {pixels.X[row],     pixels.Y[row],     pixels.X[row + 1],
                       pixels.Y[row + 1], pixels.X[row + 2], pixels.Y[row + 2]};
        FitTriple(work, fits, row);
    }
    return fits;
}

} // namespace kurvix
