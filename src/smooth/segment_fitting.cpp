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

// The last power curve into the right fit of row i and the left fit of row i + 1.
void StorePower(FitTable& fits, int i, const FitWork& work, double kind) {
    StoreCoefficients(fits, i, 1, work, kind);
    fits(i, 4) = work.FitD;
    StoreCoefficients(fits, i + 1, 6, work, kind);
    fits(i + 1, 9) = work.FitD;
}

// FitD, FitA, FitB, FitC of a power curve anchored at (xa, ya), through the middle
// point (xm, ym) and, unless the exponent is reset, through the far point.
void FitPower(FitWork& work, double xa, double ya, double xm, double ym, double xf, double yf) {
    const double l0 = std::log(std::fabs((xa - xf) / (xa - xm)));
    if (l0 != 0) work.FitD = std::log((yf - ya) / (ym - ya)) / l0;
    if (l0 == 0 || work.FitD >= ExponentLimit) work.FitD = ResetExponent(std::fabs(xm - xa));
    work.FitA = (ym - ya) / std::pow(std::fabs(xm - xa), work.FitD);
    work.FitB = xa;
    work.FitC = ya;
}

bool StrictlyMonotone(const PointTriple& p) {
    return (p.Y1 > p.Y2 && p.Y2 > p.Y3) || (p.Y1 < p.Y2 && p.Y2 < p.Y3);
}

void FitTriple(FitWork& work, FitTable& fits, int i) {
    FitParabola(work);
    StoreCoefficients(fits, i, 1, work, Parabola);
    StoreCoefficients(fits, i + 1, 6, work, Parabola);

    const PointTriple& p = work.Triple;
    double s1 = 2 * work.FitA * p.X1 + work.FitB;
    double s2 = 2 * work.FitA * p.X2 + work.FitB;
    double s3 = 2 * work.FitA * p.X3 + work.FitB;
    // Slopes that make exactly one interval of a one-pair tie look like a turn,
    // so that the zero parabola is always replaced.
    if (work.TieFlag == XTieFlag::LastPair) {
        s1 = -1;
        s2 = 1;
        work.TieFlag = XTieFlag::None;
    }
    if (work.TieFlag == XTieFlag::FirstPair) {
        s2 = -1;
        s3 = 1;
        work.TieFlag = XTieFlag::None;
    }
    if (work.TieFlag == XTieFlag::All) {
        work.TieFlag = XTieFlag::None;
        return;
    }
    // A ratio of -0 is not a turn.
    if (s2 != 0 && s1 / s2 < 0) {
        if (StrictlyMonotone(p))
            FitPowerFirst(work, fits, i);
        else
            FitFlatCubics(work, fits, i);
    }
    if (s3 != 0 && s2 / s3 < 0) {
        if (StrictlyMonotone(p))
            FitPowerLast(work, fits, i);
        else
            FitFlatCubics(work, fits, i);
    }
}

} // namespace

double ResetExponent(double distance) {
    const double lnDistance = std::log(distance);
    if (lnDistance == 0) return 1;
    return std::log(1e300) / lnDistance;
}

void FitParabola(FitWork& work) {
    const PointTriple& p = work.Triple;
    const double x1 = p.X1, y1 = p.Y1, x2 = p.X2, y2 = p.Y2, x3 = p.X3, y3 = p.Y3;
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

void FitPowerFirst(FitWork& work, FitTable& fits, int i) {
    const PointTriple& p = work.Triple;
    FitPower(work, p.X1, p.Y1, p.X2, p.Y2, p.X3, p.Y3);
    StorePower(fits, i, work, PowerFirst);
}

void FitPowerLast(FitWork& work, FitTable& fits, int i) {
    const PointTriple& p = work.Triple;
    FitPower(work, p.X3, p.Y3, p.X2, p.Y2, p.X1, p.Y1);
    StorePower(fits, i, work, PowerLast);
}

void FitFlatCubics(FitWork& work, FitTable& fits, int i) {
    const PointTriple& p = work.Triple;
    const double x1 = p.X1, y1 = p.Y1, x2 = p.X2, y2 = p.Y2, x3 = p.X3, y3 = p.Y3;
    work.FitB = x2;
    work.FitC = y2;
    work.FitA = x1 != x2 ? (y1 - y2) / std::pow(x1 - x2, 3.0) : (y1 - y2) * ZeroWidthCubicFactor;
    StoreCoefficients(fits, i, 1, work, FlatCubic);
    work.FitA = x3 != x2 ? (y3 - y2) / std::pow(x3 - x2, 3.0) : (y3 - y2) * ZeroWidthCubicFactor;
    StoreCoefficients(fits, i + 1, 6, work, FlatCubic);
}

FitTable FitSegments(const WorkPoints& points, const PixelMapping& mapping) {
    const PointPixels pixels = PixelsOf(points, mapping);
    const int n = pixels.Count();
    FitTable fits(n);
    FitWork work;
    for (int i = 1; i <= n - 2; ++i) {
        work.Triple = {pixels.X[i],     pixels.Y[i],     pixels.X[i + 1],
                       pixels.Y[i + 1], pixels.X[i + 2], pixels.Y[i + 2]};
        FitTriple(work, fits, i);
    }
    return fits;
}

} // namespace kurvix
