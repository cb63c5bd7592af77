#pragma once

#include "surface.h"

#include <QString>
#include <ostream>
#include <vector>

namespace kurvix::testing {

// The surface's properties at the moment an operation was made.
struct SurfaceProperties {
    Colour ForeColor = 0;
    Colour FillColor = 0;
    int FillStyle = 1;
    int DrawWidth = 1;
    int DrawStyle = 0;
    QString FontName;
    double FontSize = 0;

    bool operator==(const SurfaceProperties&) const = default;
};

enum class OperationKind { Cls, Resize, Line, Point, Circle, Text };

// One operation on a surface with its exact arguments.
struct RecordedOperation {
    OperationKind What = OperationKind::Cls;
    float X1 = 0, Y1 = 0; // line start, point, circle centre, text corner; Resize: size
    float X2 = 0, Y2 = 0; // line end; a point ends where it starts
    float Radius = 0;
    Colour Ink = 0; // the colour of a line, a point or a circle outline; a text's ForeColor
    QString Text;
    SurfaceProperties Properties;

    bool operator==(const RecordedOperation&) const = default;
};

// For readable test failures.
std::ostream& operator<<(std::ostream& out, const RecordedOperation& operation);

// A surface that draws nothing and keeps every operation in order, for checking
// the geometry of a drawing without rasterising it. Until it is resized it has
// the size of the graph's picture.
class RecordingSurface : public Surface {
public:
    void Cls() override;
    void Resize(int width, int height) override;
    int Width() const override { return SurfaceWidth; }
    int Height() const override { return SurfaceHeight; }

    std::vector<RecordedOperation> Operations;

protected:
    void DrawLine(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawPoint(float x, float y, Colour colour) override;
    void DrawCircle(float x, float y, float radius, Colour outline) override;
    void DrawText(float x, float y, const QString& text) override;

private:
    RecordedOperation& Add(OperationKind what);
    int SurfaceWidth = 794;
    int SurfaceHeight = 516;
};

} // namespace kurvix::testing
