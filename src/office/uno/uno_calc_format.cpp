// The format members of the spreadsheet's ranges on LibreOffice Calc:
// - Columns.ColumnWidth: Width (1/100 mm) of each column: the characters times
//   the digit width of the default cell style's font, plus the cell padding of
//   five screen pixels (the digit of Liberation Sans, the default font, is
//   1139/2048 of its size: 5.56 pt at 10 pt);
// - HorizontalAlignment: HoriJustify;
// - Borders(n).Weight: the one line of TableBorder2 that n names;
// - autoformat: the "Default" table format, on the range's cells only.

#include "uno_calc.h"

#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>

namespace kurvix {
namespace {

using css::uno::Any;
using css::uno::UNO_QUERY_THROW;

// The digit advance of Liberation Sans (and of the fonts it stands for) in em.
constexpr double DigitEm = 1139.0 / 2048.0;
// The padding of a column beyond its characters: five pixels at 96 per inch.
constexpr double ColumnPaddingPoints = 5 * 72.0 / 96.0;

// Line widths in 1/100 mm: hairline, thin, medium and thick.
sal_Int16 BorderWidth(int weight) {
    switch (weight) {
    case 1:
        return 9;
    case 2:
        return 26;
    case -4138:
        return 53;
    case 4:
        return 79;
    }
    throw OfficeError(QString("no border weight %1").arg(weight));
}

// Which line of a TableBorder2 each border index sets, and its valid flag.
struct BorderSide {
    BorderIndex Index;
    css::table::BorderLine2 css::table::TableBorder2::*Line;
    sal_Bool css::table::TableBorder2::*Valid;
};

const BorderSide& SideOf(BorderIndex border) {
    using css::table::TableBorder2;
    static const BorderSide sides[] = {
        {BorderIndex::LeftEdge, &TableBorder2::LeftLine, &TableBorder2::IsLeftLineValid},
        {BorderIndex::TopEdge, &TableBorder2::TopLine, &TableBorder2::IsTopLineValid},
        {BorderIndex::BottomEdge, &TableBorder2::BottomLine, &TableBorder2::IsBottomLineValid},
        {BorderIndex::RightEdge, &TableBorder2::RightLine, &TableBorder2::IsRightLineValid},
        {BorderIndex::InsideVertical, &TableBorder2::VerticalLine,
         &TableBorder2::IsVerticalLineValid},
        {BorderIndex::InsideHorizontal, &TableBorder2::HorizontalLine,
         &TableBorder2::IsHorizontalLineValid}};
    for (const BorderSide& side : sides)
        if (side.Index == border) return side;
    throw OfficeError(QString("no border %1").arg(int(border)));
}

// The office's default table format, the first it lists. Its name is in the
// language of the office's windows ("Default", "Стандартный").
rtl::OUString DefaultFormatName(OfficeConnection& office) {
    const Reference<css::container::XIndexAccess> formats(
        office.Context()->getServiceManager()->createInstanceWithContext(
            "com.sun.star.sheet.TableAutoFormats", office.Context()),
        UNO_QUERY_THROW);
    if (formats->getCount() == 0) throw OfficeError("no table format");
    return Reference<css::container::XNamed>(formats->getByIndex(0), UNO_QUERY_THROW)->getName();
}

} // namespace

css::table::CellHoriJustify Justify(int alignment) {
    using namespace css::table;
    switch (alignment) {
    case 1:
        return CellHoriJustify_STANDARD;
    case 2:
    case -4131:
        return CellHoriJustify_LEFT;
    case 3:
    case 7:
    case -4108:
        return CellHoriJustify_CENTER;
    case 4:
    case -4152:
        return CellHoriJustify_RIGHT;
    case 5:
        return CellHoriJustify_REPEAT;
    case 6:
    case -4130:
        return CellHoriJustify_BLOCK;
    }
    throw OfficeError(QString("no horizontal alignment %1").arg(alignment));
}

css::table::TableBorder2 TableBorderOf(BorderIndex border, int weight) {
    css::table::BorderLine2 line;
    line.LineStyle = css::table::BorderLineStyle::SOLID;
    line.LineWidth = BorderWidth(weight);
    line.OuterLineWidth = line.LineWidth;
    css::table::TableBorder2 borders;
    const BorderSide& side = SideOf(border);
    borders.*side.Line = line;
    borders.*side.Valid = true;
    return borders;
}

float CalcDocument::DefaultHeight() {
    if (DefaultPoints > 0) return DefaultPoints;
    float height = 10;
    const auto families =
        Reference<css::style::XStyleFamiliesSupplier>(Model, UNO_QUERY_THROW)->getStyleFamilies();
    const Reference<css::container::XNameAccess> styles(families->getByName("CellStyles"),
                                                        UNO_QUERY_THROW);
    Reference<css::beans::XPropertySet>(styles->getByName("Default"), UNO_QUERY_THROW)
        ->getPropertyValue("CharHeight") >>= height;
    DefaultPoints = height;
    return DefaultPoints;
}

const CalcDocument::SheetParts& CalcDocument::Parts() {
    if (Kept.Cells.is()) return Kept;
    if (!Sheet.is()) throw OfficeError("the document is not reached");
    SheetParts parts;
    const Reference<css::table::XColumnRowRange> whole(Sheet, UNO_QUERY_THROW);
    parts.Columns = whole->getColumns()->getCount();
    parts.Rows = whole->getRows()->getCount();
    parts.Sheets = Reference<css::sheet::XSpreadsheetDocument>(Model, UNO_QUERY_THROW)->getSheets();
    parts.Indexed.set(parts.Sheets, UNO_QUERY_THROW);
    parts.Cells.set(Sheet, UNO_QUERY_THROW);
    Kept = std::move(parts);
    return Kept;
}

double CalcDocument::DigitWidth() {
    if (DigitPoints <= 0) DigitPoints = DefaultHeight() * DigitEm;
    return DigitPoints;
}

void SetColumnWidths(CalcDocument& document, const Reference<css::table::XCellRange>& range,
                     double characters) {
    const sal_Int32 width = PointsToHmm(characters * document.DigitWidth() + ColumnPaddingPoints);
    // The range's columns take the width together.
    Reference<css::beans::XPropertySet>(
        Reference<css::table::XColumnRowRange>(range, UNO_QUERY_THROW)->getColumns(),
        UNO_QUERY_THROW)
        ->setPropertyValue("Width", Any(width));
}

// The default table format on exactly the range's cells. The office's table
// format also formats the rows beside a range of one row and the columns
// beside a range of one column; whatever it changes around the range is put
// back from a copy on a scratch sheet. A row formatted on its own is one
// heading: it has no lines between its cells.
void AutoFormatRange(OfficeConnection& office, CalcDocument& document,
                     const Reference<css::table::XCellRange>& range) {
    const Reference<css::table::XAutoFormattable> format(range, UNO_QUERY_THROW);
    if (document.FormatName.isEmpty()) document.FormatName = DefaultFormatName(office);
    const rtl::OUString& name = document.FormatName;
    const auto at =
        Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)->getRangeAddress();
    if (at.StartRow < at.EndRow && at.StartColumn < at.EndColumn) return format->autoFormat(name);

    const CalcDocument::SheetParts& parts = document.Parts();
    css::table::CellRangeAddress frame = at;
    frame.StartColumn = std::max(0, at.StartColumn - 1);
    frame.StartRow = std::max(0, at.StartRow - 1);
    frame.EndColumn = std::min(parts.Columns - 1, at.EndColumn + 1);
    frame.EndRow = std::min(parts.Rows - 1, at.EndRow + 1);

    const auto& sheets = parts.Sheets;
    rtl::OUString scratchName = "KurvixScratch";
    for (int k = 2; sheets->hasByName(scratchName); ++k)
        scratchName = "KurvixScratch" + rtl::OUString::number(k);
    const sal_Int16 scratch = sal_Int16(parts.Indexed->getCount());
    sheets->insertNewByName(scratchName, scratch);
    const auto& cells = parts.Cells;
    cells->copyRange(css::table::CellAddress(scratch, 0, 0), frame);
    format->autoFormat(name);
    // The strips of the frame above, below, left and right of the range.
    const css::table::CellRangeAddress strips[] = {
        {at.Sheet, frame.StartColumn, frame.StartRow, frame.EndColumn, at.StartRow - 1},
        {at.Sheet, frame.StartColumn, at.EndRow + 1, frame.EndColumn, frame.EndRow},
        {at.Sheet, frame.StartColumn, at.StartRow, at.StartColumn - 1, at.EndRow},
        {at.Sheet, at.EndColumn + 1, at.StartRow, frame.EndColumn, at.EndRow}};
    for (const auto& strip : strips) {
        if (strip.EndColumn < strip.StartColumn || strip.EndRow < strip.StartRow) continue;
        const css::table::CellRangeAddress copy{
            scratch, strip.StartColumn - frame.StartColumn, strip.StartRow - frame.StartRow,
            strip.EndColumn - frame.StartColumn, strip.EndRow - frame.StartRow};
        cells->copyRange(css::table::CellAddress(at.Sheet, strip.StartColumn, strip.StartRow),
                         copy);
    }
    // A row with a row above it comes out of the format as a body row, not as
    // the heading a row on top gets: its look is taken from a copy formatted
    // in the scratch sheet's top row, right of the frame's copy.
    if (at.StartRow > 0) {
        const sal_Int32 column = frame.EndColumn - frame.StartColumn + 2;
        const css::table::CellRangeAddress top{scratch, column, 0,
                                               column + at.EndColumn - at.StartColumn, 0};
        cells->copyRange(css::table::CellAddress(scratch, column, 0), at);
        Reference<css::table::XAutoFormattable>(
            Reference<css::table::XCellRange>(parts.Indexed->getByIndex(scratch), UNO_QUERY_THROW)
                ->getCellRangeByPosition(top.StartColumn, 0, top.EndColumn, 0),
            UNO_QUERY_THROW)
            ->autoFormat(name);
        cells->copyRange(css::table::CellAddress(at.Sheet, at.StartColumn, at.StartRow), top);
    }
    sheets->removeByName(scratchName);
    if (at.StartRow == at.EndRow && at.StartColumn < at.EndColumn) {
        css::table::TableBorder2 none;
        none.IsVerticalLineValid = true;
        Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW)
            ->setPropertyValue("TableBorder2", Any(none));
    }
}

} // namespace kurvix
