/*
 * Turns each drawing call into a record appended to Operations. Every override goes through Add,
 * which stores the kind and the surface's current properties, and then fills in the arguments that
 * its kind uses; the others keep their defaults. The stream operator prints such a record on one
 * line.
 */
#include "recording_surface.h"

namespace kurvix::testing {

std::ostream& operator<<(std::ostream& out, const RecordedOperation& o) {
    // Indexed by the enum's value, so the names must stay in the order of OperationKind.
    static constexpr const char* Names[] = {"Cls", "Resize", "Line", "Point", "Circle", "Text"};
    out << Names[int(o.What)] << '(' << o.X1 << ", " << o.Y1;
    // The bracket stays open until the end of the record: a line from 1, 2 to 3, 4 starts as
    // "Line(1, 2)-(3, 4; ink ".
    if (o.What == OperationKind::Line) out << ")-(" << o.X2 << ", " << o.Y2;
    if (o.What == OperationKind::Circle) out << "; r " << o.Radius;
    if (o.What == OperationKind::Text) out << "; \"" << o.Text.toStdString() << '"';
    const SurfaceProperties& p = o.Properties;
    return out << "; ink " << o.Ink << ", fore " << p.ForeColor << ", fill " << p.FillColor << '/'
               << p.FillStyle << ", width " << p.DrawWidth << ", style " << p.DrawStyle << ", font "
               << p.FontName.toStdString() << ' ' << p.FontSize << ')';
}

RecordedOperation& RecordingSurface::Add(OperationKind what) {
    RecordedOperation& o = Operations.emplace_back();
    o.What = what;
    // Copied by value, so later property changes leave earlier records as they were.
    o.Properties = {ForeColor, FillColor, FillStyle, DrawWidth, DrawStyle, FontName, FontSize};
    // The reference holds only until the next Add, which may move the vector's elements.
    return o;
}

void RecordingSurface::Cls() {
    Add(OperationKind::Cls);
}

void RecordingSurface::Resize(int width, int height) {
    // The size is kept as well as recorded, since Width and Height answer from it.
    SurfaceWidth = width;
    SurfaceHeight = height;
    RecordedOperation& o = Add(OperationKind::Resize);
    o.X1 = float(width);
    o.Y1 = float(height);
}

void RecordingSurface::DrawLine(float x1, float y1, float x2, float y2, Colour colour) {
    RecordedOperation& o = Add(OperationKind::Line);
    o.X1 = x1;
    o.Y1 = y1;
    o.X2 = x2;
    o.Y2 = y2;
    o.Ink = colour;
}

void RecordingSurface::DrawPoint(float x, float y, Colour colour) {
    RecordedOperation& o = Add(OperationKind::Point);
    o.X1 = o.X2 = x;
    o.Y1 = o.Y2 = y;
    o.Ink = colour;
}

void RecordingSurface::DrawCircle(float x, float y, float radius, Colour outline) {
    RecordedOperation& o = Add(OperationKind::Circle);
    o.X1 = x;
    o.Y1 = y;
    o.Radius = radius;
    o.Ink = outline;
}

void RecordingSurface::DrawText(float x, float y, const QString& text) {
    RecordedOperation& o = Add(OperationKind::Text);
    o.X1 = x;
    o.Y1 = y;
    o.Ink = ForeColor;
    o.Text = text;
}

} // namespace kurvix::testing
