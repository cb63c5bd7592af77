/*
 * Turns texts and numbers into the comma-separated bytes of a curve file and back, and holds the
 * rule for which texts survive that trip. Writing appends to one buffer, while a flag tells
 * whether the next item needs a comma in front. A text that cannot be encoded clears a second
 * flag, which nothing sets again, so Ok() must be asked before the bytes are used. Reading moves
 * one position through bytes it does not own: an item is taken first, then its separator is
 * passed, so the position stands where the next item begins. The text helpers bring outside text
 * under the writer's rule beforehand.
 */
#include "items.h"

#include "cp1251.h"
#include "curve_table.h"
#include "numbers.h"

#include <cmath>

namespace kurvix {

void ItemWriter::Separate() {
    if (!AtLineStart) Out.append(',');
    AtLineStart = false;
}

void ItemWriter::Text(QStringView text) {
    Separate();
    // The bytes are written in place: the table's texts are many and short.
    const qsizetype start = Out.size();
    // One byte for each UTF-16 unit, as Windows-1251 has single-byte characters, plus the two
    // quotes: "abc" takes 5 bytes.
    Out.resize(start + text.size() + 2);
    char* const open = Out.data() + start;
    *open = '"';
    char* const close = EncodeCp1251(text, open + 1, [](char16_t c) { return c == u'"'; });
    if (!close) {
        // Takes back the room for the text but not the comma that Separate may have added, so the
        // buffer is no longer a well-formed line.
        Out.truncate(start);
        AllWritten = false;
        return;
    }
    *close = '"';
}

void ItemWriter::Number(qint64 value) {
    Separate();
    Out.append(QByteArray::number(value));
}

void ItemWriter::EndLine() {
    Out.append("\r\n");
    AtLineStart = true;
}

void ItemWriter::PointLine(QStringView x, QStringView y) {
    Text(x);
    Text(y);
    EndLine();
}

bool IsSavableText(QStringView text) {
    return !text.contains(u'"') && IsCp1251Text(text);
}

QString SavableText(QString text) {
    if (IsSavableText(text)) return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsSavableText(QStringView(&c, 1))) {
            kept.append(c);
            continue;
        }
        kept.append(u'?');
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    return kept;
}

QStringView TrimSpaces(QStringView text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.sliced(start, end - start);
}

QString ReadBackText(QString text) {
    // The view points into the text itself, so it is copied out before the text is overwritten.
    if (const QStringView kept = TrimSpaces(text); kept.size() < text.size())
        text = kept.toString();
    // Later commas stay: "1,234,5" becomes "1.234,5".
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) text[comma] = u'.';
    return SavableText(std::move(text));
}

// Drops what cannot stay, where SavableText would put a "?". Tabs and line ends go too, being
// control characters.
QString FilterTypedText(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c != u'"' && c.category() != QChar::Other_Control && Cp1251Byte(c.unicode()))
            kept.append(c);
    return kept;
}

namespace {

// The separators of the file are ASCII, and no byte of a Windows-1251
// character beyond ASCII equals one: the bytes are searched as they are.
bool IsBlankByte(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEndByte(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

void ItemReader::SkipPastSeparator() {
    while (Pos < Bytes.size() && Bytes[Pos] != ',' && !IsLineEndByte(Bytes[Pos]))
        ++Pos;
    if (Pos >= Bytes.size()) return;
    const char end = Bytes[Pos++];
    // CR LF counts as one line end; left behind, the LF would read as an extra empty item.
    if (end == '\r' && Pos < Bytes.size() && Bytes[Pos] == '\n') ++Pos;
}

std::optional<Item> ItemReader::Next() {
    while (Pos < Bytes.size() && IsBlankByte(Bytes[Pos]))
        ++Pos;
    // Nothing follows a separator that ends the bytes, so "a," gives one item, not two.
    if (Pos >= Bytes.size()) return std::nullopt;

    Item item;
    if (Bytes[Pos] == '"') {
        const qsizetype close = Bytes.indexOf('"', Pos + 1);
        // The position stays on the open quote, so further calls give nothing as well.
        if (close < 0) return std::nullopt;
        item.Text = DecodeCp1251(Bytes.sliced(Pos + 1, close - Pos - 1));
        item.Quoted = true;
        Pos = close + 1;
    } else {
        const qsizetype start = Pos;
        while (Pos < Bytes.size() && Bytes[Pos] != ',' && !IsLineEndByte(Bytes[Pos]))
            ++Pos;
        qsizetype end = Pos;
        while (end > start && IsBlankByte(Bytes[end - 1]))
            --end;
        item.Text = DecodeCp1251(Bytes.sliced(start, end - start));
    }
    SkipPastSeparator();
    return item;
}

bool ItemReader::NextText(QString& text) {
    auto item = Next();
    if (!item) return false;
    text = std::move(item->Text);
    return true;
}

std::optional<double> NumberItem(const Item& item) {
    if (item.Quoted || !IsNumberText(item.Text)) return std::nullopt;
    return ValReading(item.Text);
}

std::optional<int> CountText(QStringView text, bool emptyIsZero) {
    if (TrimBlanks(text).isEmpty()) return emptyIsZero ? std::optional<int>(0) : std::nullopt;
    if (!IsNumberText(text)) return std::nullopt;
    const double value = ValReading(text);
    // Written as a negation so that a NaN is refused too. The range is checked before the cast,
    // which keeps the cast within int; "2.5" fails the floor test.
    if (!(value >= 0 && value <= MaxPoints) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

} // namespace kurvix
