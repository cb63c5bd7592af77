/*
 * Turns QPainter's calls into SVG text appended to one string. begin() writes the header and an
 * outer group, and end() closes what is open. In between, updateState() only records the pen and
 * brush, and the drawing calls go through OpenGroup(), which starts a new inner group when the
 * recorded state gives other attributes. Coordinates and lengths are written by AppendSvgNumber,
 * and the title, font family and texts by AppendText. SvgPicture owns the engine and tells Qt the
 * size and resolution; its string is a complete document only after end() and until the next
 * begin().
 */
#include "svg_picture.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kurvix {
namespace {

// Dots per inch, used alike for the millimetre size in the header, for font sizes given in points
// and for the metrics told to Qt, so that the three agree: 96 pixels are 25.4 mm.
constexpr int Resolution = 96;

// Writes #rrggbb, two hex digits a channel. The alpha is left out, so the callers write it as an
// opacity attribute of its own.
void AppendColour(std::string& out, const QColor& colour) {
    static constexpr char Hex[] = "0123456789abcdef";
    const QRgb rgb = colour.rgb();
    const int parts[] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    out += '#';
    for (const int part : parts) {
        out += Hex[part >> 4];
        out += Hex[part & 15];
    }
}

// Text as XML character data: the markup characters escaped.
void AppendText(std::string& out, const QString& text) {
    // Going byte by byte is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and cannot be mistaken for markup.
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        // Needed because the font family is written inside a quoted attribute.
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

// A number with six significant digits, without trailing zeros, in exponent
// form below 1e-4 and from 1e6 on, halves rounded away from zero: as the
// toolkit's writer gave SVG readers the numbers, so that they place texts on
// the same pixels.
void AppendSvgNumber(std::string& out, double value) {
    // Negative zero also compares equal to 0, so "-0" is not written. Infinities and NaN must stop
    // here, as the parsing below counts on digits and an exponent.
    if (value == 0 || !std::isfinite(value)) {
        out += '0'; // nothing drawn has a coordinate that is no number
        return;
    }
    if (value < 0) {
        out += '-';
        value = -value;
    }
    // Seventeen digits tell every double apart, so that a half shows as one.
    char exact[40];
    // The form is fixed: one digit, the point, sixteen digits, then e, a sign and the exponent, so
    // 2.5 gives 2.5000000000000000e+00. The digits can therefore be picked by position.
    const auto written =
        std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 16);
    std::string_view text(exact, std::size_t(written.ptr - exact));
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars takes a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    // The six digits kept; text[1] is the point and is skipped. text[7] is the seventh digit,
    // which alone decides the rounding.
    char digits[7] = {text[0], text[2], text[3], text[4], text[5], text[6], 0};
    if (text[7] >= '5') {
        // The carry runs left through the nines. If all six are nines the number becomes a 1 one
        // power of ten higher: 9.999997 ends as digits 100000 with exponent 1, written 10.
        int k = 5;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    // Index of the last digit that is not a trailing zero; it stops at 0, so one digit remains in
    // any case.
    int last = 5;
    while (last > 0 && digits[last] == '0')
        --last;
    // Tested after rounding, since the carry may have raised the exponent. 1234567 becomes
    // 1.23457e+06, the exponent having at least two digits.
    if (exponent < -4 || exponent >= 6) {
        out += digits[0];
        if (last > 0) {
            out += '.';
            out.append(digits + 1, std::size_t(last));
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        // Zeros fill the places between the point and the first digit: 0.00123 has exponent -3,
        // hence two zeros and then 123.
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out.append(digits, std::size_t(last + 1));
    } else {
        // The whole part is exponent + 1 digits, trailing zeros included, so 100 stays 100. A
        // fraction follows only if a nonzero digit lies beyond it: 12.5 has exponent 1 and last 2,
        // which leaves the single digit 5.
        out.append(digits, std::size_t(std::min(exponent, 5) + 1));
        if (last > exponent) {
            out += '.';
            out.append(digits + exponent + 1, std::size_t(last - exponent));
        }
    }
}

// Serves one picture, whose size and title are fixed at construction. The text outlives the
// painting, so that SvgPicture can return it afterwards.
class SvgPaintEngine : public QPaintEngine {
public:
    SvgPaintEngine(QSize size, QString title)
        : QPaintEngine(PaintEngineFeatures(QPaintEngine::AllFeatures) &
                       ~(QPaintEngine::PerspectiveTransform | QPaintEngine::ConicalGradientFill |
                         QPaintEngine::PorterDuff)),
          Size(size), Title(std::move(title)) {}

    // Emptied by begin(), so a second painting on the same picture replaces the first.
    std::string Out;

    bool begin(QPaintDevice*) override {
        Out.clear();
        // Room taken once, to spare repeated reallocation while a drawing grows.
        Out.reserve(256 * 1024);
        Out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"";
        // The outer size is physical and the view box is in pixels, so one user unit is one pixel:
        // 960 pixels are written as 254 mm.
        AppendSvgNumber(Out, Size.width() * 25.4 / Resolution);
        Out += "mm\" height=\"";
        AppendSvgNumber(Out, Size.height() * 25.4 / Resolution);
        Out += "mm\"\n viewBox=\"0 0 ";
        AppendSvgNumber(Out, Size.width());
        Out += ' ';
        AppendSvgNumber(Out, Size.height());
        Out += "\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
               "<title>";
        AppendText(Out, Title);
        Out += "</title>\n<g fill=\"none\" stroke=\"black\" stroke-width=\"1\" "
               "fill-rule=\"evenodd\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">\n";
        // Only the inner group is tracked here; the outer one just written stays open until end().
        // Resetting both flags makes the first drawing write its group even if Group still holds
        // the same tag from an earlier painting.
        GroupOpen = false;
        StateChanged = true;
        return true;
    }

    bool end() override {
        if (GroupOpen) Out += "</g>\n";
        Out += "</g>\n</svg>\n";
        GroupOpen = false;
        return true;
    }

    // Nothing is written yet, so a pen that is set but not drawn with leaves no trace in the
    // picture. Any kind of state change raises the flag; OpenGroup sorts out whether it matters.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen) Pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush) Brush = state.brush();
        StateChanged = true;
    }

    void drawPath(const QPainterPath& path) override {
        OpenGroup();
        Out += "<path fill-rule=\"";
        Out += path.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
        Out += "\" d=\"";
        const int n = path.elementCount();
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            if (i > 0) Out += ' ';
            Out += e.isMoveTo() ? 'M' : e.isLineTo() ? 'L' : e.isCurveTo() ? 'C' : ' ';
            AppendPoint(e.x, e.y);
            // Qt stores a cubic curve as one CurveTo element followed by two data elements. They
            // are consumed here so that the C command is followed by its three points, as in C1,2
            // 3,4 5,6.
            if (e.isCurveTo())
                while (i + 1 < n &&
                       path.elementAt(i + 1).type == QPainterPath::CurveToDataElement) {
                    ++i;
                    Out += ' ';
                    AppendPoint(path.elementAt(i).x, path.elementAt(i).y);
                }
        }
        Out += "\"/>\n";
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0) return;
        if (mode != PolylineMode) {
            QPainterPath path(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            // drawPath writes no closing command, so the outline has to contain the line back to
            // its first point.
            path.closeSubpath();
            if (mode == WindingMode) path.setFillRule(Qt::WindingFill);
            return drawPath(path);
        }
        OpenGroup();
        // A polyline has no interior, so this overrides the fill the group takes from the brush.
        Out += "<polyline fill=\"none\" points=\"";
        for (int i = 0; i < count; ++i) {
            if (i > 0) Out += ' ';
            AppendPoint(points[i].x(), points[i].y());
        }
        Out += "\"/>\n";
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        // The clamp keeps the range valid for a negative count; the overload called next returns
        // on such a count before it reads a point.
        std::vector<QPointF> exact(points, points + std::max(count, 0));
        drawPolygon(exact.data(), count, mode);
    }

    void drawRects(const QRectF* rects, int count) override {
        OpenGroup();
        for (int i = 0; i < count; ++i) {
            Out += "<rect x=\"";
            AppendSvgNumber(Out, rects[i].x());
            Out += "\" y=\"";
            AppendSvgNumber(Out, rects[i].y());
            Out += "\" width=\"";
            AppendSvgNumber(Out, rects[i].width());
            Out += "\" height=\"";
            AppendSvgNumber(Out, rects[i].height());
            Out += "\"/>\n";
        }
    }

    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // One rectangle a call still gives one group for them all, since the state does not
            // change in between.
            const QRectF exact(rects[i]);
            drawRects(&exact, 1);
        }
    }

    void drawEllipse(const QRectF& r) override {
        OpenGroup();
        const QPointF c = r.center();
        // An exact comparison: a box of 10 by 10 at the origin becomes a circle with centre 5,5
        // and radius 5, and the slightest difference gives an ellipse.
        const bool circle = r.width() == r.height();
        Out += circle ? "<circle cx=\"" : "<ellipse cx=\"";
        AppendSvgNumber(Out, c.x());
        Out += "\" cy=\"";
        AppendSvgNumber(Out, c.y());
        if (circle) {
            Out += "\" r=\"";
            AppendSvgNumber(Out, r.width() / 2);
        } else {
            Out += "\" rx=\"";
            AppendSvgNumber(Out, r.width() / 2);
            Out += "\" ry=\"";
            AppendSvgNumber(Out, r.height() / 2);
        }
        Out += "\"/>\n";
    }

    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        if (Pen.style() == Qt::NoPen) return;
        OpenGroup();
        const QFont font = item.font();
        // Text is filled with the pen's colour, as Qt draws it, while the group's fill comes from
        // the brush. Fill and stroke are therefore both overridden on the element. Preserved space
        // keeps runs of blanks.
        Out += "<text fill=\"";
        AppendColour(Out, Pen.color());
        Out += "\" fill-opacity=\"";
        AppendSvgNumber(Out, Pen.color().alphaF());
        Out += "\" stroke=\"none\" xml:space=\"preserve\" x=\"";
        AppendSvgNumber(Out, at.x());
        Out += "\" y=\"";
        AppendSvgNumber(Out, at.y());
        Out += "\" font-family=\"";
        AppendText(Out, font.family());
        Out += "\" font-size=\"";
        // pixelSize() is -1 for a font whose size was set in points; 9 points then become 12
        // pixels.
        AppendSvgNumber(Out, font.pixelSize() == -1 ? font.pointSizeF() * Resolution / 72
                                                    : double(font.pixelSize()));
        Out += "\" font-weight=\"";
        AppendSvgNumber(Out, font.weight());
        Out += "\" font-style=\"";
        Out += font.italic() ? "italic" : "normal";
        Out += "\">";
        AppendText(Out, item.text());
        Out += "</text>\n";
    }

    // Images add no element to the picture.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    Type type() const override { return QPaintEngine::User; }

private:
    void AppendPoint(double x, double y) {
        AppendSvgNumber(Out, x);
        Out += ',';
        AppendSvgNumber(Out, y);
    }

    // The group of the pen and brush in use, begun anew only when they change.
    void OpenGroup() {
        if (!StateChanged && GroupOpen) return;
        StateChanged = false;
        std::string group = "<g";
        AppendBrush(group);
        AppendPen(group);
        group += ">\n";
        // The text of the tag is compared, so a pen changed and changed back, or a change in other
        // state, continues the open group. Otherwise the old group is closed first: inner groups
        // follow one another and do not nest.
        if (GroupOpen && group == Group) return;
        if (GroupOpen) Out += "</g>\n";
        Out += group;
        Group = std::move(group);
        GroupOpen = true;
    }

    // Only a solid brush fills; other styles are written as no fill.
    void AppendBrush(std::string& out) const {
        if (Brush.style() == Qt::SolidPattern) {
            out += " fill=\"";
            AppendColour(out, Brush.color());
            out += "\" fill-opacity=\"";
            AppendSvgNumber(out, Brush.color().alphaF());
            out += '"';
        } else {
            out += " fill=\"none\"";
        }
    }

    void AppendPen(std::string& out) const {
        if (Pen.style() == Qt::NoPen) {
            out += " stroke=\"none\"";
            return;
        }
        // Width 0 is Qt's thinnest pen, one pixel wide, whereas an SVG stroke of width 0 would not
        // show.
        const double width = Pen.widthF() == 0 ? 1 : Pen.widthF();
        out += " stroke=\"";
        AppendColour(out, Pen.color());
        out += "\" stroke-opacity=\"";
        AppendSvgNumber(out, Pen.color().alphaF());
        out += '"';
        if (Pen.style() != Qt::SolidLine) {
            out += " stroke-dasharray=\"";
            const QList<qreal> pattern = Pen.dashPattern();
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                if (i > 0) out += ',';
                // Qt counts dashes and their offset in pen widths, SVG in user units: 3,3 at width
                // 2 is written 6,6.
                AppendSvgNumber(out, pattern[i] * width);
            }
            out += "\" stroke-dashoffset=\"";
            AppendSvgNumber(out, Pen.dashOffset() * width);
            out += '"';
        }
        out += " stroke-width=\"";
        AppendSvgNumber(out, width);
        out += "\" stroke-linecap=\"";
        out += Pen.capStyle() == Qt::FlatCap    ? "butt"
               : Pen.capStyle() == Qt::RoundCap ? "round"
                                                : "square";
        out += "\" stroke-linejoin=\"";
        if (Pen.joinStyle() == Qt::MiterJoin || Pen.joinStyle() == Qt::SvgMiterJoin) {
            out += "miter\" stroke-miterlimit=\"";
            AppendSvgNumber(out, Pen.miterLimit());
        } else {
            out += Pen.joinStyle() == Qt::RoundJoin ? "round" : "bevel";
        }
        out += '"';
    }

    QSize Size;
    QString Title;
    QPen Pen;
    QBrush Brush;
    // Raised by updateState() and begin(), lowered by OpenGroup(): the open group may not match
    // the pen and brush.
    bool StateChanged = true;
    bool GroupOpen = false;
    // Opening tag of the inner group written last.
    std::string Group;
};

SvgPicture::SvgPicture(QSize size, const QString& title)
    : Size(size), Engine(std::make_unique<SvgPaintEngine>(size, title)) {}

// Defined here, where SvgPaintEngine is a complete type, because the unique_ptr has to delete it.
SvgPicture::~SvgPicture() = default;

QPaintEngine* SvgPicture::paintEngine() const {
    return Engine.get();
}

const std::string& SvgPicture::Bytes() const {
    return Engine->Out;
}

int SvgPicture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return Size.width();
    case PdmHeight:
        return Size.height();
    case PdmWidthMM:
        // Qt's metrics are whole numbers, so 800 pixels are reported as 212 mm while the header
        // says 211.667.
        return qRound(Size.width() * 25.4 / Resolution);
    case PdmHeightMM:
        return qRound(Size.height() * 25.4 / Resolution);
    case PdmNumColors:
        return int(0xffffffff);
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return Resolution;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace kurvix
