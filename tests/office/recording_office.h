#pragma once

// An office suite for tests that keeps every call with its object, address and
// values. On its own it acts as a small spreadsheet (value sets are kept per
// workbook and read back); given an inner suite it forwards every call to it,
// so that a test can watch, and interrupt, an export to a real office.

#include "office.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kurvix::testing {

struct RecordedCall {
    // The object called: 1, 2, ... in the order of creation; 0 for the suite.
    int Object = 0;
    // The call as the automation member reads: "CreateObject(excel.sheet)",
    // "Application.Visible = true", "range(A34:B35).Borders(12).Weight = 2",
    // "range(A3).PasteSpecial [picture 794x516]", "ActiveDocument.range(2, 2).Paste
    // [cells A1:F22]", "ActiveDocument.Content.InsertAfter(\r\n )".
    QString Text;
    // The table of a value set.
    CellTable Values;
};

// A cell address "A1" or block "A1:B2" as 1-based rows and 0-based columns.
struct CellBlock {
    int Top = 0;
    int LeftColumn = 0;
    int Bottom = 0;
    int RightColumn = 0;
};
// False for anything but one or two cells of letters A..Z then a row from 1.
bool ParseCellBlock(const QString& address, CellBlock& block);

class RecordingOffice : public OfficeSuite, public std::enable_shared_from_this<RecordingOffice> {
public:
    explicit RecordingOffice(std::shared_ptr<OfficeSuite> inner = nullptr);

    std::unique_ptr<Spreadsheet> CreateSpreadsheet() override;
    std::unique_ptr<WordProcessor> CreateWordProcessor() override;
    void SetClipboardPicture(const QImage& picture, int width, int height) override;

    std::vector<RecordedCall> Calls;
    // The call with this index in Calls, and every call after it, fails with
    // OfficeError after being recorded; -1: none fails.
    int FailFrom = -1;
    // Runs with a call's index before the call is forwarded to the inner suite.
    std::function<void(int)> BeforeCall;

    // The texts of the calls of one object, or of all objects and the suite.
    QStringList Texts(int object = -1) const;
    // The texts of the calls whose text starts with prefix, in order.
    QStringList TextsStartingWith(const QString& prefix) const;
    // A cell of a fake workbook (row from 1, column from 0): what value sets left.
    QVariant Cell(int object, int row, int column) const;
    void SetCell(int object, int row, int column, const QVariant& value);

    // Records a call; throws OfficeError when it is to fail. Used by the
    // recording objects.
    int Record(int object, const QString& text, const CellTable& values = {});
    const std::shared_ptr<OfficeSuite>& Inner() const { return InnerSuite; }
    QString ClipboardText() const { return Clipboard; }
    void SetClipboardText(const QString& text) { Clipboard = text; }

private:
    std::shared_ptr<OfficeSuite> InnerSuite;
    int ObjectCount = 0;
    QString Clipboard;
    std::map<std::pair<int, std::pair<int, int>>, QVariant> Cells;
};

} // namespace kurvix::testing
