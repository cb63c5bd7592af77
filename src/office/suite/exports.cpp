#include "exports.h"

#include "numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace kurvix {
namespace {

// Rows of the sheet where the spreadsheet export puts the curve names.
constexpr int SheetHeaderRow = 34;
// Curves per band of the word-processor export's sheet.
constexpr int BandCurves = 5;

// Where one curve block goes and which of the optional steps it runs.
struct BlockPlace {
    QString Left;
    QString Right;
    int Header = 1;
    bool WidePass = false;  // column width 12 before the narrow step
    bool NarrowStep = true; // column width 9 and font size 8 on the point rows
};

QString CellAddress(const QString& column, int row) {
    return column + QString::number(row);
}

// The rows of points of an included curve. A damaged count is kept to
// 0 .. MaxPoints whole rows, so that the block's addresses always name real
// rows and the table is never read outside its point rows.
int BlockPointRows(const CurveTable& table, int slot) {
    return SlotPointRows(table, slot);
}

// Sends one curve's name, units and points to rows place.Header .. Header + 1 + n
// of columns place.Left and place.Right, in this order: the header's values,
// width, table format and alignment; the points' values, widths and font; the
// inside vertical line, then the outline's borders.
void SendCurveBlock(Spreadsheet& sheet, const CurveTable& table, int slot,
                    const BlockPlace& place) {
    const int n = BlockPointRows(table, slot);
    const int h = place.Header;
    const int last = h + 1 + n;
    const auto block = [&](int top, int bottom) {
        return sheet.Range(BlockAddress(place.Left, top, place.Right, bottom));
    };

    CellTable header(2, 2);
    header(0, 0) = table(slot, ColX, RowName);
    header(0, 1) = QString();
    header(1, 0) = table(slot, ColX, RowXUnits);
    header(1, 1) = table(slot, ColX, RowYUnits);
    block(h, h + 1)->SetValue(header);
    if (place.WidePass) block(h, h + 1)->SetColumnWidth(12);
    block(h, h)->AutoFormat();
    block(h + 1, h + 1)->SetHorizontalAlignment(AlignmentCentre);

    // A curve whose count rounds down to no rows has no point block.
    if (n > 0) {
        CellTable points(n, 2);
        for (int j = 1; j <= n; ++j) {
            points(j - 1, 0) = ValReading(table(slot, ColX, j));
            points(j - 1, 1) = ValReading(table(slot, ColY, j));
        }
        block(h + 2, last)->SetValue(points);
        if (place.WidePass) block(h + 2, last)->SetColumnWidth(12);
        if (place.NarrowStep) {
            block(h + 2, last)->SetColumnWidth(9);
            block(h + 2, last)->SetFontSize(8);
        }
    }

    block(h + 1, last)->SetBorderWeight(BorderIndex::InsideVertical, BorderWeightThin);
    const auto outline = block(h, last);
    for (BorderIndex border : {BorderIndex::InsideHorizontal, BorderIndex::BottomEdge,
                               BorderIndex::RightEdge, BorderIndex::TopEdge, BorderIndex::LeftEdge})
        outline->SetBorderWeight(border, BorderWeightThin);
}

std::unique_ptr<Spreadsheet> CreateSpreadsheet(OfficeObjects& office) {
    if (!office.Suite) throw OfficeError("no office suite");
    return office.Suite->CreateSpreadsheet();
}

// The spreadsheet phase of the word-processor export, up to the copy of the
// whole table; ExportSheet holds the shown spreadsheet meanwhile.
void BuildBandedSheet(const CurveTable& table, OfficeObjects& office) {
    office.ExportSheet = CreateSpreadsheet(office);
    Spreadsheet& sheet = *office.ExportSheet;
    sheet.SetVisible(true);
    sheet.SetScreenUpdating(false);

    int pairIndex = 0;
    float topBandRows = 0;
    float bottomBandRows = 0;
    for (int s = 1; s <= CurveCount; ++s) {
        if (!IsIncluded(table, s)) continue;
        const float n = float(BlockPointRows(table, s));
        if (n > topBandRows && pairIndex < BandCurves) topBandRows = n;
        if (n > bottomBandRows && pairIndex >= BandCurves) bottomBandRows = n;
        const int column = pairIndex < BandCurves ? pairIndex : pairIndex - BandCurves;
        BlockPlace place{ColumnLetter(2 * column), ColumnLetter(2 * column + 1), 1, false, true};
        if (pairIndex >= BandCurves) place.Header = int(topBandRows) + 3;
        SendCurveBlock(sheet, table, s, place);
        ++pairIndex;
    }

    const int m = pairIndex;
    const int lastRow =
        m > BandCurves ? int(topBandRows + bottomBandRows) + 4 : int(topBandRows) + 2;
    const QString lastColumn = ColumnLetter(2 * std::min(m, BandCurves) - 1);
    sheet.Range("A1:" + CellAddress(lastColumn, lastRow))->Copy();
    sheet.SetScreenUpdating(true);
    sheet.SetVisible(false);
    office.ExportSheet.reset();
}

} // namespace

QString ColumnLetter(int column) {
    return QString(QChar(char16_t(65 + column)));
}

QString BlockAddress(const QString& left, int top, const QString& right, int bottom) {
    return CellAddress(left, top) + ":" + CellAddress(right, bottom);
}

void PutGraphOnClipboard(const GraphPicture& picture, OfficeSuite* suite) {
    if (suite) suite->SetClipboardPicture(picture.Image, picture.Width, picture.Height);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    clipboard->setImage(picture.Image);
}

void ExportToSpreadsheet(const CurveTable& table, const GraphPicture& picture,
                         OfficeObjects& office) {
    PutGraphOnClipboard(picture, office.Suite.get());
    office.ExportSheet = CreateSpreadsheet(office);
    Spreadsheet& sheet = *office.ExportSheet;
    sheet.SetVisible(true);
    sheet.SetScreenUpdating(false);
    sheet.Range("A3")->PasteSpecial();
    int pairIndex = 0;
    for (int s = 1; s <= CurveCount; ++s) {
        if (!IsIncluded(table, s)) continue;
        const BlockPlace place{ColumnLetter(2 * pairIndex), ColumnLetter(2 * pairIndex + 1),
                               SheetHeaderRow, true, CurveCount > 5};
        SendCurveBlock(sheet, table, s, place);
        ++pairIndex;
    }
    sheet.SetScreenUpdating(true);
    sheet.WatchUserChanges();
}

void ExportToWordProcessor(const CurveTable& table, const GraphPicture& picture,
                           OfficeObjects& office) {
    BuildBandedSheet(table, office);
    if (!office.Suite) throw OfficeError("no office suite");
    office.WordApp = office.Suite->CreateWordProcessor();
    WordProcessor& word = *office.WordApp;
    word.SetVisible(true);
    word.AddDocument();
    word.SetMargin(PageMargin::Left, 30);
    word.SetMargin(PageMargin::Right, 15);
    word.SetMargin(PageMargin::Top, 30);
    word.InsertAfter("\r\n ");
    word.Paste(2, 2);
    PutGraphOnClipboard(picture, office.Suite.get());
    word.Paste(0, 0);
}

void ReleaseExportSheet(OfficeObjects& office) {
    if (!office.ExportSheet) return;
    // The user's work stays in front of them.
    if (office.ExportSheet->ChangedByUser()) {
        office.ExportSheet.reset();
        return;
    }
    try {
        office.ExportSheet->SetVisible(false);
        office.ExportSheet.reset();
    } catch (const OfficeError&) {
    }
}

} // namespace kurvix
