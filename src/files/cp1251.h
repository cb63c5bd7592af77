#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace kurvix {

// The Windows-1251 (Cyrillic) code page, from the program's own 256-entry table,
// so that the curve files read the same whatever the Qt build carries.
// Bytes 0x00 .. 0x7F are ASCII. Byte 0x98, which the code page leaves
// undefined, decodes to U+0098 and U+0098 encodes to it: every byte then has
// exactly one character and back, so any file read and written again keeps its
// bytes.

// The character of one byte.
char16_t Cp1251Character(unsigned char byte);

// The byte of one UTF-16 code unit, or nothing when the code page lacks it
// (surrogate halves included).
std::optional<unsigned char> Cp1251Byte(char16_t character);

// Every byte as its character; never fails.
QString DecodeCp1251(QByteArrayView bytes);

// The one encoder of the program's texts: writes the bytes of a text, one per
// character, from `out` on and gives the end of them; nothing when some
// character has no byte or is one that `refused` holds true for (what was
// written up to it is then of no use).
template <typename Refused> char* EncodeCp1251(QStringView text, char* out, Refused refused) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII, most of the characters of the files, without the table.
        const auto byte = u < 0x80 ? std::optional<unsigned char>(u) : Cp1251Byte(u);
        if (!byte || refused(u)) return nullptr;
        *out++ = static_cast<char>(*byte);
    }
    return out;
}

// Appends the bytes of a text; false (with out unchanged) when some character
// of the text has no byte.
bool AppendCp1251(QStringView text, QByteArray& out);

// True when every character of the text has a byte.
bool IsCp1251Text(QStringView text);

} // namespace kurvix
