#include "cell_html.h"

#include <QList>

namespace kurvix {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The style with its four border sides named once, when they are all there,
// all the same, and no other border property is named; else the style.
QByteArray MergedBorders(const QByteArray& style) {
    static const QByteArray Sides[] = {"border-top", "border-bottom", "border-left",
                                       "border-right"};
    QList<QByteArray> kept;
    QByteArray border;
    int sidesFound = 0;
    qsizetype borderAt = -1;
    for (const QByteArray& declaration : style.split(';')) {
        const QByteArray text = declaration.trimmed();
        const qsizetype colon = text.indexOf(':');
        const QByteArray name = (colon < 0 ? text : text.left(colon)).trimmed().toLower();
        if (!name.startsWith("border")) {
            kept << declaration;
            continue;
        }
        int side = 0;
        while (side < 4 && name != Sides[side])
            ++side;
        const QByteArray value = text.mid(colon + 1).trimmed();
        if (side == 4 || colon < 0 || (sidesFound & (1 << side)) || (sidesFound && value != border))
            return style;
        border = value;
        sidesFound |= 1 << side;
        if (borderAt < 0) {
            borderAt = kept.size();
            kept << QByteArray();
        }
    }
    if (sidesFound != 15) return style;
    kept[borderAt] = (borderAt == 0 ? "border: " : " border: ") + border;
    return kept.join(';');
}

} // namespace

QByteArray WordTableHtml(const QByteArray& html) {
    const char* const bytes = html.constData();
    const qsizetype n = html.size();
    QByteArray out;
    out.reserve(n);
    qsizetype copied = 0; // bytes before this are in out
    const auto copyTo = [&](qsizetype end) {
        out.append(bytes + copied, end - copied);
        copied = end;
    };
    for (qsizetype tag = html.indexOf("<td", 0); tag >= 0; tag = html.indexOf("<td", copied)) {
        qsizetype at = tag + 3;
        copyTo(at);
        if (at >= n || !IsSpace(bytes[at])) continue;
        // The tag's attributes, each with the blanks before it.
        for (;;) {
            while (at < n && IsSpace(bytes[at]))
                ++at;
            if (at >= n || bytes[at] == '>' || bytes[at] == '/') break;
            qsizetype end = at;
            while (end < n && !IsSpace(bytes[end]) && bytes[end] != '=' && bytes[end] != '>')
                ++end;
            const QByteArray name = html.mid(at, end - at).toLower();
            qsizetype valueStart = -1, valueEnd = -1;
            if (end < n && bytes[end] == '=') {
                ++end;
                if (end < n && (bytes[end] == '"' || bytes[end] == '\'')) {
                    const qsizetype close = html.indexOf(bytes[end], end + 1);
                    if (close < 0) return html; // an unclosed value: nothing to improve on
                    valueStart = end + 1;
                    valueEnd = close;
                    end = close + 1;
                } else {
                    while (end < n && !IsSpace(bytes[end]) && bytes[end] != '>')
                        ++end;
                }
            }
            if (name == "sdval" || name == "sdnum") {
                copied = end;
            } else if (name == "style" && valueStart >= 0) {
                copyTo(valueStart);
                out += MergedBorders(html.mid(valueStart, valueEnd - valueStart));
                copied = valueEnd;
                copyTo(end);
            } else {
                copyTo(end);
            }
            at = end;
        }
    }
    copyTo(n);
    return out;
}

} // namespace kurvix
