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

// Appends the bytes of a text; false (with out unchanged) when some character
// of the text has no byte.
bool AppendCp1251(QStringView text, QByteArray& out);

// True when every character of the text has a byte.
bool IsCp1251Text(QStringView text);

} // namespace kurvix
