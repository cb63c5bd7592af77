#include "source_date.h"

#include "numbers.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>

namespace kurvix {

QByteArray WithSourceDate(QByteArray pdf, QByteArrayView epoch) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    if (!digits.match(QString::fromLatin1(epoch)).hasMatch()) return pdf;
    const QDateTime when =
        QDateTime::fromSecsSinceEpoch(epoch.toByteArray().toLongLong(), QTimeZone::utc());
    if (when.date().year() > 9999) return pdf;
    // Qt writes the time of the run in UTC: "/CreationDate (D:YYYYMMDDHHmmSSZ)".
    constexpr QByteArrayView key = "/CreationDate (D:";
    constexpr qsizetype length = 14;
    const qsizetype at = pdf.indexOf(key);
    if (at < 0) return pdf;
    const qsizetype start = at + key.size();
    const QByteArrayView rest = QByteArrayView(pdf).sliced(start);
    if (rest.size() < length + 2 || !rest.sliced(length).startsWith("Z)") ||
        !std::all_of(rest.begin(), rest.begin() + length, [](char c) { return IsDigit(c); }))
        return pdf;
    pdf.replace(start, length, when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    return pdf;
}

QByteArray WithSourceDate(QByteArray pdf) {
    return WithSourceDate(std::move(pdf), qgetenv("SOURCE_DATE_EPOCH"));
}

} // namespace kurvix
