#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>
#include <string>

namespace kurvix {

class SvgPaintEngine;

// Appends a number with six significant digits, without trailing zeros, in
// exponent form below 1e-4 and from 1e6 on, halves rounded away from zero.
void AppendSvgNumber(std::string& out, double value);

// An SVG picture painted through QPainter and kept in memory: paths, polylines,
// rectangles, circles and texts, each in a group of its pen and brush where
// they change, with the numbers written as shortest decimals of six
// significant digits. The picture is `size` pixels at 96 dots per inch, its
// view box the same pixels. Bytes() is whole once the painting has ended.
class SvgPicture : public QPaintDevice {
public:
    SvgPicture(QSize size, const QString& title);
    ~SvgPicture() override;

    QPaintEngine* paintEngine() const override;
    const std::string& Bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize Size;
    std::unique_ptr<SvgPaintEngine> Engine;
};

} // namespace kurvix
