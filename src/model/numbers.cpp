#include "numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kurvix {
namespace {

bool IsBlank(char16_t c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters of a text read from the front. Blanks, tabs and line feeds are
// skipped wherever they stand: Advance passes over the current character and
// the blanks after it.
struct Reader {
    const char16_t* Next;
    const char16_t* const End;

    void SkipBlanks() {
        while (Next < End && IsBlank(*Next))
            ++Next;
    }
    void Advance() {
        ++Next;
        SkipBlanks();
    }
    bool At(char16_t a, char16_t b) const { return Next < End && (*Next == a || *Next == b); }
};

// The value of a character as a digit of the base (16 or 8), or -1.
int BasedDigit(char16_t c, bool hex) {
    const char16_t lower = c | 0x20; // lower case for letters
    const int d = IsDigit(c)                            ? c - '0'
                  : hex && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10
                                                        : -1;
    return d < (hex ? 16 : 8) ? d : -1;
}

// After "&": "H" and hexadecimal digits or "O" and octal digits, up to the
// first character that is no digit of the base. Any other letter gives 0.
double ReadBasedWhole(Reader& in) {
    const bool hex = in.At('H', 'h'), octal = in.At('O', 'o');
    if (!hex && !octal) return 0;
    double value = 0;
    for (in.Advance(); in.Next < in.End; in.Advance()) {
        const int d = BasedDigit(*in.Next, hex);
        if (d < 0) break;
        value = value * (hex ? 16 : 8) + d;
    }
    return value;
}

// An optional "+" or "-": true for "-".
bool ReadSign(Reader& in) {
    if (!in.At('+', '-')) return false;
    const bool negative = *in.Next == '-';
    in.Advance();
    return negative;
}

// Digits with at most one ".".
struct Mantissa {
    std::uint64_t Digits = 0; // the significant digits as a whole number, while exact
    int Significant = 0;      // digits from the first one that is not a zero
    int LeadingDigits = 0;    // of those, the ones before the point
    int FractionDigits = 0;   // all digits after the point, zeros included
};

Mantissa ReadMantissa(Reader& in) {
    Mantissa m;
    bool point = false;
    for (; in.Next < in.End; in.Advance()) {
        const char16_t c = *in.Next;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c)) break;
        if (point) ++m.FractionDigits;
        if (m.Significant == 0 && c == '0') continue; // leading zeros
        ++m.Significant;
        if (!point) ++m.LeadingDigits;
        if (m.Significant <= 19) m.Digits = m.Digits * 10 + (c - '0');
    }
    return m;
}

// An optional exponent: "E" or "e", a sign and digits; 0 without one. Beyond
// 100000 its digits no longer count: any such power is out of a double's range.
long long ReadExponent(Reader& in) {
    if (!in.At('E', 'e')) return 0;
    in.Advance();
    const bool negative = ReadSign(in);
    long long exponent = 0;
    for (; in.Next < in.End && IsDigit(*in.Next); in.Advance())
        if (exponent < 100000) exponent = exponent * 10 + (*in.Next - '0');
    return negative ? -exponent : exponent;
}

// The mantissa's characters again, from its first one, without their blanks,
// as plain ASCII for from_chars, which reads in the C locale whatever the
// user's locale is.
std::string MantissaText(const char16_t* from, const char16_t* end) {
    std::string text8;
    bool point = false;
    for (; from < end; ++from) {
        if (IsBlank(*from)) continue;
        if (*from == '.' && !point) {
            point = true;
        } else if (!IsDigit(*from)) {
            break;
        }
        text8 += char(*from);
    }
    return text8;
}

// The magnitude of a mantissa with at least one significant digit, times
// 10^exponent. Up to 15 digits and an exact power of ten take one correctly
// rounded operation, as from_chars would; longer numbers are read by
// from_chars from the text of the mantissa.
double DecimalValue(const Mantissa& m, long long exponent, const char16_t* mantissaStart,
                    const char16_t* end) {
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long long scale = exponent - m.FractionDigits;
    if (m.Significant <= 15 && scale >= -22 && scale <= 22) {
        const double digits = double(m.Digits);
        return scale >= 0 ? digits * Powers[scale] : digits / Powers[-scale];
    }
    const std::string text8 = MantissaText(mantissaStart, end) + 'e' + std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(text8.data(), text8.data() + text8.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the decimal magnitude.
        const long long magnitude = exponent + m.LeadingDigits;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

} // namespace

double ValReading(QStringView text) {
    // One pass over the characters; the first character that cannot continue
    // the number ends it.
    Reader in{text.utf16(), text.utf16() + text.size()};
    in.SkipBlanks();
    if (in.At('&', '&')) {
        in.Advance();
        return ReadBasedWhole(in);
    }
    const bool negative = ReadSign(in);
    const char16_t* const mantissaStart = in.Next;
    const Mantissa mantissa = ReadMantissa(in);
    const long long exponent = ReadExponent(in);
    const double value =
        mantissa.Significant == 0 ? 0.0 : DecimalValue(mantissa, exponent, mantissaStart, in.End);
    return negative ? -value : value;
}

std::int64_t WholeNumber(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value); // the default mode: halves to even
    if (rounded >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

int ByteValue(double value) {
    return int(std::clamp<std::int64_t>(WholeNumber(value), 0, 255));
}

int CheckValue(double value) {
    return value == 0 ? 0 : value == 1 ? 1 : 2;
}

int ColourValue(double value) {
    return int(std::clamp<std::int64_t>(WholeNumber(value), 0, 0xFFFFFF));
}

int RowLimit(double count, int limit) {
    if (!(count >= 1)) return 0; // also NaN
    return count >= limit ? limit : int(std::floor(count));
}

namespace {

bool IsSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// The significant digits of a magnitude, without trailing zeros (at least one),
// and the decimal exponent of the first.
struct SignificantDigits {
    char Digits[17];
    int Count = 0;
    int Exponent = 0;
};

// The digits of to_chars' scientific form, "d.ddde+dd" or "de-dd".
SignificantDigits DigitsOfScientific(const char* begin, const char* end) {
    SignificantDigits r;
    const char* const e = std::find(begin, end, 'e');
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, r.Exponent);
    for (const char* p = begin; p < e; ++p)
        if (*p != '.') r.Digits[r.Count++] = *p;
    while (r.Count > 1 && r.Digits[r.Count - 1] == '0')
        --r.Count;
    return r;
}

// The fewest digits that read back as the magnitude.
SignificantDigits ShortestDigits(double magnitude) {
    char buffer[32]; // d.dddddddddddddddde+ddd
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    return DigitsOfScientific(buffer, end);
}

// The magnitude rounded to 15 significant digits.
SignificantDigits FifteenDigits(double magnitude) {
    char buffer[32]; // d.dddddddddddddde+ddd
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14)
            .ptr;
    return DigitsOfScientific(buffer, end);
}

// The characters of a number's text, put one after another.
class NumberLayout {
public:
    void Put(char c) { Out[Size++] = char16_t(c); }
    // The digits in the one layout of the number texts: exponents from 15 up
    // and below -5 as "1.5E+20", the others as "0.00125", "1250" or "12.5".
    void PutNumber(const SignificantDigits& digits) {
        if (digits.Exponent >= 15 || digits.Exponent < -5)
            PutScientific(digits);
        else
            PutPlain(digits);
    }
    QString Text() const { return QString(reinterpret_cast<const QChar*>(Out), Size); }

private:
    // The digits from..to-1, with zeros past the last one.
    void PutDigits(const SignificantDigits& digits, int from, int to) {
        for (int i = from; i < to; ++i)
            Put(i < digits.Count ? digits.Digits[i] : '0');
    }
    // "1.5E+20", "1E-06": the exponent with at least two digits.
    void PutScientific(const SignificantDigits& digits) {
        Put(digits.Digits[0]);
        if (digits.Count > 1) Put('.');
        PutDigits(digits, 1, digits.Count);
        Put('E');
        Put(digits.Exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(digits.Exponent);
        if (magnitude < 10) Put('0');
        char power[8];
        const char* const powerEnd = std::to_chars(power, power + sizeof power, magnitude).ptr;
        for (const char* p = power; p < powerEnd; ++p)
            Put(*p);
    }
    // "0.00125" for a negative exponent, "1250" or "12.5" for another.
    void PutPlain(const SignificantDigits& digits) {
        if (digits.Exponent < 0) {
            Put('0');
            Put('.');
            for (int i = 1; i < -digits.Exponent; ++i)
                Put('0');
            PutDigits(digits, 0, digits.Count);
            return;
        }
        PutDigits(digits, 0, digits.Exponent + 1);
        if (digits.Count > digits.Exponent + 1) Put('.');
        PutDigits(digits, digits.Exponent + 1, digits.Count);
    }

    char16_t Out[40];
    int Size = 0;
};

} // namespace

QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && IsSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<DecimalShape> DecimalNumberShape(QStringView text) {
    text = TrimBlanks(text);
    DecimalShape shape;
    qsizetype i = 0;
    // The digits from i on; the mantissa's count towards the significant ones.
    const auto digits = [&](bool mantissa) {
        const qsizetype start = i;
        for (; i < text.size() && IsDigit(text[i].unicode()); ++i)
            if (mantissa && (shape.SignificantDigits > 0 || text[i] != u'0'))
                ++shape.SignificantDigits;
        return i - start;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype mantissa = digits(true);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        mantissa += digits(true);
    }
    if (mantissa == 0) return std::nullopt;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
        if (digits(false) == 0) return std::nullopt;
        shape.Exponent = true;
    }
    if (i != text.size()) return std::nullopt;
    return shape;
}

bool IsNumberText(QStringView text) {
    return DecimalNumberShape(text).has_value();
}

QString NumberText(double value) {
    if (std::isnan(value)) return QStringLiteral(" NaN");
    const bool negative = std::signbit(value) && value != 0;
    if (std::isinf(value)) return negative ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    if (value == 0) return QStringLiteral(" 0");
    NumberLayout layout;
    layout.Put(negative ? '-' : ' ');
    layout.PutNumber(ShortestDigits(std::fabs(value)));
    return layout.Text();
}

QString GeneralNumberText(double value) {
    if (!std::isfinite(value)) return NumberText(value).trimmed();
    if (value == 0) return QStringLiteral("0");
    NumberLayout layout;
    if (value < 0) layout.Put('-');
    layout.PutNumber(FifteenDigits(std::fabs(value)));
    return layout.Text();
}

QString WithDecimalSeparator(QString numberText, const QString& separator) {
    return numberText.replace(u'.', separator);
}

double RoundTo15Digits(double value) {
    if (value == 0 || !std::isfinite(value)) return value;
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

} // namespace kurvix
