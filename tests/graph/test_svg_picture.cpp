// The SVG picture written without the toolkit's SVG module: its numbers as
// the toolkit formats them, and well-formed XML whose texts stay texts.
#include "svg_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Starts from an empty string on each call because AppendSvgNumber adds to what it is given, so
// the result holds one number only.
std::string Number(double value) {
    std::string out;
    AppendSvgNumber(out, value);
    return out;
}

// Texts are placed at fractions of 1/64 pixel: a half at the seventh digit
// rounds up, as SVG readers were always given it.
TEST(SvgPictureTest, NumbersAsTheToolkitFormatsThem) {
    // QString::number keeps six significant digits by default, so 999999.5 rounds up into the
    // exponent form 1e+06.
    const double cases[] = {0,        1,        -1,       0.5,        46.5,     476,
                            362.5625, 520.5625, 685.75,   10.666667,  1e-4,     9.999995e-5,
                            123456,   999999.5, 1234567,  -0.00123,   2.5e-7,   1e100,
                            0.1,      1.0 / 3,  99999.95, 3.14159265, 123456.5, -362.5625};
    for (const double value : cases)
        EXPECT_EQ(Number(value), QString::number(value).toStdString()) << value;
    // The fixed seed repeats the same values in every run, so a mismatch can be reproduced.
    QRandomGenerator random(26);
    for (int i = 0; i < 20000; ++i) {
        const double value = (random.generateDouble() - 0.5) *
                             std::pow(10.0, random.bounded(-8, 9)) * (i % 2 ? 1.0 : 64.0);
        // Plain random values hardly ever end in an exact half, but sixty-fourths do: 23204 / 64
        // is 362.5625, a tie at the seventh digit. Values smaller than 1/128 become zero and keep
        // their sign.
        const double onSixtyFourths = std::round(value * 64) / 64;
        for (const double v : {value, onSixtyFourths})
            ASSERT_EQ(Number(v), QString::number(v).toStdString()) << v;
    }
}

TEST(SvgPictureTest, WellFormedWithItsTextsAsText) {
    SvgPicture svg(QSize(200, 100), "a <title> & more");
    {
        // The inner block destroys the painter, which ends the painting before Bytes is read.
        QPainter painter(&svg);
        painter.fillRect(QRect(0, 0, 200, 100), Qt::white);
        painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
        QPainterPath path(QPointF(1.5, 2.5));
        path.lineTo(50.25, 60);
        painter.drawPath(path);
        const QPoint points[] = {{1, 1}, {20, 30}, {40, 5}};
        painter.drawPolyline(points, 3);
        painter.setBrush(Qt::blue);
        // Equal radii matter here: the element expected below is a circle.
        painter.drawEllipse(QPointF(30, 30), 3, 3);
        painter.setFont(QFont("Liberation Sans", 8));
        painter.drawText(QPoint(10, 90), "Кривая <1> & \"2\"");
    }
    QXmlStreamReader xml(QByteArray::fromStdString(svg.Bytes()));
    QString text, title;
    QStringList elements;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        elements << xml.name().toString();
        // readElementText fails on a child element, so an unescaped <1> would surface as a reader
        // error.
        if (xml.name() == u"text") text += xml.readElementText();
        if (xml.name() == u"title") title = xml.readElementText();
    }
    // atEnd is also true after a parse error, so the loop's end alone doesn't prove the XML
    // well-formed.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(text, "Кривая <1> & \"2\"");
    EXPECT_EQ(title, "a <title> & more");
    for (const char* name : {"svg", "rect", "path", "polyline", "circle", "text"})
        EXPECT_TRUE(elements.contains(name)) << name;
}

} // namespace
} // namespace kurvix
