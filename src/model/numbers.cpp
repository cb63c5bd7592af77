#include "numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kurvix {
namespace {



} // namespace

double ValReading(QStringView text) {
    // One pass over the characters; blanks, tabs and line feeds are skipped
    // wherever they stand, and the first other character ends the number.
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    auto skip = [&] {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n')) ++p;
    };
    auto digit = [&] { return p < end && *p >= '0' && *p <= '9'; };

    skip();
    if (p < end && *p == '&') {
        ++p;
        skip();
        const bool hex = p < end && (*p == 'H' || *p == 'h'), octal = p < end && (*p == 'O' || *p == 'o');
        if (!hex && !octal) return 0;
        double value = 0;
        for (++p, skip(); p < end; ++p, skip()) {
            const char16_t c = *p | 0x20; // lower case for letters
            const int d = *p >= '0' && *p <= '9' ? *p - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0 || d >= (hex ? 16 : 8)) break;
            value = value * (hex ? 16 : 8) + d;
        }
        return value;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p++ == '-';
        skip();
    }

    const char16_t* const mantissaStart = p;
    std::uint64_t mantissa = 0; // the significant digits as a whole number, while exact
    int significant = 0, leadingDigits = 0, fractionDigits = 0;
    bool point = false;
    for (; p < end; ++p, skip()) {
        const char16_t c = *p;
        if (c >= '0' && c <= '9') {
            if (point) ++fractionDigits;
            if (significant == 0 && c == '0') continue; // leading zeros
            ++significant;
            if (!point) ++leadingDigits;
            if (significant <= 19) mantissa = mantissa * 10 + (c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        skip();
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negativeExponent = *p++ == '-';
            skip();
        }
        for (; digit(); ++p, skip())
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    if (significant == 0) return negative ? -0.0 : 0.0;

    // The value is the digits times 10^scale. Up to 15 digits and an exact power
    // of ten take one correctly rounded operation, as from_chars would.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long long scale = exponent - fractionDigits;
    if (significant <= 15 && scale >= -22 && scale <= 22) {
        const double m = double(mantissa);
        const double value = scale >= 0 ? m * Powers[scale] : m / Powers[-scale];
        return negative ? -value : value;
    }
    // The long number again as plain ASCII for from_chars, which reads in the C
    // locale whatever the user's locale is.
    std::string text8;
    for (const char16_t* q = mantissaStart; q < end; ++q) {
        if (*q == ' ' || *q == '\t' || *q == '\n') continue;
        if (!(*q >= '0' && *q <= '9') && !(*q == '.' && text8.find('.') == std::string::npos)) break;
        text8 += char(*q);
    }
    text8 += 'e';
    text8 += std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(text8.data(), text8.data() + text8.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the decimal magnitude.
        const long long magnitude = exponent + leadingDigits;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

QString NumberText(double value) {
    const QString sign = std::signbit(value) && value != 0 ? QStringLiteral("-") : QStringLiteral(" ");
    if (std::isnan(value)) return QStringLiteral(" NaN");
    if (std::isinf(value)) return sign + QStringLiteral("Inf");
    if (value == 0) return QStringLiteral(" 0");

    // Shortest round-trip digits and decimal exponent, then laid out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(text.substr(e + 1));

    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out = "0." + std::string(-exponent - 1, '0') + digits;
    } else if (int(digits.size()) <= exponent + 1) {
        out = digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return sign + QString::fromLatin1(out);
}

std::int64_t WholeNumber(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value); // the default mode: halves to even
    if (rounded >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (rounded <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

int ByteValue(double value) { return int(std::clamp<std::int64_t>(WholeNumber(value), 0, 255)); }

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

QString GeneralNumberText(double value) {
    if (!std::isfinite(value)) return NumberText(value).trimmed();
    if (value == 0) return QStringLiteral("0");
    char buffer[32]; // d.dddddddddddddde+dd
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, 14)
                                .ptr;
    const char* const e = std::find(static_cast<const char*>(buffer), end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    char digits[16];
    int n = 0;
    digits[n++] = buffer[0];
    for (const char* p = buffer + 2; p < e; ++p)
        digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0')
        --n;

    char16_t out[40];
    int k = 0;
    const auto put = [&](char c) { out[k++] = char16_t(c); };
    const auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            put(i < n ? digits[i] : '0');
    };
    if (value < 0) put('-');
    if (exponent >= 15 || exponent < -5) {
        put(digits[0]);
        if (n > 1) put('.');
        putDigits(1, n);
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) put('0');
        char power[8];
        const char* const powerEnd = std::to_chars(power, power + sizeof power, magnitude).ptr;
        for (const char* p = power; p < powerEnd; ++p)
            put(*p);
    } else if (exponent < 0) {
        put('0');
        put('.');
        for (int i = 1; i < -exponent; ++i)
            put('0');
        putDigits(0, n);
    } else {
        putDigits(0, exponent + 1);
        if (n > exponent + 1) put('.');
        putDigits(exponent + 1, n);
    }
    return QString(reinterpret_cast<const QChar*>(out), k);
}

} // namespace kurvix
