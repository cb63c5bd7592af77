// The exports against a real LibreOffice, started headless by each test on a
// profile of its own (see libreoffice_fixture.h).

#include "curves.h"
#include "exports.h"
#include "libreoffice.h"
#include "libreoffice_fixture.h"
#include "recording_office.h"
#include "uno_objects.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XStorable.hpp>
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
#include <thread>
#include <tuple>
#include <vector>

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
        return FirstSheet(DocumentOf(*Office.ExportSheet));
    }
    static Reference<css::sheet::XSpreadsheet>
    FirstSheet(const Reference<css::frame::XModel>& model) {
        const Reference<css::container::XIndexAccess> sheets(
            Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY_THROW)->getSheets(),
            UNO_QUERY_THROW);
        return Reference<css::sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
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

TEST_F(LibreOfficeTest, SpreadsheetExportFillsCellsWidthsFontsBordersAndPicture) {
    StoreSheetCurves();
    ASSERT_TRUE(ToSheet());
    Inspect([&] { CheckThreeCurveSheet(); });
}

void LibreOfficeTest::CheckThreeCurveSheet(Reference<css::frame::XModel> model) {
    const auto sheet = FirstSheet(model.is() ? model : DocumentOf(*Office.ExportSheet));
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
    // At A3's corner, anchored to the page (see the .ods save test).
    EXPECT_EQ(shape->getPosition().X, Property<css::awt::Point>(cell("A3"), "Position").X);
    EXPECT_EQ(shape->getPosition().Y, Property<css::awt::Point>(cell("A3"), "Position").Y);
    EXPECT_GT(shape->getPosition().Y, 0);
    EXPECT_FALSE(Property<Reference<css::sheet::XCellAddressable>>(shape, "Anchor").is());
    EXPECT_EQ(shape->getSize().Width, PixelsToHmm(794));
}

TEST_F(LibreOfficeTest, WordExportPutsThePictureFirstAndThenOneTable) {
    StoreDocumentCurves();
    ASSERT_TRUE(ToWord());
    EXPECT_EQ(Office.ExportSheet, nullptr);
    Inspect([&] { CheckThreeCurveDocument(); });
}

void LibreOfficeTest::CheckThreeCurveDocument(Reference<css::frame::XModel> model) {
    if (!model.is()) model = DocumentOf(*Office.WordApp);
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

// On a desktop the program owns the X clipboard once the graph is copied,
// and a shown office asks it for the clipboard's contents whenever one of its
// windows appears or takes the focus, in the middle of the export's calls.
TEST_F(LibreOfficeTest, ExportsWhileOwningTheClipboardCompleteAndKeepTheOffice) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a desktop (on_desktop.sh)";
    StoreSheetCurves();
    ASSERT_TRUE(PutGraphOnClipboard({Picture, 794, 516}, Suite.get()));
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    const auto office = Suite->OfficeProcessIds();

    testing::ServingWatch watch;
    ASSERT_TRUE(ToSheet());
    const auto first = DocumentOf(*Office.ExportSheet);
    ASSERT_TRUE(ToSheet());
    const auto second = DocumentOf(*Office.ExportSheet);
    StoreDocumentCurves();
    ASSERT_TRUE(ToWord());
    EXPECT_LT(watch.LongestGapMs(), 1000) << "the window's thread stopped serving its events";

    EXPECT_EQ(Suite->OfficeProcessIds(), office) << "the office was ended";
    Inspect([&] {
        CheckThreeCurveSheet(first);
        CheckThreeCurveSheet(second);
        CheckThreeCurveDocument();
    });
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

// The program reaches the office through its plugin, loaded on the first call.
TEST(OfficePluginTest, TheProgramsSuiteReachesTheOfficeThroughThePlugin) {
    QTemporaryDir profile;
    LibreOfficeOptions options;
    options.ProfileFolder = profile.path();
    options.Headless =
        DefaultLibreOfficeOptions().Headless || qEnvironmentVariableIsSet("KURVIX_HEADLESS");
    auto suite = LoadLibreOfficeSuite(options, KURVIX_OFFICE_PLUGIN);
    std::unique_ptr<Spreadsheet> sheet;
    try {
        sheet = suite->CreateSpreadsheet();
    } catch (const OfficeError& error) {
        const QString what = error.what();
        // The plugin itself must load; only an office that cannot start here skips.
        ASSERT_FALSE(what.contains(OfficePluginFile)) << what.toStdString();
        GTEST_SKIP() << "LibreOffice cannot start here: " << what.toStdString();
    }
    CellTable values(1, 2);
    values(0, 0) = 2.5;
    values(0, 1) = QString("x");
    sheet->Range("A1:B1")->SetValue(values);
    EXPECT_EQ(sheet->RangeValue("A1:B1"), values);
    sheet.reset();
    EXPECT_FALSE(suite->OfficeProcessIds().empty());
    suite->Shutdown();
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
    EXPECT_THROW(sheet->Range("A0:B")->Value(), OfficeError);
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

// At the program's end an office showing nothing to the user is ended; one
// showing a workbook stays with it.
TEST_F(LibreOfficeTest, AtTheEndAnOfficeShowingNothingEndsAndOneShowingAWorkbookStays) {
    if (Options.Headless) GTEST_SKIP() << "shown documents need a desktop";
    StoreCurve(Table, 1, 3);
    ASSERT_TRUE(ToSheet());
    const auto shown = DocumentOf(*Office.ExportSheet);
    EndOfficeObjects(Office);
    EXPECT_FALSE(Suite->OfficeProcessIds().empty());
    Inspect([&] { EXPECT_TRUE(shown->getCurrentController().is()); });

    auto hidden = Suite->CreateSpreadsheet();
    hidden->SetVisible(false);
    Inspect([&] { Reference<css::util::XCloseable>(shown, UNO_QUERY_THROW)->close(true); });
    Office.EditSheet = std::move(hidden);
    EndOfficeObjects(Office);
    QElapsedTimer clock;
    clock.start();
    while (!Suite->OfficeProcessIds().empty() && clock.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_TRUE(Suite->OfficeProcessIds().empty()) << "an office showing nothing was left running";
}

// A killed office is started anew by the next export.
TEST_F(LibreOfficeTest, AnExportAfterTheOfficeWasKilledStartsANewOne) {
    for (int s = 1; s <= 3; ++s)
        StoreCurve(Table, s, 50);
    auto recorder = std::make_shared<RecordingOffice>(Suite);
    recorder->BeforeCall = [&](int index) {
        if (index == 12) SignalOffice(SIGKILL);
    };
    Office.Suite = recorder;
    const auto before = Suite->OfficeProcessIds();
    EXPECT_FALSE(ToSheet());

    recorder->BeforeCall = nullptr;
    EXPECT_TRUE(ToSheet());
    EXPECT_NE(Suite->OfficeProcessIds(), before);
    EXPECT_EQ(Office.ExportSheet->Range("E34")->Value()(0, 0), QVariant(QString("Curve 3")));
    EXPECT_TRUE(ToWord());
}

// An office that stops answering in the middle of an export fails that export
// after the call limit, and every export while it stays silent at once; it
// keeps its documents until it has been silent for the hung limit, and only
// then is it ended and the next export starts a new one.
TEST_F(LibreOfficeTest, AnOfficeThatStopsAnsweringIsKeptUntilTheHungLimit) {
    for (int s = 1; s <= 3; ++s)
        StoreCurve(Table, s, 50);
    auto recorder = std::make_shared<RecordingOffice>(Suite);
    QElapsedTimer silent;
    recorder->BeforeCall = [&](int index) {
        if (index != 12) return;
        SignalOffice(SIGSTOP);
        silent.start();
    };
    Office.Suite = recorder;
    const auto office = Suite->OfficeProcessIds();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ToSheet());
    EXPECT_LT(clock.elapsed(), Options.CallLimitMs + 1000);
    recorder->BeforeCall = nullptr;
    clock.restart();
    EXPECT_FALSE(ToSheet());
    EXPECT_LT(clock.elapsed(), 100) << "an export waited behind the silent call";
    EXPECT_EQ(Suite->OfficeProcessIds(), office);

    QThread::msleep(std::max<qint64>(0, Options.HungLimitMs + 200 - silent.elapsed()));
    EXPECT_TRUE(ToSheet());
    EXPECT_NE(Suite->OfficeProcessIds(), office);
    EXPECT_TRUE(ToWord());
}

// The exported workbook is one the user can save: the office once wrote an
// .ods without end when a picture anchored to a cell met a later change of
// a column width or a table format. The save is watched, and the office
// killed, when it runs past a few seconds or megabytes.
TEST_F(LibreOfficeTest, TheExportedWorkbookSavesAsOdsAtANormalSize) {
    for (int s = 1; s <= 10; ++s)
        StoreCurve(Table, s, 40);
    ASSERT_TRUE(ToSheet());
    QTemporaryDir folder;
    const QString path = folder.filePath("exported.ods");
    const auto model = DocumentOf(*Office.ExportSheet);
    std::atomic<bool> stored = false;
    std::thread save([&] {
        Inspect([&] {
            css::beans::PropertyValue filter;
            filter.Name = "FilterName";
            filter.Value <<= rtl::OUString("calc8");
            Reference<css::frame::XStorable>(model, UNO_QUERY_THROW)
                ->storeToURL(ToOUString(QUrl::fromLocalFile(path).toString()),
                             css::uno::Sequence<css::beans::PropertyValue>(&filter, 1));
        });
        stored = true;
    });
    QElapsedTimer clock;
    clock.start();
    const auto written = [&] {
        qint64 bytes = QFileInfo(path).size();
        for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden))
            bytes = std::max(bytes, file.size());
        return bytes;
    };
    while (!stored && clock.elapsed() < 10000 && written() < 20'000'000)
        QThread::msleep(20);
    const bool runaway = !stored;
    if (runaway) SignalOffice(SIGKILL);
    save.join();
    ASSERT_FALSE(runaway) << "the save ran away: " << written() << " bytes in " << clock.elapsed()
                          << " ms";
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_LT(QFileInfo(path).size(), 1'000'000);
}

// The spreadsheet's table format also formats the rows beside a range of one
// row and the columns beside a range of one column; the neighbours stay as
// they were.
TEST_F(LibreOfficeTest, TheTableFormatOfOneRowOrColumnLeavesItsNeighboursAlone) {
    auto sheet = Suite->CreateSpreadsheet();
    CellTable values(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            values(i, j) = double(i * 3 + j);
    sheet->Range("A33:C35")->SetValue(values);
    sheet->Range("A33:C33")->SetFontSize(8);
    sheet->Range("A35:C35")->SetBorderWeight(BorderIndex::BottomEdge, BorderWeightThin);
    sheet->Range("F10:H12")->SetValue(values);

    const auto look = [&](const Reference<css::sheet::XSpreadsheet>& page, const char* name) {
        const auto cell = page->getCellRangeByName(rtl::OUString::createFromAscii(name));
        return std::tuple(Property<sal_Int32>(cell, "CellBackColor"),
                          Property<float>(cell, "CharHeight"),
                          Property<css::table::BorderLine2>(cell, "TopBorder").OuterLineWidth,
                          Property<css::table::BorderLine2>(cell, "BottomBorder").OuterLineWidth,
                          cell->getCellByPosition(0, 0)->getValue());
    };
    const char* const neighbours[] = {"A33", "B33", "C33", "A35", "B35", "C35",
                                      "F11", "H11", "F10", "H12", "G9",  "G13"};
    std::vector<decltype(look(nullptr, ""))> before;
    Inspect([&] {
        const auto page = FirstSheet(DocumentOf(*sheet));
        for (const char* name : neighbours)
            before.push_back(look(page, name));
    });
    sheet->Range("A34:B34")->AutoFormat();
    sheet->Range("G10:G12")->AutoFormat();
    Inspect([&] {
        const auto page = FirstSheet(DocumentOf(*sheet));
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(look(page, neighbours[i]), before[i]) << neighbours[i];
        // The range itself took the format, and the workbook has no extra sheet.
        EXPECT_NE(std::get<0>(look(page, "A34")), -1);
        EXPECT_NE(std::get<0>(look(page, "G11")), -1);
        EXPECT_EQ(std::get<0>(look(page, "C34")), -1);
        EXPECT_EQ(
            Reference<css::container::XIndexAccess>(
                Reference<css::sheet::XSpreadsheetDocument>(DocumentOf(*sheet), UNO_QUERY_THROW)
                    ->getSheets(),
                UNO_QUERY_THROW)
                ->getCount(),
            1);
    });
}

} // namespace
} // namespace kurvix
