#pragma once

#include "surface.h"

#include <vector>

namespace kurvix::testing {

// One drawing call as the surface received it, with the pen it was drawn with.
struct DrawCall {
    enum Type { Line, Dot } Kind;
    float X1, Y1, X2, Y2; // a dot has X2 = X1, Y2 = Y1
    kurvix::Colour LineColour;
    int DrawWidth;
    int DrawStyle;
};

// A surface that keeps the line and dot calls in order and draws nothing.
class RecordingSurface : public Surface {
public:
    std::vector<DrawCall> Calls;

    void Cls() override { Calls.clear(); }
    void Resize(int width, int height) override {
        W = width;
        H = height;
    }
    int Width() const override { return W; }
    int Height() const override { return H; }

protected:
    void DrawLine(float x1, float y1, float x2, float y2, kurvix::Colour colour) override {
        Calls.push_back({DrawCall::Line, x1, y1, x2, y2, colour, DrawWidth, DrawStyle});
    }
    void DrawPoint(float x, float y, kurvix::Colour colour) override {
        Calls.push_back({DrawCall::Dot, x, y, x, y, colour, DrawWidth, DrawStyle});
    }
    void DrawCircle(float, float, float, kurvix::Colour) override {}
    void DrawText(float, float, const QString&) override {}

private:
    int W = 794;
    int H = 516;
};

} // namespace kurvix::testing
