#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kurvix {
namespace {

bool IsSkipped(QChar c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// A whole number in base 16 or 8 after "&H" / "&O".
double RadixNumber(QStringView text, qsizetype i, int radix) {
    double value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsSkipped(c)) continue;
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : radix == 16 && c.toLower() >= 'a' && c.toLower() <= 'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= radix) break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

double ValReading(QStringView text) {
    qsizetype i = 0;
    auto skip = [&] {
        while (i < text.size() && IsSkipped(text[i])) ++i;
    };
    skip();
    if (i < text.size() && text[i] == '&') {
        ++i;
        skip();
        if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) return RadixNumber(text, i + 1, 16);
        if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) return RadixNumber(text, i + 1, 8);
        return 0;
    }

    // Gather the numeric part as plain ASCII for from_chars, which reads in the
    // C locale whatever the user's locale is.
    std::string number;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    int digits = 0;
    int leadingDigits = 0; // significant digits before the point, for overflow
    for (;; ++i) {
        skip();
        if (i >= text.size()) break;
        const QChar c = text[i];
        if (IsDigit(c)) {
            if (number.empty() && c == '0' && !point) continue; // leading zeros
            number += char(c.unicode());
            ++digits;
            if (!point) ++leadingDigits;
        } else if (c == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        qsizetype j = i + 1;
        auto skipAt = [&] {
            while (j < text.size() && IsSkipped(text[j])) ++j;
        };
        skipAt();
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        for (;; ++j) {
            skipAt();
            if (j >= text.size() || !IsDigit(text[j])) break;
            if (exponent < 100000) exponent = exponent * 10 + (text[j].unicode() - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (digits == 0) return negative ? -0.0 : 0.0;

    number += 'e';
    number += std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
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

int CheckValue(double value) { return WholeNumber(value) != 0 ? 1 : 0; }

int ColourValue(double value) {
    return int(std::clamp<std::int64_t>(WholeNumber(value), 0, 0xFFFFFF));
}

int RowLimit(double count, int limit) {
    if (!(count >= 1)) return 0; // also NaN
    return count >= limit ? limit : int(std::floor(count));
}

} // namespace kurvix
