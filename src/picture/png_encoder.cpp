#include "png_encoder.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <zlib.h>

namespace kurvix {
namespace {

// The pixels as indices into a palette of their colours, in the order met,
// laid out as the file's rows at 8 bits a pixel: each row starts with its
// filter, none (the rows of a graph compress well as they are).
struct IndexedPixels {
    std::vector<QRgb> Palette;
    // 1 + width bytes a row; every byte is written before it is read, so the
    // buffer is not cleared first.
    std::unique_ptr<uchar[]> Rows;
    std::size_t RowBytes = 0; // of all rows
};

// The palette's indices by colour: at most 256 colours in twice the slots,
// found by open addressing. Looked up once a run of pixels, often.
class ColourIndex {
public:
    // The colour's index, a new one when it is new; nothing when a 257th colour comes.
    std::optional<uchar> Find(QRgb colour, std::vector<QRgb>& palette) {
        for (std::size_t slot = (colour * 0x9E3779B1u) >> 23;; slot = (slot + 1) % Slots) {
            if (Used[slot] && Keys[slot] == colour) return Values[slot];
            if (Used[slot]) continue;
            if (palette.size() == 256) return std::nullopt;
            Used[slot] = true;
            Keys[slot] = colour;
            Values[slot] = uchar(palette.size());
            palette.push_back(colour);
            return Values[slot];
        }
    }

private:
    static constexpr std::size_t Slots = 512;
    std::array<QRgb, Slots> Keys{};
    std::array<uchar, Slots> Values{};
    std::array<bool, Slots> Used{};
};

std::optional<IndexedPixels> IndexPixels(const QImage& rgb) {
    const int width = rgb.width(), height = rgb.height();
    IndexedPixels indexed;
    indexed.RowBytes = (std::size_t(width) + 1) * std::size_t(height);
    indexed.Rows.reset(new uchar[indexed.RowBytes]);
    ColourIndex index;
    uchar* to = indexed.Rows.get();
    for (int y = 0; y < height; ++y) {
        *to++ = 0;
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Neighbouring pixels mostly share a colour: a run is looked up once.
        for (int x = 0; x < width;) {
            const QRgb colour = from[x];
            const std::optional<uchar> found = index.Find(colour | 0xFF000000u, indexed.Palette);
            if (!found) return std::nullopt;
            int end = x + 1;
            while (end + 4 <= width && from[end] == colour && from[end + 1] == colour &&
                   from[end + 2] == colour && from[end + 3] == colour)
                end += 4;
            while (end < width && from[end] == colour)
                ++end;
            std::memset(to, *found, std::size_t(end - x));
            to += end - x;
            x = end;
        }
    }
    return indexed;
}

// One row of indices packed at `Bits` a pixel, the first pixel in the high
// bits. `to` may be `from` or before it: each byte is written after the
// indices it holds are read.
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

bool Encode(IndexedPixels& pixels, int width, int height, int dotsPerMeterX, int dotsPerMeterY,
            QByteArray& file) {
    const int bits = BitsFor(pixels.Palette.size());
    uchar* const rows = pixels.Rows.get();
    std::size_t rowsSize = pixels.RowBytes;
    if (bits < 8) {
        // Packed where they are: every row moves towards the start.
        const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 7) / 8;
        auto pack = bits == 1 ? PackRow<1> : bits == 2 ? PackRow<2> : PackRow<4>;
        for (int y = 0; y < height; ++y) {
            uchar* line = rows + (rowBytes + 1) * std::size_t(y);
            const uchar* from = rows + (std::size_t(width) + 1) * std::size_t(y) + 1;
            line[0] = 0;
            pack(from, width, line + 1);
        }
        rowsSize = (rowBytes + 1) * std::size_t(height);
    }

    // A light level with runs only: most of the picture is long runs of one colour.
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    const uLong bound = deflateBound(&stream, uLong(rowsSize));
    const std::unique_ptr<uchar[]> compressed(new uchar[bound]);
    stream.next_in = rows;
    stream.avail_in = uInt(rowsSize);
    stream.next_out = compressed.get();
    stream.avail_out = uInt(bound);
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
    AppendChunk(file, "IDAT", compressed.get(), compressedBytes);
    AppendChunk(file, "IEND", nullptr, 0);
    return true;
}

} // namespace

std::optional<QByteArray> IndexedPng(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::optional<IndexedPixels> pixels = IndexPixels(rgb);
    if (!pixels) return std::nullopt;
    QByteArray file;
    file.reserve(64 * 1024);
    if (!Encode(*pixels, rgb.width(), rgb.height(), rgb.dotsPerMeterX(), rgb.dotsPerMeterY(), file))
        return std::nullopt;
    return file;
}

} // namespace kurvix
