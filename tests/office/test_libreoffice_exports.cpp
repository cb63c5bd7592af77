// The exports against a real LibreOffice, started by each test on a profile
// of its own (see libreoffice_fixture.h): what the workbook and the document
// hold, and exports while the program owns the clipboard, after the office was
// killed, while it stops answering, and the save of the exported workbook.

#include "libreoffice_test.h"
#include "office_profile.h"
#include "recording_office.h"
#include "table_edit.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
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
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace kurvix {
namespace {

using css::uno::UNO_QUERY_THROW;
using testing::BehindALateCall;
using testing::Completes;
using testing::FailureOf;
using testing::Inspect;
using testing::LibreOfficeTest;
using testing::OfficeDoesNotAnswer;
using testing::OfficeStopped;
using testing::PastItsLimit;
using testing::Property;
using testing::RecordingOffice;
using testing::StoreCurve;
using testing::WaitUntil;

Reference<css::table::XCell> CellOf(const Reference<css::sheet::XSpreadsheet>& sheet,
                                    const char* name) {
    return sheet->getCellRangeByName(rtl::OUString::createFromAscii(name))->getCellByPosition(0, 0);
}

// The texts and numbers of the three curves' table.
void CheckSheetCells(const Reference<css::sheet::XSpreadsheet>& sheet) {
    const auto text = [&](const char* name) {
        return ToQString(
            Reference<css::text::XText>(CellOf(sheet, name), UNO_QUERY_THROW)->getString());
    };
    const auto number = [&](const char* name) { return CellOf(sheet, name)->getValue(); };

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
}

// The column widths, fonts, alignment and borders of the three curves' table.
void CheckSheetFormats(const Reference<css::sheet::XSpreadsheet>& sheet) {
    const auto cell = [&](const char* name) { return CellOf(sheet, name); };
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
    EXPECT_GT(line("B34", "RightBorder"), 0);
    // No line between the name and its empty neighbour: it starts at the units row.
    EXPECT_EQ(line("A34", "RightBorder"), 0);
    EXPECT_EQ(line("B34", "LeftBorder"), 0);
    EXPECT_EQ(line("C34", "RightBorder"), 0);
    EXPECT_GT(line("A35", "TopBorder"), 0);   // inside horizontal
    EXPECT_GT(line("A35", "RightBorder"), 0); // inside vertical from the units row
    EXPECT_GT(line("B38", "BottomBorder"), 0);
    EXPECT_GT(line("B38", "RightBorder"), 0);
    EXPECT_GT(line("D40", "BottomBorder"), 0);
    EXPECT_EQ(line("A39", "TopBorder"), 0);
}

// The graph picture: the sheet's one shape, at A3's corner and at its screen
// width.
void CheckSheetPicture(const Reference<css::sheet::XSpreadsheet>& sheet) {
    const auto page =
        Reference<css::drawing::XDrawPageSupplier>(sheet, UNO_QUERY_THROW)->getDrawPage();
    ASSERT_EQ(page->getCount(), 1);
    const Reference<css::drawing::XShape> shape(page->getByIndex(0), UNO_QUERY_THROW);
    const auto corner = Property<css::awt::Point>(CellOf(sheet, "A3"), "Position");
    // At A3's corner, anchored to the page (see the .ods save test).
    EXPECT_EQ(shape->getPosition().X, corner.X);
    EXPECT_EQ(shape->getPosition().Y, corner.Y);
    EXPECT_GT(shape->getPosition().Y, 0);
    EXPECT_FALSE(Property<Reference<css::sheet::XCellAddressable>>(shape, "Anchor").is());
    EXPECT_EQ(shape->getSize().Width, PixelsToHmm(794));
}

} // namespace

namespace testing {

void LibreOfficeTest::CheckThreeCurveSheet(Reference<css::frame::XModel> model) {
    const auto sheet = FirstSheet(model.is() ? model : DocumentOf(*Office.ExportSheet));
    CheckSheetCells(sheet);
    CheckSheetFormats(sheet);
    CheckSheetPicture(sheet);
}

void LibreOfficeTest::CheckThreeCurveDocument(Reference<css::frame::XModel> model) {
    if (!model.is()) model = DocumentOf(*Office.WordApp);
    ASSERT_TRUE(model.is());
    // The layout held back while the table goes in runs again afterwards.
    EXPECT_FALSE(model->hasControllersLocked());

    const Reference<css::text::XTextTable> table = OnlyTextTable(model);
    ASSERT_TRUE(table.is()) << "the document holds one table";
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
    // The document opens at its start: the view's cursor stands before the table.
    const Reference<css::text::XTextViewCursorSupplier> view(model->getCurrentController(),
                                                             UNO_QUERY_THROW);
    const Reference<css::text::XTextRange> cursor(view->getViewCursor(), UNO_QUERY_THROW);
    EXPECT_EQ(compare->compareRegionStarts(cursor, tableContent->getAnchor()), 1);
}

} // namespace testing

namespace {

TEST_F(LibreOfficeTest, SpreadsheetExportFillsCellsWidthsFontsBordersAndPicture) {
    StoreSheetCurves();
    ASSERT_NO_THROW(ToSheet());
    Inspect([&] { CheckThreeCurveSheet(); });
}

TEST_F(LibreOfficeTest, WordExportPutsThePictureFirstAndThenOneTable) {
    StoreDocumentCurves();
    ASSERT_NO_THROW(ToWord());
    EXPECT_EQ(Office.ExportSheet, nullptr);
    Inspect([&] { CheckThreeCurveDocument(); });
}

// On a desktop the program owns the X clipboard once the graph is copied,
// and a shown office asks it for the clipboard's contents whenever one of its
// windows appears or takes the focus, in the middle of the export's calls.
TEST_F(LibreOfficeTest, ExportsWhileOwningTheClipboardCompleteAndKeepTheOffice) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a desktop (on_desktop.sh)";
    StoreSheetCurves();
    PutGraphOnClipboard({Picture, 794, 516}, Suite.get());
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    const auto office = Suite->OfficeProcessIds();

    // The window's thread serves its events (here a timer's) while it waits
    // for each export's calls.
    int served = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++served; });
    ticker.start(5);
    int before = served;
    ASSERT_NO_THROW(ToSheet());
    EXPECT_GT(served, before) << "the window's thread stopped serving its events";
    const auto first = DocumentOf(*Office.ExportSheet);
    before = served;
    ASSERT_NO_THROW(ToSheet());
    EXPECT_GT(served, before) << "the window's thread stopped serving its events";
    const auto second = DocumentOf(*Office.ExportSheet);
    StoreDocumentCurves();
    before = served;
    ASSERT_NO_THROW(ToWord());
    EXPECT_GT(served, before) << "the window's thread stopped serving its events";

    EXPECT_EQ(Suite->OfficeProcessIds(), office) << "the office was ended";
    Inspect([&] {
        CheckThreeCurveSheet(first);
        CheckThreeCurveSheet(second);
        CheckThreeCurveDocument();
    });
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
    EXPECT_THROW(ToSheet(), OfficeError);

    recorder->BeforeCall = nullptr;
    EXPECT_NO_THROW(ToSheet());
    EXPECT_NE(Suite->OfficeProcessIds(), before);
    EXPECT_EQ(Office.ExportSheet->Range("E34")->Value()(0, 0), QVariant(QString("Curve 3")));
    EXPECT_NO_THROW(ToWord());
}

// The tests of an office silent for longer than a limit, on short limits.
class SilentOfficeTest : public LibreOfficeTest {
protected:
    void SetUp() override {
        UseShortLimits();
        LibreOfficeTest::SetUp();
    }
};

// An office that stops answering in the middle of an export fails that export
// by the call limit, and every export while it stays silent at once, not
// queued behind the silent call, past the hung limit too; once it answers
// again the next export completes in the same office, and the workbook the
// silence broke off stays open.
TEST_F(SilentOfficeTest, AnOfficeThatStopsAnsweringIsKeptAndServesAgainOnceItAnswers) {
    for (int s = 1; s <= 3; ++s)
        StoreCurve(Table, s, 50);
    auto recorder = std::make_shared<RecordingOffice>(Suite);
    recorder->BeforeCall = [&](int index) {
        if (index == 12) SignalOffice(SIGSTOP);
    };
    Office.Suite = recorder;
    const auto office = Suite->OfficeProcessIds();
    EXPECT_EQ(FailureOf([&] { ToSheet(); }), PastItsLimit);
    recorder->BeforeCall = nullptr;
    EXPECT_EQ(FailureOf([&] { ToSheet(); }), BehindALateCall);

    // Past the hung limit the bridge is cut and the silent call ends; the
    // exports still fail at once, the office being stopped.
    QString failure;
    ASSERT_TRUE(WaitUntil([&] {
        failure = FailureOf([&] { ToSheet(); });
        return failure != BehindALateCall;
    }));
    EXPECT_EQ(failure, OfficeDoesNotAnswer);
    EXPECT_EQ(Suite->OfficeProcessIds(), office);

    SignalOffice(SIGCONT);
    // The broken-off workbook is found again, with what the export wrote.
    QVariant name;
    ASSERT_TRUE(WaitUntil([&] {
        return Completes([&] { name = Office.ExportSheet->Range("A34")->Value()(0, 0); });
    }));
    EXPECT_EQ(name, QVariant(QString("Curve 1")));
    EXPECT_NO_THROW(ToSheet());
    EXPECT_EQ(Suite->OfficeProcessIds(), office) << "the office was ended";
    Inspect([&] {
        int workbooks = 0;
        const auto components = DesktopOf(*Suite)->getComponents()->createEnumeration();
        for (; components->hasMoreElements(); ++workbooks)
            EXPECT_EQ(ToQString(CellOf(FirstSheet(Reference<css::frame::XModel>(
                                           components->nextElement(), UNO_QUERY_THROW)),
                                       "A34")
                                    ->getFormula()),
                      "Curve 1");
        EXPECT_EQ(workbooks, 2);
    });
    EXPECT_NO_THROW(ToWord());
}

// The document's table holds exactly the texts of the sheet's block, blanks
// included, with the data at the sheet's 8 pt, and no line in the name row
// between a name and its empty neighbour. With one band the table's cell
// (column, row) is the spreadsheet export's (column, row + 33).
TEST_F(LibreOfficeTest, TheDocumentsTableIsTheSheetsBlockCellForCell) {
    const QString names[] = {"  Ведущие", "Ёлка  ", "два  пробела", "", " x "};
    const QString units[][2] = {{"м/с", ""}, {"", "  кг"}, {"a  b  ", " "}, {"", ""}, {"°C", "%"}};
    for (int s = 1; s <= 5; ++s) {
        StoreCurve(Table, s, 2 + 3 * s);
        Table(s, ColX, RowName) = names[s - 1];
        Table(s, ColX, RowXUnits) = units[s - 1][0];
        Table(s, ColX, RowYUnits) = units[s - 1][1];
    }
    Table(2, ColY, 3) = " 0.333333333333333";
    Table(4, ColX, 1) = "-1234567.125";
    ASSERT_NO_THROW(ToSheet());
    const auto workbook = DocumentOf(*Office.ExportSheet);
    ASSERT_NO_THROW(ToWord());
    Inspect([&] {
        const auto sheet = FirstSheet(workbook);
        const auto model = DocumentOf(*Office.WordApp);
        const Reference<css::text::XTextTable> table = OnlyTextTable(model);
        ASSERT_TRUE(table.is()) << "the document holds one table";
        const int rows = 2 + 3 * 5 + 2;
        ASSERT_EQ(table->getRows()->getCount(), rows);
        ASSERT_EQ(table->getColumns()->getCount(), 10);
        for (int row = 1; row <= rows; ++row)
            for (int column = 0; column < 10; ++column) {
                const QString letter = ColumnLetter(column);
                const Reference<css::text::XText> cell(
                    table->getCellByName(ToOUString(letter + QString::number(row))),
                    UNO_QUERY_THROW);
                const QString sheetName = letter + QString::number(row + 33);
                const QString expected =
                    ToQString(Reference<css::text::XText>(
                                  CellOf(sheet, sheetName.toLatin1().constData()), UNO_QUERY_THROW)
                                  ->getString());
                EXPECT_EQ(ToQString(cell->getString()), expected) << sheetName.toStdString();
                if (row > 2 && !expected.isEmpty()) {
                    EXPECT_EQ(Property<float>(cell->createTextCursor(), "CharHeight"), 8.0f)
                        << sheetName.toStdString();
                }
            }
        const auto border = [&](const char* name, const char* side) {
            return Property<css::table::BorderLine2>(
                       table->getCellByName(rtl::OUString::createFromAscii(name)), side)
                .OuterLineWidth;
        };
        EXPECT_EQ(border("A1", "RightBorder"), 0);
        EXPECT_EQ(border("B1", "LeftBorder"), 0);
        EXPECT_GT(border("A2", "RightBorder") + border("B2", "LeftBorder"), 0);
        EXPECT_GT(border("B1", "RightBorder") + border("C1", "LeftBorder"), 0);
    });
}

// Both bands of the document's table start with the same name row: the
// second band's names look like the first band's.
TEST_F(LibreOfficeTest, TheSecondBandsNameRowLooksLikeTheFirsts) {
    for (int s = 1; s <= 6; ++s)
        StoreCurve(Table, s, 3);
    ASSERT_NO_THROW(ToWord());
    Inspect([&] {
        const auto model = DocumentOf(*Office.WordApp);
        const Reference<css::text::XTextTable> table = OnlyTextTable(model);
        ASSERT_TRUE(table.is()) << "the document holds one table";
        const auto look = [&](const char* name) {
            return Property<sal_Int32>(table->getCellByName(rtl::OUString::createFromAscii(name)),
                                       "BackColor");
        };
        // Three points a curve: the first band ends at row 5, the second's names are in row 6.
        EXPECT_EQ(look("A6"), look("A1"));
        EXPECT_EQ(look("B6"), look("B1"));
    });
}

// At the graph window's close a workbook nobody touched after the export is
// hidden and released (and so closed); one the user typed into stays open and
// shown with the user's work.
TEST_F(LibreOfficeTest, AtTheGraphWindowsCloseATypedIntoWorkbookStaysAndAnUntouchedOneGoes) {
    StoreSheetCurves();
    ASSERT_NO_THROW(ToSheet());
    const auto untouched = DocumentOf(*Office.ExportSheet);
    ReleaseExportSheet(Office);
    EXPECT_EQ(Office.ExportSheet, nullptr);
    EXPECT_THROW(untouched->getCurrentController(), css::lang::DisposedException);

    ASSERT_NO_THROW(ToSheet());
    const auto typed = DocumentOf(*Office.ExportSheet);
    Inspect([&] {
        Reference<css::text::XText>(CellOf(FirstSheet(typed), "A1"), UNO_QUERY_THROW)
            ->setString(ToOUString("Заметка"));
    });
    ReleaseExportSheet(Office);
    EXPECT_EQ(Office.ExportSheet, nullptr);
    Inspect([&] {
        const auto frame = typed->getCurrentController()->getFrame();
        EXPECT_TRUE(Reference<css::awt::XWindow2>(frame->getContainerWindow(), UNO_QUERY_THROW)
                        ->isVisible());
        EXPECT_EQ(
            ToQString(Reference<css::text::XText>(CellOf(FirstSheet(typed), "A1"), UNO_QUERY_THROW)
                          ->getString()),
            "Заметка");
        CheckThreeCurveSheet(typed);
    });
}

// An office silent for longer than every limit of a call (the hung limit, the
// longest, cuts its bridge meanwhile) is the same office once it answers
// again: the user's documents (the link's sheet, two exported workbooks, a
// document, each typed into) are all there with their texts, the link's next
// edit reaches the grid, and the next export completes.
TEST_F(SilentOfficeTest, AnOfficeSilentLongerThanEveryLimitKeepsEveryDocumentAndTheLinkResumes) {
    ProgramState state;
    state.Grid.Cell(1, 0) = " 1";
    state.Grid.Cell(1, 1) = " 2";
    ASSERT_NO_THROW(OpenEditLink(state, Office));
    StoreDocumentCurves();
    ASSERT_NO_THROW(ToWord());
    StoreSheetCurves();
    ASSERT_NO_THROW(ToSheet());
    ASSERT_NO_THROW(ToSheet());
    // What the user types into each document, by its RuntimeUID. No
    // reference of this connection is kept over the silence: the office
    // would hand the same dead ones to the next connection.
    std::map<rtl::OUString, QString> typed;
    Inspect([&] {
        const auto components = DesktopOf(*Suite)->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            const Reference<css::frame::XModel> model(components->nextElement(), UNO_QUERY_THROW);
            const QString text = QString("Заметка %1 ").arg(typed.size());
            if (Reference<css::text::XTextDocument> document(model, css::uno::UNO_QUERY);
                document.is())
                document->getText()->getEnd()->setString(ToOUString(text));
            else
                Reference<css::text::XText>(CellOf(FirstSheet(model), "F2"), UNO_QUERY_THROW)
                    ->setString(ToOUString(text));
            typed[RuntimeUid(model)] = text;
        }
    });
    ASSERT_EQ(typed.size(), 4u);
    const auto office = Suite->OfficeProcessIds();

    SignalOffice(SIGSTOP);
    // The link's ticks meanwhile: the first fails by the read limit, those
    // behind it at once, until the hung limit cuts the bridge; from then on
    // each fails at once, the office being stopped, and so does an export.
    const auto tick = [&] { return FailureOf([&] { PollEditSheet(state, Office); }); };
    EXPECT_EQ(tick(), PastItsLimit);
    QString failure;
    ASSERT_TRUE(WaitUntil([&] {
        failure = tick();
        return failure != BehindALateCall;
    }));
    EXPECT_EQ(failure, OfficeStopped);
    EXPECT_EQ(state.Grid.Cell(1, 0), " 1") << "a failed tick changed the grid";
    EXPECT_EQ(FailureOf([&] { ToSheet(); }), OfficeDoesNotAnswer)
        << "an export on a stopped office";
    SignalOffice(SIGCONT);

    ASSERT_TRUE(WaitUntil([&] { return Completes([&] { PollEditSheet(state, Office); }); }));
    Inspect([&] {
        Reference<css::text::XText>(CellOf(FirstSheet(DocumentOf(*Office.EditSheet)), "A2"),
                                    UNO_QUERY_THROW)
            ->setString("4,5");
    });
    ASSERT_NO_THROW(PollEditSheet(state, Office));
    EXPECT_EQ(state.Grid.Cell(2, 0), "4.5");
    EXPECT_EQ(Suite->OfficeProcessIds(), office) << "the office was ended";
    Inspect([&] {
        std::map<rtl::OUString, QString> found;
        const auto components = DesktopOf(*Suite)->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            const Reference<css::frame::XModel> model(components->nextElement(), UNO_QUERY_THROW);
            if (Reference<css::text::XTextDocument> document(model, css::uno::UNO_QUERY);
                document.is())
                found[RuntimeUid(model)] = ToQString(document->getText()->getString()).trimmed();
            else
                found[RuntimeUid(model)] = ToQString(
                    Reference<css::text::XText>(CellOf(FirstSheet(model), "F2"), UNO_QUERY_THROW)
                        ->getString());
        }
        EXPECT_EQ(found.size(), typed.size());
        for (const auto& [uid, text] : typed)
            EXPECT_TRUE(found.count(uid) && found[uid].trimmed().endsWith(text.trimmed()))
                << text.toStdString() << " in document " << ToQString(uid).toStdString();
    });
    EXPECT_NO_THROW(ToSheet());
    EndEditLink(state, Office);
    EXPECT_EQ(Office.EditSheet, nullptr);
    EXPECT_EQ(Suite->OfficeProcessIds(), office);
}

// The tests of the program's end, on limits so long that a wait for the
// office by any of them outlasts the test.
class LongLimitsTest : public LibreOfficeTest {
protected:
    void SetUp() override {
        UseLongLimits();
        LibreOfficeTest::SetUp();
    }
};

// The program's end waits for no office: after exports and a link, with the
// office stopped, releasing every object and the suite ends, although no call
// limit would end a wait for the office. Should it wait after all, the office
// is continued at the test's bound, and the test fails.
TEST_F(LongLimitsTest, TheProgramsEndWaitsForNoOffice) {
    ProgramState state;
    ASSERT_NO_THROW(OpenEditLink(state, Office));
    StoreDocumentCurves();
    ASSERT_NO_THROW(ToWord());
    ASSERT_NO_THROW(ToSheet());
    SignalOffice(SIGSTOP);
    const auto office = Suite->OfficeProcessIds();
    const auto continueOffice = [office] {
        for (long long id : office)
            ::kill(pid_t(id), SIGCONT);
    };
    std::promise<void> ended;
    std::atomic<bool> waited = false;
    std::thread guard([&, end = ended.get_future()] {
        if (end.wait_for(std::chrono::milliseconds(testing::HangGuardMs)) ==
            std::future_status::ready)
            return;
        waited = true;
        continueOffice();
    });
    EndOfficeObjects(Office);
    Suite.reset();
    ended.set_value();
    guard.join();
    continueOffice();
    EXPECT_FALSE(waited) << "the end waited for the office";
    KillProcessesOnProfile(Options.ProfileFolder, 5000);
}

// The exported workbook is one the user can save: the office once wrote an
// .ods without end when a picture anchored to a cell met a later change of
// a column width or a table format. The save is watched, and the office
// killed, when it runs on past the test's bound or a few megabytes.
TEST_F(LibreOfficeTest, TheExportedWorkbookSavesAsOdsAtANormalSize) {
    for (int s = 1; s <= 10; ++s)
        StoreCurve(Table, s, 40);
    ASSERT_NO_THROW(ToSheet());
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
    const auto written = [&] {
        qint64 bytes = QFileInfo(path).size();
        for (const QFileInfo& file : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden))
            bytes = std::max(bytes, file.size());
        return bytes;
    };
    WaitUntil([&] { return stored || written() >= 20'000'000; });
    const bool runaway = !stored;
    if (runaway) SignalOffice(SIGKILL);
    save.join();
    ASSERT_FALSE(runaway) << "the save ran away: " << written() << " bytes";
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_LT(QFileInfo(path).size(), 1'000'000);
}

} // namespace
} // namespace kurvix
