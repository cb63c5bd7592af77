/*
 * Converts between Windows-1251 bytes and UTF-16 text with one table for the upper half and a
 * second, sorted by character, derived from it at compile time, so the two directions cannot
 * disagree. One byte is one UTF-16 code unit both ways, which lets the decoder and encoder size
 * their output before they start.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kurvix {
namespace {

// Characters of bytes 0x80 .. 0xFF.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

using ReversePair = std::pair<char16_t, unsigned char>;

// The upper half sorted by character, for encoding by binary search.
constexpr std::array<ReversePair, 128> MakeReverse() {
    std::array<ReversePair, 128> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {UpperHalf[i], static_cast<unsigned char>(0x80 + i)};
    // Pairs compare by character first, and no character occurs twice in UpperHalf, so the byte
    // never decides the order.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
constexpr std::array<ReversePair, 128> Reverse = MakeReverse();

} // namespace

char16_t Cp1251Character(unsigned char byte) {
    return byte < 0x80 ? char16_t(byte) : UpperHalf[byte - 0x80];
}

std::optional<unsigned char> Cp1251Byte(char16_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    // These 64 letters fill bytes 0xC0 to 0xFF in the same order as in Unicode, so a subtraction
    // replaces the search: U+0430 is 0x20 above U+0410 and gives 0xE0.
    if (character >= 0x0410 && character <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (character - 0x0410));
    // Byte 0 is the lowest second member, so the search stops at the pair of this character if
    // there is one. Otherwise it stops at a higher character or the end, and both are ruled out
    // next.
    const auto it = std::lower_bound(Reverse.begin(), Reverse.end(), ReversePair{character, 0});
    if (it != Reverse.end() && it->first == character) return it->second;
    return std::nullopt;
}

QString DecodeCp1251(QByteArrayView bytes) {
    // The lower half is Latin-1's, which the library widens fast; the bytes of
    // the upper half are then found eight at a time and given their characters.
    QString text = QString::fromLatin1(bytes);
    QChar* out = text.data();
    const char* in = bytes.data();
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        std::uint64_t word = 0;
        // With fewer than eight bytes left the word is not loaded, as that would read past the
        // end; the tail goes through the loop below. For 11 bytes, 0 to 7 are tested as a block
        // and 8 to 10 are converted singly.
        if (i + 8 <= n) {
            std::memcpy(&word, in + i, 8);
            // The mask picks the top bit of each of the eight bytes. It is the same in every byte,
            // so the machine's byte order does not matter.
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        for (const qsizetype end = std::min(n, i + 8); i < end; ++i)
            out[i] = QChar(Cp1251Character(static_cast<unsigned char>(in[i])));
    }
    return text;
}

bool AppendCp1251(QStringView text, QByteArray& out) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    // The predicate refuses nothing, so a null result means only that some character has no byte.
    // The bytes written before it are then cut off again by the truncate.
    if (!EncodeCp1251(text, out.data() + start, [](char16_t) { return false; })) {
        out.truncate(start);
        return false;
    }
    return true;
}

bool IsCp1251Text(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return Cp1251Byte(c.unicode()).has_value(); });
}

} // namespace kurvix
