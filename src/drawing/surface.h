#pragma once

#include <QString>

namespace kurvix {

// A colour as red + 256 green + 65536 blue.
using Colour = int;

// No text drawn on the graph can show more characters than this: the picture
// is 794 pixels wide and no glyph of its fonts is narrower than two. A longer
// text is cut to this before it is laid out, so that a huge name costs no more
// than a short one; the curve itself keeps the whole text.
inline constexpr qsizetype MaxShownText = 400;

inline QString ShownText(const QString& text) {
    if (text.size() <= MaxShownText) return text;
    return text.left(text[MaxShownText - 1].isHighSurrogate() ? MaxShownText - 1 : MaxShownText);
}

// The picture the graph is drawn on. Coordinates are pixels, origin top-left,
// y growing downwards. The properties are plain values read by the operations
// at the moment they draw; the operations keep the current point.
class Surface {
public:
    virtual ~Surface() = default;

    float CurrentX = 0;
    float CurrentY = 0;
    Colour ForeColor = 0;
    Colour FillColor = 0;
    int FillStyle = 1; // 0 solid, 1 transparent
    int DrawWidth = 1; // 1 .. 3 pixels
    int DrawStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot
    QString FontName = QStringLiteral("Ms sans serif");
    double FontSize = 8; // points; setting the name keeps the size

    // The picture is cleared to its background colour.
    virtual void Cls() = 0;
    // Sets the size in pixels; set once per drawing.
    virtual void Resize(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // A line of DrawWidth pixels in DrawStyle; afterwards the current point is (x2, y2).
    void Line(float x1, float y1, float x2, float y2, Colour colour) {
        DrawLine(x1, y1, x2, y2, colour);
        CurrentX = x2;
        CurrentY = y2;
    }
    // The same in ForeColor.
    void Line(float x1, float y1, float x2, float y2) { Line(x1, y1, x2, y2, ForeColor); }
    // From the current point to (x2, y2).
    void LineTo(float x2, float y2, Colour colour) { Line(CurrentX, CurrentY, x2, y2, colour); }
    // One pixel in ForeColor; the current point becomes (x, y).
    void PSet(float x, float y) {
        DrawPoint(x, y, ForeColor);
        CurrentX = x;
        CurrentY = y;
    }
    // Outline in the given colour, filled with FillColor while FillStyle is 0.
    void Circle(float x, float y, float radius, Colour outline) {
        DrawCircle(x, y, radius, outline);
    }
    // The text's top-left corner at (CurrentX, CurrentY), in the current font and
    // ForeColor, background untouched; what cannot show is cut off first.
    void Print(const QString& text) { DrawText(CurrentX, CurrentY, ShownText(text)); }

protected:
    virtual void DrawLine(float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void DrawPoint(float x, float y, Colour colour) = 0;
    virtual void DrawCircle(float x, float y, float radius, Colour outline) = 0;
    virtual void DrawText(float x, float y, const QString& text) = 0;
};

} // namespace kurvix
