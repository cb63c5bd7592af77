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

// One attribute of a tag: its name in lower case, where it ends, and where
// its quoted value lies (ValueStart < 0 for an unquoted value or none).
struct Attribute {
    QByteArray Name;
    qsizetype End = 0;
    qsizetype ValueStart = -1;
    qsizetype ValueEnd = -1;
};

qsizetype SkipSpaces(const QByteArray& html, qsizetype at) {
    while (at < html.size() && IsSpace(html[at]))
        ++at;
    return at;
}

// The end of a name or an unquoted value from at: the next blank or '>', or
// also '=' for a name.
qsizetype WordEnd(const QByteArray& html, qsizetype at, bool name) {
    while (at < html.size() && !IsSpace(html[at]) && html[at] != '>' && !(name && html[at] == '='))
        ++at;
    return at;
}

// The attribute that starts at `at`; false when its quoted value is never
// closed.
bool ReadAttribute(const QByteArray& html, qsizetype at, Attribute& attribute) {
    qsizetype end = WordEnd(html, at, true);
    attribute.Name = html.mid(at, end - at).toLower();
    if (end < html.size() && html[end] == '=') {
        ++end;
        if (end < html.size() && (html[end] == '"' || html[end] == '\'')) {
            const qsizetype close = html.indexOf(html[end], end + 1);
            if (close < 0) return false;
            attribute.ValueStart = end + 1;
            attribute.ValueEnd = close;
            end = close + 1;
        } else {
            end = WordEnd(html, end, false);
        }
    }
    attribute.End = end;
    return true;
}

// The HTML copied over piece by piece: up to a point, or past a span that is
// left out.
struct HtmlCopy {
    const QByteArray& Html;
    QByteArray Out;
    qsizetype Copied = 0; // bytes before this are in Out

    void CopyTo(qsizetype end) {
        Out.append(Html.constData() + Copied, end - Copied);
        Copied = end;
    }
    void SkipTo(qsizetype end) { Copied = end; }
};

// An attribute with the blanks before it: the value and number format left
// out, a style with its borders merged, any other as it is.
void CopyAttribute(HtmlCopy& copy, const Attribute& attribute) {
    if (attribute.Name == "sdval" || attribute.Name == "sdnum") {
        copy.SkipTo(attribute.End);
    } else if (attribute.Name == "style" && attribute.ValueStart >= 0) {
        copy.CopyTo(attribute.ValueStart);
        copy.Out += MergedBorders(
            copy.Html.mid(attribute.ValueStart, attribute.ValueEnd - attribute.ValueStart));
        copy.SkipTo(attribute.ValueEnd);
        copy.CopyTo(attribute.End);
    } else {
        copy.CopyTo(attribute.End);
    }
}

// The attributes of a cell tag from `at` up to its '>' or '/'; false at a
// quoted value that is never closed.
bool CopyCellAttributes(HtmlCopy& copy, qsizetype at) {
    const QByteArray& html = copy.Html;
    for (;;) {
        at = SkipSpaces(html, at);
        if (at >= html.size() || html[at] == '>' || html[at] == '/') return true;
        Attribute attribute;
        if (!ReadAttribute(html, at, attribute)) return false;
        CopyAttribute(copy, attribute);
        at = attribute.End;
    }
}

} // namespace

QByteArray WordTableHtml(const QByteArray& html) {
    HtmlCopy copy{html, {}};
    copy.Out.reserve(html.size());
    for (qsizetype tag = html.indexOf("<td", 0); tag >= 0; tag = html.indexOf("<td", copy.Copied)) {
        const qsizetype at = tag + 3;
        copy.CopyTo(at);
        // "<td" followed by a blank is a cell tag with attributes.
        if (at < html.size() && IsSpace(html[at]) && !CopyCellAttributes(copy, at))
            return html; // an unclosed value: nothing to improve on
    }
    copy.CopyTo(html.size());
    // A '<' in a text is written "&lt;": only a tag reads like this.
    copy.Out.replace("<font size=1>", "<font style=\"font-size: 8pt\">");
    return copy.Out;
}

} // namespace kurvix
