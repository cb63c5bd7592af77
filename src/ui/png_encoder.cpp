#include "png_encoder.h"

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

// One row of indices packed at `Bits` a pixel, the first pixel in the high bits.
template <int Bits> void PackRow(const uchar* from, int width, uchar* to) {
    constexpr int PerByte = 8 / Bits;
    int x = 0;
    for (; x + PerByte <= width; x += PerByte) {
        unsigned byte = 0;
        for (int k = 0; k < PerByte; ++k)
            byte = byte << Bits | from[x + k];
        *to++ = uchar(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        for (int k = 0; k < PerByte; ++k)
            byte = byte << Bits | (x + k < width ? from[x + k] : 0);
        *to = uchar(byte);
    }
}

int BitsFor(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// A chunk of the file: its length, type, data and the check of type and data.
void AppendChunk(QByteArray& file, const char (&type)[5], const uchar* data, std::size_t length) {
    const auto appendNumber = [&](quint32 n) {
        const char bytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        file.append(bytes, 4);
    };
    appendNumber(quint32(length));
    file.append(type, 4);
    file.append(reinterpret_cast<const char*>(data), qsizetype(length));
    uLong check = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (length > 0) check = crc32(check, data, uInt(length));
    appendNumber(quint32(check));
}

void AppendNumber(std::vector<uchar>& data, quint32 n) {
    data.insert(data.end(), {uchar(n >> 24), uchar(n >> 16), uchar(n >> 8), uchar(n)});
}

bool Encode(const IndexedPixels& pixels, int width, int height, int dotsPerMeterX,
            int dotsPerMeterY, QByteArray& file) {
    const int bits = BitsFor(pixels.Palette.size());
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 7) / 8;
    // Each row starts with its filter, none: the rows of a graph compress well as they are.
    const std::size_t lineBytes = rowBytes + 1;
    std::vector<uchar> rows(lineBytes * std::size_t(height));
    auto pack = bits == 1   ? PackRow<1>
                : bits == 2 ? PackRow<2>
                : bits == 4 ? PackRow<4>
                            : PackRow<8>;
    for (int y = 0; y < height; ++y) {
        uchar* line = rows.data() + lineBytes * std::size_t(y);
        line[0] = 0;
        pack(pixels.Indices.data() + std::size_t(width) * std::size_t(y), width, line + 1);
    }

    // A light level with runs only: most of the picture is long runs of one colour.
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    std::vector<uchar> compressed(deflateBound(&stream, uLong(rows.size())));
    stream.next_in = rows.data();
    stream.avail_in = uInt(rows.size());
    stream.next_out = compressed.data();
    stream.avail_out = uInt(compressed.size());
    const int finished = deflate(&stream, Z_FINISH);
    const std::size_t compressedBytes = stream.total_out;
    deflateEnd(&stream);
    if (finished != Z_STREAM_END) return false;

    std::vector<uchar> header;
    AppendNumber(header, quint32(width));
    AppendNumber(header, quint32(height));
    header.insert(header.end(), {uchar(bits), 3, 0, 0, 0}); // palette, no interlace
    std::vector<uchar> palette;
    for (const QRgb colour : pixels.Palette)
        palette.insert(palette.end(),
                       {uchar(qRed(colour)), uchar(qGreen(colour)), uchar(qBlue(colour))});
    file.append("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(file, "IHDR", header.data(), header.size());
    AppendChunk(file, "PLTE", palette.data(), palette.size());
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0) {
        std::vector<uchar> physical;
        AppendNumber(physical, quint32(dotsPerMeterX));
        AppendNumber(physical, quint32(dotsPerMeterY));
        physical.push_back(1); // per metre
        AppendChunk(file, "pHYs", physical.data(), physical.size());
    }
    AppendChunk(file, "IDAT", compressed.data(), compressedBytes);
    AppendChunk(file, "IEND", nullptr, 0);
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
