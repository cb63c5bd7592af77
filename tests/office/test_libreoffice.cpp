// The exports against a real LibreOffice, started headless by each test on a
// profile of its own (see libreoffice_fixture.h).

#include "curves.h"
#include "exports.h"
#include "libreoffice.h"
#include "libreoffice_fixture.h"
#include "recording_office.h"
#include "uno_objects.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <csignal>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

using css::uno::Any;
using css::uno::UNO_QUERY_THROW;
using testing::Inspect;
using testing::PatternPicture;
using testing::StoreCurve;

using Props = Reference<css::beans::XPropertySet>;

template <class T> T Property(const css::uno::BaseReference& object, const char* name) {
    T value{};
    Props(object.get(), UNO_QUERY_THROW)->getPropertyValue(rtl::OUString::createFromAscii(name)) >>=
        value;
    return value;
}

class LibreOfficeTest : public testing::LibreOfficeFixture {
protected:
    bool ToSheet() { return ExportToSpreadsheet(Table, {Picture, 794, 516}, Office); }
    bool ToWord() { return ExportToWordProcessor(Table, {Picture, 794, 516}, Office); }

    Reference<css::sheet::XSpreadsheet> ExportedSheet() {
        const auto model = DocumentOf(*Office.ExportSheet);
        const Reference<css::container::XIndexAccess> sheets(
            Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY_THROW)->getSheets(),
            UNO_QUERY_THROW);
        return Reference<css::sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
    }

    void CheckThreeCurveSheet();
    void CheckThreeCurveDocument();

    CurveTable Table;
    QImage Picture = PatternPicture();
};

TEST_F(LibreOfficeTest, SpreadsheetExportFillsCellsWidthsFontsBordersAndPicture) {
    StoreCurve(Table, 1, 3);
    StoreCurve(Table, 4, 5);
    StoreCurve(Table, 9, 1);
    ASSERT_TRUE(ToSheet());
    Inspect([&] { CheckThreeCurveSheet(); });
}

void LibreOfficeTest::CheckThreeCurveSheet() {
    const auto sheet = ExportedSheet();
    const auto cell = [&](const char* name) {
        return sheet->getCellRangeByName(rtl::OUString::createFromAscii(name))
            ->getCellByPosition(0, 0);
    };
    const auto text = [&](const char* name) {
        return ToQString(Reference<css::text::XText>(cell(name), UNO_QUERY_THROW)->getString());
    };
    const auto number = [&](const char* name) { return cell(name)->getValue(); };

    EXPECT_EQ(text("A34"), "Curve 1");
    EXPECT_EQ(text("B34"), "");
    EXPECT_EQ(text("C35"), "s");
    EXPECT_EQ(text("D35"), "m");
    EXPECT_EQ(text("E34"), "Curve 9");
    EXPECT_EQ(number("A38"), 3.0);
    EXPECT_EQ(number("B38"), 2.5);
    EXPECT_EQ(number("D40"), 6.5);
    EXPECT_EQ(text("A39"), "");
    EXPECT_EQ(text("G34"), "");

    // Column width 9 of the default font's digit, padding included.
    const auto columns =
        Reference<css::table::XColumnRowRange>(sheet->getCellRangeByName("A1:F1"), UNO_QUERY_THROW)
            ->getColumns();
    const int nine = PointsToHmm(9 * 10 * 1139.0 / 2048.0 + 3.75);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            Property<sal_Int32>(
                Reference<css::uno::XInterface>(columns->getByIndex(i), UNO_QUERY_THROW), "Width"),
            nine)
            << "column " << i;

    EXPECT_EQ(Property<float>(cell("A36"), "CharHeight"), 8.0f);
    EXPECT_EQ(Property<float>(cell("D40"), "CharHeight"), 8.0f);
    EXPECT_EQ(Property<css::table::CellHoriJustify>(cell("C35"), "HoriJustify"),
              css::table::CellHoriJustify_CENTER);

    const auto line = [&](const char* name, const char* side) {
        return Property<css::table::BorderLine2>(cell(name), side).LineWidth;
    };
    EXPECT_GT(line("A34", "TopBorder"), 0);
    EXPECT_GT(line("A34", "LeftBorder"), 0);
    EXPECT_GT(line("A35", "TopBorder"), 0);   // inside horizontal
    EXPECT_GT(line("A35", "RightBorder"), 0); // inside vertical from the units row
    EXPECT_GT(line("B38", "BottomBorder"), 0);
    EXPECT_GT(line("B38", "RightBorder"), 0);
    EXPECT_GT(line("D40", "BottomBorder"), 0);
    EXPECT_EQ(line("A39", "TopBorder"), 0);

    const auto page =
        Reference<css::drawing::XDrawPageSupplier>(sheet, UNO_QUERY_THROW)->getDrawPage();
    ASSERT_EQ(page->getCount(), 1);
    const Reference<css::drawing::XShape> shape(page->getByIndex(0), UNO_QUERY_THROW);
    const auto anchor = Property<Reference<css::sheet::XCellAddressable>>(shape, "Anchor");
    ASSERT_TRUE(anchor.is());
    EXPECT_EQ(anchor->getCellAddress().Row, 2);
    EXPECT_EQ(anchor->getCellAddress().Column, 0);
    EXPECT_EQ(shape->getSize().Width, PixelsToHmm(794));
}

TEST_F(LibreOfficeTest, WordExportPutsThePictureFirstAndThenOneTable) {
    StoreCurve(Table, 1, 3);
    StoreCurve(Table, 2, 20);
    StoreCurve(Table, 6, 2);
    ASSERT_TRUE(ToWord());
    EXPECT_EQ(Office.ExportSheet, nullptr);
    Inspect([&] { CheckThreeCurveDocument(); });
}

void LibreOfficeTest::CheckThreeCurveDocument() {
    const auto model = DocumentOf(*Office.WordApp);
    ASSERT_TRUE(model.is());
    // The layout held back while the table goes in runs again afterwards.
    EXPECT_FALSE(model->hasControllersLocked());

    const Reference<css::container::XIndexAccess> tables(
        Reference<css::text::XTextTablesSupplier>(model, UNO_QUERY_THROW)->getTextTables(),
        UNO_QUERY_THROW);
    ASSERT_EQ(tables->getCount(), 1);
    const Reference<css::text::XTextTable> table(tables->getByIndex(0), UNO_QUERY_THROW);
    EXPECT_EQ(table->getRows()->getCount(), 22);
    EXPECT_EQ(table->getColumns()->getCount(), 6);
    const auto cellText = [&](const char* name) {
        return ToQString(
            Reference<css::text::XText>(table->getCellByName(rtl::OUString::createFromAscii(name)),
                                        UNO_QUERY_THROW)
                ->getString());
    };
    EXPECT_EQ(cellText("A1"), "Curve 1");
    EXPECT_EQ(cellText("E2"), "s");
    EXPECT_EQ(cellText("D22"), "12");
    // Every cell keeps the thin outline the sheet gave it.
    const Reference<css::beans::XPropertySet> point(table->getCellByName("D22"), UNO_QUERY_THROW);
    for (const char* side : {"TopBorder", "BottomBorder", "LeftBorder", "RightBorder"}) {
        css::table::BorderLine2 line;
        point->getPropertyValue(rtl::OUString::createFromAscii(side)) >>= line;
        EXPECT_GT(line.OuterLineWidth, 0) << side;
    }

    const Reference<css::container::XIndexAccess> pictures(
        Reference<css::text::XTextGraphicObjectsSupplier>(model, UNO_QUERY_THROW)
            ->getGraphicObjects(),
        UNO_QUERY_THROW);
    ASSERT_EQ(pictures->getCount(), 1);
    const Reference<css::text::XTextContent> picture(pictures->getByIndex(0), UNO_QUERY_THROW);
    const auto body = Reference<css::text::XTextDocument>(model, UNO_QUERY_THROW)->getText();
    const Reference<css::text::XTextRangeCompare> compare(body, UNO_QUERY_THROW);
    const Reference<css::text::XTextContent> tableContent(table, UNO_QUERY_THROW);
    EXPECT_EQ(compare->compareRegionStarts(picture->getAnchor(), tableContent->getAnchor()), 1);
    EXPECT_EQ(compare->compareRegionStarts(body->getStart(), picture->getAnchor()), 0);
}

TEST_F(LibreOfficeTest, ValuesGoInAndComeBackAsNumbersTextsAndEmpties) {
    auto sheet = Suite->CreateSpreadsheet();
    CellTable values(2, 3);
    values(0, 0) = 0.1;
    values(0, 1) = QString("1,5");
    values(1, 0) = QString("");
    values(1, 2) = -2e300;
    sheet->Range("B2:D4")->SetValue(values); // row 4 is outside the table: left empty
    const CellTable read = sheet->Range("A1:D4")->Value();
    ASSERT_EQ(read.Rows(), 4);
    ASSERT_EQ(read.Columns(), 4);
    EXPECT_EQ(read(1, 1), QVariant(0.1));
    EXPECT_EQ(read(1, 2), QVariant(QString("1,5")));
    EXPECT_FALSE(read(2, 1).isValid());
    EXPECT_EQ(read(2, 3), QVariant(-2e300));
    EXPECT_FALSE(read(3, 3).isValid());
    EXPECT_FALSE(read(0, 0).isValid());
}

// Pasted cells hold the document's layout back until the next call; it runs
// again on any call, on a failed paste and when the object ends.
TEST_F(LibreOfficeTest, PastedCellsLeaveNoDocumentLocked) {
    auto sheet = Suite->CreateSpreadsheet();
    CellTable values(2, 2);
    values(0, 0) = QString("x");
    values(1, 1) = 2.5;
    sheet->Range("A1:B2")->SetValue(values);
    const auto pasteCells = [&](WordProcessor& word) {
        sheet->Range("A1:B2")->Copy();
        word.Paste(0, 0);
    };
    auto word = Suite->CreateWordProcessor();
    word->AddDocument();
    const auto model = DocumentOf(*word);
    Inspect([&] {
        pasteCells(*word);
        word->SetMargin(PageMargin::Top, 30);
        EXPECT_FALSE(model->hasControllersLocked()) << "after the next call";
        pasteCells(*word);
        Suite->SetClipboardPicture(QImage(), 0, 0); // no picture the office can read
        EXPECT_THROW(word->Paste(0, 0), OfficeError);
        EXPECT_FALSE(model->hasControllersLocked()) << "after a failed paste";
        pasteCells(*word);
        word.reset();
        EXPECT_FALSE(model->hasControllersLocked()) << "after the object ended";
        const Reference<css::container::XIndexAccess> tables(
            Reference<css::text::XTextTablesSupplier>(model, UNO_QUERY_THROW)->getTextTables(),
            UNO_QUERY_THROW);
        EXPECT_EQ(tables->getCount(), 3);
    });
}

// A workbook released hidden is closed (the Word export's banded sheet, the
// spreadsheet export's once its window unloads); one released shown stays.
TEST_F(LibreOfficeTest, WorkbooksReleasedHiddenAreClosedAndShownOnesStay) {
    auto hidden = Suite->CreateSpreadsheet();
    auto shown = Suite->CreateSpreadsheet();
    const auto hiddenModel = DocumentOf(*hidden);
    const auto shownModel = DocumentOf(*shown);
    hidden->SetVisible(false);
    hidden.reset();
    shown.reset();
    EXPECT_THROW(hiddenModel->getCurrentController(), css::lang::DisposedException);
    Inspect([&] { EXPECT_TRUE(shownModel->getCurrentController().is()); });
}

TEST_F(LibreOfficeTest, BadArgumentsAndClosedDocumentsAreRefusedQuietly) {
    auto sheet = Suite->CreateSpreadsheet();
    EXPECT_THROW(sheet->Range("A0:B"), OfficeError);
    EXPECT_THROW(sheet->Range("A1")->SetHorizontalAlignment(99), OfficeError);
    EXPECT_THROW(sheet->Range("A1")->SetColumnWidth(-1), OfficeError);
    EXPECT_THROW(sheet->Range("A1")->PasteSpecial(), OfficeError); // nothing on the clipboard
    auto word = Suite->CreateWordProcessor();
    EXPECT_THROW(word->InsertAfter("x"), OfficeError); // no document yet

    StoreCurve(Table, 1, 2);
    ASSERT_TRUE(ToSheet());
    Inspect([&] {
        Reference<css::util::XCloseable>(DocumentOf(*Office.ExportSheet), UNO_QUERY_THROW)
            ->close(true);
    });
    EXPECT_THROW(Office.ExportSheet->Range("A1")->Value(), OfficeError);
    ReleaseExportSheet(Office); // the user closed it: nothing happens
    EXPECT_TRUE(ToSheet());     // and the office goes on serving
}

class OfficeFaultTest : public LibreOfficeTest,
                        public ::testing::WithParamInterface<testing::FaultCase> {};

TEST_P(OfficeFaultTest, ExportEndsWithoutHangAndTheNextOneWorks) {
    for (int s = 1; s <= 3; ++s)
        StoreCurve(Table, s, 50);
    auto recorder = std::make_shared<RecordingOffice>(Suite);
    recorder->BeforeCall = [&](int index) {
        if (index != 12) return;
        for (long long id : Suite->OfficeProcessIds())
            ::kill(pid_t(id), GetParam().Signal);
    };
    Office.Suite = recorder;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ToSheet());
    EXPECT_LT(clock.elapsed(), 60000) << "the export hung";

    recorder->BeforeCall = nullptr;
    EXPECT_TRUE(ToSheet());
    EXPECT_EQ(Office.ExportSheet->Range("E34")->Value()(0, 0), QVariant(QString("Curve 3")));
    EXPECT_TRUE(ToWord());
}

INSTANTIATE_TEST_SUITE_P(Cases, OfficeFaultTest, testing::OfficeFaults(), testing::FaultName);

} // namespace
} // namespace kurvix
