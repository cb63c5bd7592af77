#pragma once

// What the tests of the exports and of the office objects against a real
// LibreOffice share: a fixture with a curve table and the graph picture, and
// the reading of an object's properties.

#include "curves.h"
#include "exports.h"
#include "libreoffice_fixture.h"
#include "uno_objects.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

namespace kurvix::testing {

// The property of an office object, or T's default when it has another type.
template <class T> T Property(const css::uno::BaseReference& object, const char* name) {
    T value{};
    Reference<css::beans::XPropertySet>(object.get(), css::uno::UNO_QUERY_THROW)
        ->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
    return value;
}

class LibreOfficeTest : public LibreOfficeFixture {
protected:
    void ToSheet() { ExportToSpreadsheet(Table, {Picture, 794, 516}, Office); }
    void ToWord() { ExportToWordProcessor(Table, {Picture, 794, 516}, Office); }

    static Reference<css::sheet::XSpreadsheet>
    FirstSheet(const Reference<css::frame::XModel>& model) {
        const Reference<css::container::XIndexAccess> sheets(
            Reference<css::sheet::XSpreadsheetDocument>(model, css::uno::UNO_QUERY_THROW)
                ->getSheets(),
            css::uno::UNO_QUERY_THROW);
        return Reference<css::sheet::XSpreadsheet>(sheets->getByIndex(0),
                                                   css::uno::UNO_QUERY_THROW);
    }

    // The document's one text table; none when it holds another number of them.
    static Reference<css::text::XTextTable>
    OnlyTextTable(const Reference<css::frame::XModel>& model) {
        const Reference<css::container::XIndexAccess> tables(
            Reference<css::text::XTextTablesSupplier>(model, css::uno::UNO_QUERY_THROW)
                ->getTextTables(),
            css::uno::UNO_QUERY_THROW);
        if (tables->getCount() != 1) return {};
        return Reference<css::text::XTextTable>(tables->getByIndex(0), css::uno::UNO_QUERY_THROW);
    }

    void StoreSheetCurves() {
        StoreCurve(Table, 1, 3);
        StoreCurve(Table, 4, 5);
        StoreCurve(Table, 9, 1);
    }
    void StoreDocumentCurves() {
        Table = {};
        StoreCurve(Table, 1, 3);
        StoreCurve(Table, 2, 20);
        StoreCurve(Table, 6, 2);
    }
    // What the spreadsheet export of StoreSheetCurves gives, in the workbook
    // of the model or, without one, of ExportSheet.
    void CheckThreeCurveSheet(Reference<css::frame::XModel> model = nullptr);
    // What the word-processor export of StoreDocumentCurves gives.
    void CheckThreeCurveDocument(Reference<css::frame::XModel> model = nullptr);

    CurveTable Table;
    QImage Picture = PatternPicture();
};

} // namespace kurvix::testing
