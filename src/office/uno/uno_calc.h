#pragma once

// What the spreadsheet's cell calls (uno_calc.cpp) and its format calls
// (uno_calc_format.cpp) share: the workbook, and the format steps the range
// members run. Private to the UNO code.

#include "uno_objects.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCellRange.hpp>

namespace kurvix {

// What the calls of one workbook share. Touched on the office thread only,
// but for UserChanged.
struct CalcDocument : KeptDocument {
    Reference<css::frame::XModel> Model;
    Reference<css::sheet::XSpreadsheet> Sheet;
    double DigitPoints = 0; // read from the default cell style on first use
    rtl::OUString Uid;
    rtl::OUString SheetName;
    // Whether the user changed the workbook since WatchUserChanges, from any
    // thread; null until then.
    std::shared_ptr<std::atomic<bool>> UserChanged;
    Reference<css::uno::XInterface> ChangeListener;

    // The workbook and its sheet again after a reconnect. A change made while
    // the connection was cut cannot be seen: it is taken as the user's.
    void LetGo() override;
    void FindAgain(const DocumentsByUid& documents) override;

    // The range of the active sheet that the address names ("A3", "A34:B35").
    Reference<css::table::XCellRange> CellRange(const QString& address) const {
        if (!Sheet.is()) throw OfficeError("the document is not reached");
        const auto range = Sheet->getCellRangeByName(ToOUString(address));
        if (!range.is()) throw OfficeError("no range " + address);
        return range;
    }

    Reference<css::frame::XController> Controller() const {
        if (!Model.is()) throw OfficeError("the document is not reached");
        const auto controller = Model->getCurrentController();
        if (!controller.is()) throw OfficeError("the document is closed");
        return controller;
    }

    // The digit width of the default cell style's font, in points.
    double DigitWidth();
    // The character height of the default cell style, in points.
    float DefaultHeight();
    float DefaultPoints = 0;
    rtl::OUString FormatName; // of the default table format, on first use
    int Connections = 0;      // the connections it was let go from

    // What the table formats of the sheet use, looked up on first use.
    struct SheetParts {
        int Columns = 0; // of the sheet
        int Rows = 0;
        Reference<css::sheet::XSpreadsheets> Sheets;
        Reference<css::container::XIndexAccess> Indexed; // the same sheets
        Reference<css::sheet::XCellRangeMovement> Cells; // of the sheet
    };
    const SheetParts& Parts();

private:
    SheetParts Kept;
};

// The office's alignment for the spreadsheet's HorizontalAlignment value;
// throws OfficeError for a value that names none.
css::table::CellHoriJustify Justify(int alignment);

// A table border with only the line that border names: solid, of the weight's
// width. Throws OfficeError for an unknown border or weight.
css::table::TableBorder2 TableBorderOf(BorderIndex border, int weight);

// The width of every column of the range: the characters times the digit
// width, plus the cell padding.
void SetColumnWidths(CalcDocument& document, const Reference<css::table::XCellRange>& range,
                     double characters);

// The default table format on exactly the range's cells.
void AutoFormatRange(OfficeConnection& office, CalcDocument& document,
                     const Reference<css::table::XCellRange>& range);

} // namespace kurvix
