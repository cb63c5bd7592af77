#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace kurvix {

// Every number of the program is held as text. ValReading and NumberText are the
// two conversions between the texts and the numbers.

// The leading numeric part of a text. Blanks, tabs and line feeds anywhere are
// skipped; then an optional sign, digits with at most one "." and an optional
// exponent (E, sign, digits) are read up to the first other character. "&H" and
// "&O" introduce a hexadecimal or octal whole number. A text without a leading
// number gives 0; so does the empty text; "1,5" gives 1. Numbers beyond the
// range of a double give an infinity of their sign.
double ValReading(QStringView text);

// Whether the character is one of the digits 0 .. 9.
constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The text without the blanks (spaces and tabs) at its ends.
QStringView TrimBlanks(QStringView text);

// The shape of a decimal number's text.
struct DecimalShape {
    int SignificantDigits = 0; // of the mantissa, from the first digit that is not a zero
    bool Exponent = false;     // whether it has one
};

// The shape of a decimal number and nothing else around its blanks: a sign,
// digits with at most one ".", an optional exponent ("E", sign, digits); nothing
// for any other text.
std::optional<DecimalShape> DecimalNumberShape(QStringView text);

// True for a text that DecimalNumberShape accepts.
bool IsNumberText(QStringView text);

// The shortest decimal form of a number with "." as the decimal point, preceded
// by one blank when the number is not negative: 5 -> " 5", 0 -> " 0", -3 -> "-3",
// 0.25 -> " 0.25". Exponents from 15 up and below -5 are written as " 1E+16".
QString NumberText(double value);

// The general form of a number with up to 15 significant digits, "." as its
// point and no leading blank: the layout of NumberText without its blank
// (exponents from 15 up and below -5 as "1.5E+20"), rounded to 15 digits.
QString GeneralNumberText(double value);

// A number's text as NumberText or GeneralNumberText writes it, with the
// separator in place of its decimal point: (" 0.25", ",") -> " 0,25".
QString WithDecimalSeparator(QString numberText, const QString& separator);

// The value rounded to 15 significant digits, free of the C library's locale.
// Infinities, NaN and zero are kept, and so is a value whose rounding would go
// beyond the range of a double.
double RoundTo15Digits(double value);

// The nearest whole number, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
// NaN gives 0; values beyond the 64-bit range are clamped to it.
std::int64_t WholeNumber(double value);

// WholeNumber kept to 0 .. 255, as a byte holds it; a negative value gives 0.
int ByteValue(double value);

// The state of a check box for a stored number: 0 clear, 1 ticked, 2 the third
// (greyed) state. A number other than exactly 0, 1 or 2 (negative, fractional,
// above 2: a hand-made file) gives 2. Every reader of the table tells only 0
// and 1 apart from the rest, so a slot shown and committed again draws as its
// stored number did.
int CheckValue(double value);

// A colour red + 256 green + 65536 blue for a stored number, kept to 0 .. 0xFFFFFF.
int ColourValue(double value);

// A double rounded to 32-bit floating point, as a Single holds it.
inline float RoundToSingle(double value) {
    return static_cast<float>(value);
}

// How many of the rows 1, 2, ... satisfy row <= count, kept to 0 .. limit.
// Loops "for i = 1 to count" over the table or the grid run this many times.
int RowLimit(double count, int limit);

} // namespace kurvix
