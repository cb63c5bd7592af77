#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace kurvix {

// Writes the items of a curve file in Windows-1251: texts in double quotes,
// numbers bare, items of a line separated by commas, lines ended by CR LF.
// A text that could not be read back as written (one holding a double quote,
// or a character that Windows-1251 lacks) is not written; the writer then
// reports that it failed and the file must not be saved.
class ItemWriter {
public:
    void Text(QStringView text);
    void Number(qint64 value);
    void EndLine();
    // A line of one point: "X","F(X)".
    void PointLine(QStringView x, QStringView y);

    // True while every text so far was written as it stands.
    bool Ok() const { return AllWritten; }
    const QByteArray& Bytes() const { return Out; }

private:
    void Separate();

    QByteArray Out;
    bool AtLineStart = true;
    bool AllWritten = true;
};

// A text can be saved when it reads back exactly as written: no double quote
// and only characters of Windows-1251.
bool IsSavableText(QStringView text);

// The text with every character that a curve file cannot hold replaced by
// "?"; a surrogate pair, one character of the user's, becomes one "?".
QString SavableText(QString text);

// The text without the blanks (spaces, not tabs) at its ends.
QStringView TrimSpaces(QStringView text);

// A text that reaches the grid from outside (the spreadsheet's read-back, a
// paste): trimmed of blanks, its first comma turned into a point ("2,5" is
// 2.5), and made savable. The replacement is never part of a number, so the
// ValReading of the result equals that of the text before it.
QString ReadBackText(QString text);

// The characters of a typed text that may stay in the editor's name and unit
// boxes: savable characters that are not control characters. Whatever passes
// this filter can always be saved.
QString FilterTypedText(QStringView text);

struct Item {
    QString Text;
    bool Quoted = false;
};

// Reads the items of a curve file's bytes (Windows-1251) one after another,
// whatever their spread over lines, and decodes each item alone. CR LF, LF
// alone and CR alone all end a line. Blanks before an item are skipped. A
// quoted item is the text up to the next double quote; anything after it up to
// the next comma or line end is passed over. Any other item runs to the next
// comma or line end, trailing blanks dropped. The bytes must outlive the reader.
class ItemReader {
public:
    explicit ItemReader(QByteArrayView bytes) : Bytes(bytes) {}

    // The next item; nothing at the end of the text and for a quote that is
    // never closed.
    std::optional<Item> Next();

    // The next item taken as text, quoted or not; false where Next gives nothing.
    bool NextText(QString& text);

private:
    void SkipPastSeparator();

    QByteArrayView Bytes;
    qsizetype Pos = 0;
};

// The value of an unquoted number item (IsNumberText); nothing for a quoted item
// or another text.
std::optional<double> NumberItem(const Item& item);

// A point count: a whole number from 0 to MaxPoints. The empty text (or only
// blanks) is 0 when emptyIsZero holds; anything else gives nothing.
std::optional<int> CountText(QStringView text, bool emptyIsZero);

} // namespace kurvix
