#include "pixel_geometry.h"

#include <algorithm>
#include <cstdint>

namespace kurvix {
namespace {

// The sides of the box a point lies beyond: 1 left, 2 right, 4 above, 8 below.
int OutCode(double x, double y, const ClipBox& box) {
    return (x < box.Left ? 1 : 0) | (x > box.Right ? 2 : 0) | (y < box.Top ? 4 : 0) |
           (y > box.Bottom ? 8 : 0);
}

// Where the line through (x1, y1) and (x2, y2) crosses the border of the first
// side in `code`.
QPointF BorderCrossing(int code, double x1, double y1, double x2, double y2, const ClipBox& box) {
    if (code & 1) return {box.Left, y1 + (y2 - y1) * (box.Left - x1) / (x2 - x1)};
    if (code & 2) return {box.Right, y1 + (y2 - y1) * (box.Right - x1) / (x2 - x1)};
    if (code & 4) return {x1 + (x2 - x1) * (box.Top - y1) / (y2 - y1), box.Top};
    return {x1 + (x2 - x1) * (box.Bottom - y1) / (y2 - y1), box.Bottom};
}

// Exact integer arithmetic on coordinates scaled by 512: pixel centres lie at
// half pixels, and the width-3 bias is 1/256 of a pixel.
constexpr std::int64_t Scale = 512;

// Whether the pixel centre at (px, py), relative to the segment's start, lies
// within the radius (limit = radius squared) of the segment to (dx, dy), whose
// length squared is length2.
bool NearSegment(std::int64_t px, std::int64_t py, std::int64_t dx, std::int64_t dy,
                 std::int64_t length2, std::int64_t limit) {
    const std::int64_t along = px * dx + py * dy;
    if (along <= 0 || length2 == 0) return px * px + py * py <= limit;
    if (along >= length2) {
        const std::int64_t qx = px - dx, qy = py - dy;
        return qx * qx + qy * qy <= limit;
    }
    // Distance to the line: cross^2 / length^2, compared without division.
    const __int128 cross = __int128(px) * dy - __int128(py) * dx;
    return cross * cross <= __int128(limit) * length2;
}

} // namespace

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box) {
    for (double c : {x1, y1, x2, y2})
        if (!std::isfinite(c)) return false;
    for (int pass = 0; pass < 8; ++pass) {
        const int c1 = OutCode(x1, y1, box), c2 = OutCode(x2, y2, box);
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        const QPointF crossing = BorderCrossing(c1 ? c1 : c2, x1, y1, x2, y2, box);
        (c1 ? x1 : x2) = crossing.x();
        (c1 ? y1 : y2) = crossing.y();
    }
    return OutCode(x1, y1, box) == 0 && OutCode(x2, y2, box) == 0;
}

void FillWideLine(QImage& image, const std::vector<QPoint>& points, int width, QRgb colour) {
    const std::int64_t bias = width == 2 ? 0 : -2;
    const std::int64_t radius = width * Scale / 2, limit = radius * radius;
    // Pixels whose centre can lie within the radius of an end at a whole
    // coordinate c run from c - reach - 1 to c + reach.
    const int reach = width / 2 - (width == 2 ? 1 : 0);
    const QRgb ink = colour | 0xFF000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (std::size_t k = 1; k < points.size(); ++k) {
        const int ax = points[k - 1].x(), ay = points[k - 1].y();
        const int bx = points[k].x(), by = points[k].y();
        const std::int64_t dx = std::int64_t(bx - ax) * Scale, dy = std::int64_t(by - ay) * Scale;
        const std::int64_t length2 = dx * dx + dy * dy;
        const int left = std::max(0, std::min(ax, bx) - reach - 1);
        const int right = std::min(image.width() - 1, std::max(ax, bx) + reach);
        const int top = std::max(0, std::min(ay, by) - reach - 1);
        const int bottom = std::min(image.height() - 1, std::max(ay, by) + reach);
        for (int y = top; y <= bottom; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            const std::int64_t py = std::int64_t(y - ay) * Scale + Scale / 2 + bias;
            for (int x = left; x <= right; ++x) {
                const std::int64_t px = std::int64_t(x - ax) * Scale + Scale / 2 + bias;
                if (NearSegment(px, py, dx, dy, length2, limit)) line[x] = ink;
            }
        }
    }
}

} // namespace kurvix
