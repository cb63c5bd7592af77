#include "png_encoder.h"

#include <csetjmp>
#include <png.h>
#include <unordered_map>
#include <vector>
#include <zlib.h>

namespace kurvix {
namespace {

// The pixels as indices into a palette of their colours, in the order met.
struct IndexedPixels {
    std::vector<QRgb> Palette;
    std::vector<uchar> Indices; // one byte a pixel, row after row
};

std::optional<IndexedPixels> IndexPixels(const QImage& rgb) {
    const int width = rgb.width(), height = rgb.height();
    IndexedPixels indexed;
    indexed.Indices.resize(std::size_t(width) * std::size_t(height));
    std::unordered_map<QRgb, uchar> index;
    uchar* to = indexed.Indices.data();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb last = ~from[0];
        uchar lastIndex = 0;
        for (int x = 0; x < width; ++x) {
            // Neighbouring pixels mostly share a colour: look up only the changes.
            const QRgb colour = from[x] | 0xFF000000u;
            if (colour != last) {
                last = colour;
                auto [at, added] = index.try_emplace(colour, uchar(indexed.Palette.size()));
                if (added) {
                    if (indexed.Palette.size() == 256) return std::nullopt;
                    indexed.Palette.push_back(colour);
                }
                lastIndex = at->second;
            }
            *to++ = lastIndex;
        }
    }
    return indexed;
}

int BitsFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

void Append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void Flush(png_structp) {}

// The library reports an error by a jump back; nothing is printed.
[[noreturn]] void Error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Warning(png_structp, png_const_charp) {}

bool Encode(const IndexedPixels& pixels, int width, int height, int dotsPerMeterX,
            int dotsPerMeterY, QByteArray& file) {
    const int bits = BitsFor(pixels.Palette.size());
    const int perByte = 8 / bits;
    const std::size_t rowBytes = (std::size_t(width) + perByte - 1) / perByte;
    std::vector<png_byte> rows(rowBytes * std::size_t(height), 0);
    const uchar* from = pixels.Indices.data();
    for (int y = 0; y < height; ++y) {
        png_byte* row = rows.data() + rowBytes * std::size_t(y);
        if (bits == 8) {
            std::copy(from, from + width, row);
            from += width;
            continue;
        }
        for (int x = 0; x < width; ++x)
            row[x / perByte] |= png_byte(*from++ << (8 - bits - bits * (x % perByte)));
    }
    std::vector<png_color> palette;
    for (const QRgb colour : pixels.Palette)
        palette.push_back(
            {png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))});

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, Append, Flush);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bits, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0)
        png_set_pHYs(png, info, png_uint_32(dotsPerMeterX), png_uint_32(dotsPerMeterY),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows.data() + rowBytes * std::size_t(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<QByteArray> IndexedPng(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::optional<IndexedPixels> pixels = IndexPixels(rgb);
    if (!pixels) return std::nullopt;
    QByteArray file;
    file.reserve(64 * 1024);
    if (!Encode(*pixels, rgb.width(), rgb.height(), rgb.dotsPerMeterX(), rgb.dotsPerMeterY(), file))
        return std::nullopt;
    return file;
}

} // namespace kurvix
