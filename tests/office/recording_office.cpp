#include "recording_office.h"

#include <QRegularExpression>

namespace kurvix::testing {
namespace {

QString Bool(bool value) {
    return value ? "true" : "false";
}
// Fifteen significant digits without padding: 12.0 becomes 12 and 0.1 stays 0.1, so expected texts
// can be typed as a person would write them.
QString Number(double value) {
    return QString::number(value, 'g', 15);
}

// Control characters written out so that a call's text stays on one line.
QString Escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// What each recording object holds: the recorder, its number and the inner
// object it forwards to, if any.
template <class InnerObject> class Recorded {
public:
    // The shared pointer keeps the recorder alive for as long as an object it made exists.
    Recorded(std::shared_ptr<RecordingOffice> office, int object,
             std::unique_ptr<InnerObject> inner)
        : Office(std::move(office)), Object(object), Inner(std::move(inner)) {}

protected:
    // Records a call, then forwards it to the inner object.
    template <class F> void Do(const QString& text, F&& forward, const CellTable& values = {}) {
        // Record throws for a call that is to fail, so such a call reaches neither BeforeCall nor
        // the inner object.
        const int index = Office->Record(Object, text, values);
        if (!Inner) return;
        if (Office->BeforeCall) Office->BeforeCall(index);
        forward(*Inner);
    }

    std::shared_ptr<RecordingOffice> Office;
    int Object;
    std::unique_ptr<InnerObject> Inner;
};

class RecordingRange : public SheetRange, Recorded<SheetRange> {
public:
    RecordingRange(std::shared_ptr<RecordingOffice> office, int object, QString address,
                   std::unique_ptr<SheetRange> inner)
        : Recorded(std::move(office), object, std::move(inner)), Address(std::move(address)) {}

    void PasteSpecial() override {
        // The clipboard text is read at the moment of the paste, so the record tells which content
        // was pasted, not just that a paste took place.
        Do(Member("PasteSpecial") + " [" + Office->ClipboardText() + "]",
           [](SheetRange& r) { r.PasteSpecial(); });
    }
    void SetValue(const CellTable& values) override {
        // The cells are kept after Do returns, so a refused call changes none of them. They are
        // kept with an inner object too.
        Do(
            Member("value = table"), [&](SheetRange& r) { r.SetValue(values); }, values);
        CellBlock block;
        // Without an inner object, Range has already turned such addresses away. With one, an
        // address of another form is forwarded and leaves no cells here.
        if (!ParseCellBlock(Address, block)) return;
        for (int row = block.Top; row <= block.Bottom; ++row)
            for (int column = block.LeftColumn; column <= block.RightColumn; ++column) {
                const int i = row - block.Top, j = column - block.LeftColumn;
                // The address decides the size. A table of 2 rows set on A1:B3 clears row 3,
                // because SetCell erases on an invalid value; rows or columns beyond the block are
                // dropped.
                const bool inside = i < values.Rows() && j < values.Columns();
                Office->SetCell(Object, row, column, inside ? values(i, j) : QVariant());
            }
    }
    CellTable Value() override {
        CellTable result;
        Do(Member("value"), [&](SheetRange& r) { result = r.Value(); });
        // The read is recorded in both cases, but with an inner object its answer counts and the
        // kept cells are not consulted.
        if (Inner) return result;
        CellBlock block;
        // The result needs no check here: without an inner object, Range makes no range for an
        // address that does not parse.
        ParseCellBlock(Address, block);
        // Both ends belong to the block: A34:B35 gives 35 - 34 + 1 = 2 rows and 1 - 0 + 1 = 2
        // columns. Cells that were not set stay invalid QVariants.
        result = CellTable(block.Bottom - block.Top + 1, block.RightColumn - block.LeftColumn + 1);
        for (int i = 0; i < result.Rows(); ++i)
            for (int j = 0; j < result.Columns(); ++j)
                result(i, j) = Office->Cell(Object, block.Top + i, block.LeftColumn + j);
        return result;
    }
    void SetColumnWidth(double characters) override {
        Do(Member("Columns.ColumnWidth = " + Number(characters)),
           [&](SheetRange& r) { r.SetColumnWidth(characters); });
    }
    void SetFontSize(double points) override {
        Do(Member("Font.Size = " + Number(points)), [&](SheetRange& r) { r.SetFontSize(points); });
    }
    void SetHorizontalAlignment(int alignment) override {
        Do(Member("HorizontalAlignment = " + QString::number(alignment)),
           [&](SheetRange& r) { r.SetHorizontalAlignment(alignment); });
    }
    void SetBorderWeight(BorderIndex border, int weight) override {
        Do(Member(QString("Borders(%1).Weight = %2").arg(int(border)).arg(weight)),
           [&](SheetRange& r) { r.SetBorderWeight(border, weight); });
    }
    void AutoFormat() override {
        Do(Member("autoformat"), [](SheetRange& r) { r.AutoFormat(); });
    }
    void Copy() override {
        Do(Member("Copy"), [](SheetRange& r) { r.Copy(); });
        // Set after Do, so a copy that fails leaves the earlier clipboard text in place.
        Office->SetClipboardText("cells " + Address);
    }

private:
    // The address comes first in the text, so TextsStartingWith can pick out the calls on one
    // block.
    QString Member(const QString& rest) const { return "range(" + Address + ")." + rest; }

    QString Address;
};

class RecordingSpreadsheet : public Spreadsheet, Recorded<Spreadsheet> {
public:
    using Recorded::Recorded;

    void SetVisible(bool visible) override {
        Do("Application.Visible = " + Bool(visible),
           [&](Spreadsheet& s) { s.SetVisible(visible); });
    }
    void SetScreenUpdating(bool updating) override {
        Do("Application.screenupdating = " + Bool(updating),
           [&](Spreadsheet& s) { s.SetScreenUpdating(updating); });
    }
    std::unique_ptr<SheetRange> Range(const QString& address) override {
        CellBlock block;
        // The address is checked before any call on the range is recorded, and making a range is
        // itself not recorded. With an inner workbook the decision is left to that workbook.
        if (!Inner && !ParseCellBlock(address, block))
            throw OfficeError("bad cell address " + address);
        return std::make_unique<RecordingRange>(Office, Object, address,
                                                Inner ? Inner->Range(address) : nullptr);
    }
    // Not automation members: forwarded only.
    void WatchUserChanges() override {
        if (Inner) Inner->WatchUserChanges();
    }
    bool ChangedByUser() const override { return Inner && Inner->ChangedByUser(); }
    // Recorded as the range's own read; forwarded as the inner object's one call.
    CellTable RangeValue(const QString& address) override {
        // The range made here records the read itself; recording it in this method as well would
        // list it twice.
        if (!Inner) return Range(address)->Value();
        CellTable result;
        // No recording range is made on this path, so the text is built to equal the one
        // RecordingRange::Value writes.
        Do("range(" + address + ").value", [&](Spreadsheet& s) { result = s.RangeValue(address); });
        return result;
    }
};

class RecordingWordProcessor : public WordProcessor, Recorded<WordProcessor> {
public:
    using Recorded::Recorded;

    void SetVisible(bool visible) override {
        Do("Application.Visible = " + Bool(visible),
           [&](WordProcessor& w) { w.SetVisible(visible); });
    }
    void AddDocument() override {
        Do("Documents.Add", [&](WordProcessor& w) { w.AddDocument(); });
    }
    void SetMargin(PageMargin margin, double points) override {
        // Indexed by the value of PageMargin, so the names must stand in the order of that enum.
        // The tests compare these spellings exactly, the small r of rightMargin included.
        static constexpr const char* Names[] = {"LeftMargin", "rightMargin", "TopMargin"};
        Do(QString("ActiveDocument.PageSetup.") + Names[int(margin)] + " = " + Number(points),
           [&](WordProcessor& w) { w.SetMargin(margin, points); });
    }
    void InsertAfter(const QString& text) override {
        // Escaping is for the record alone; the inner object gets the text with its real control
        // characters.
        Do("ActiveDocument.Content.InsertAfter(" + Escaped(text) + ")",
           [&](WordProcessor& w) { w.InsertAfter(text); });
    }
    void Paste(int start, int end) override {
        // The clipboard text is filled in last, so a percent sign followed by a digit inside it
        // cannot be taken for a place marker.
        Do(QString("ActiveDocument.range(%1, %2).Paste [%3]")
               .arg(start)
               .arg(end)
               .arg(Office->ClipboardText()),
           [&](WordProcessor& w) { w.Paste(start, end); });
    }
};

// A recording object for a new object of the office, and the inner suite's
// object it forwards to when there is an inner suite.
template <class Recording, class Made, class F>
std::unique_ptr<Made> MakeRecorded(RecordingOffice& office, int object, int index,
                                   F&& createInner) {
    // Stays null without an inner suite, which is how the recording object knows that it has to
    // answer by itself.
    std::unique_ptr<Made> inner;
    if (office.Inner()) {
        // The creation was recorded by the caller, which passes its index on, so a test can step
        // in before a real office object is made.
        if (office.BeforeCall) office.BeforeCall(index);
        inner = createInner(*office.Inner());
    }
    // shared_from_this needs a recorder that is already owned by a shared_ptr; one on the stack
    // would throw here.
    return std::make_unique<Recording>(office.shared_from_this(), object, std::move(inner));
}

} // namespace

bool ParseCellBlock(const QString& address, CellBlock& block) {
    // A row starts with 1 to 9, which rules out row 0, and has at most seven digits, so toInt
    // cannot overflow an int.
    static const QRegularExpression pattern(
        "^([A-Z])([1-9][0-9]{0,6})(?::([A-Z])([1-9][0-9]{0,6}))?$");
    const auto match = pattern.match(address);
    if (!match.hasMatch()) return false;
    // Columns count from 0 and rows from 1: C34:D36 gives left column 2, top 34, right column 3
    // and bottom 36. A single cell uses its start as its end.
    block.LeftColumn = match.captured(1).at(0).unicode() - 'A';
    block.Top = match.captured(2).toInt();
    block.RightColumn =
        match.hasCaptured(3) ? match.captured(3).at(0).unicode() - 'A' : block.LeftColumn;
    block.Bottom = match.hasCaptured(4) ? match.captured(4).toInt() : block.Top;
    // A reversed block such as B2:A1 matches the pattern but is refused here, with the fields
    // already written; a text that does not match leaves them untouched.
    return block.Top <= block.Bottom && block.LeftColumn <= block.RightColumn;
}

RecordingOffice::RecordingOffice(std::shared_ptr<OfficeSuite> inner)
    : InnerSuite(std::move(inner)) {}

int RecordingOffice::Record(int object, const QString& text, const CellTable& values) {
    // Stored before the failure test, so the refused call is the last entry in Calls and a test
    // can see where the work ended.
    Calls.push_back({object, text, values});
    const int index = int(Calls.size()) - 1;
    if (FailFrom >= 0 && index >= FailFrom) throw OfficeError("refused: " + text);
    return index;
}

std::unique_ptr<Spreadsheet> RecordingOffice::CreateSpreadsheet() {
    // The number is taken before the creation can fail, so a refused creation uses one up.
    // Workbooks and word processors share the count.
    const int object = ++ObjectCount;
    const int index = Record(object, "CreateObject(excel.sheet)");
    return MakeRecorded<RecordingSpreadsheet, Spreadsheet>(
        *this, object, index, [](OfficeSuite& inner) { return inner.CreateSpreadsheet(); });
}

std::unique_ptr<WordProcessor> RecordingOffice::CreateWordProcessor() {
    const int object = ++ObjectCount;
    const int index = Record(object, "CreateObject(word.application.8)");
    return MakeRecorded<RecordingWordProcessor, WordProcessor>(
        *this, object, index, [](OfficeSuite& inner) { return inner.CreateWordProcessor(); });
}

void RecordingOffice::SetClipboardPicture(const QImage& picture, int width, int height) {
    // The text takes the width and height passed in, not the picture's own size, and is set before
    // Record, so it changes even when the call is refused.
    Clipboard = QString("picture %1x%2").arg(width).arg(height);
    Record(0, "clipboard = " + Clipboard);
    if (InnerSuite) InnerSuite->SetClipboardPicture(picture, width, height);
}

QStringList RecordingOffice::Texts(int object) const {
    QStringList texts;
    for (const RecordedCall& call : Calls)
        if (object < 0 || call.Object == object) texts << call.Text;
    return texts;
}

QStringList RecordingOffice::TextsStartingWith(const QString& prefix) const {
    QStringList texts;
    for (const RecordedCall& call : Calls)
        if (call.Text.startsWith(prefix)) texts << call.Text;
    return texts;
}

QVariant RecordingOffice::Cell(int object, int row, int column) const {
    const auto it = Cells.find({object, {row, column}});
    return it == Cells.end() ? QVariant() : it->second;
}

void RecordingOffice::SetCell(int object, int row, int column, const QVariant& value) {
    // Empty cells have no entry at all, so a cleared cell and one that was not set both read back
    // as an invalid QVariant.
    if (value.isValid())
        Cells[{object, {row, column}}] = value;
    else
        Cells.erase({object, {row, column}});
}

} // namespace kurvix::testing
