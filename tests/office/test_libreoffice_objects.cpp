// The office objects against a real LibreOffice, started by each test on a
// profile of its own (see libreoffice_fixture.h): values in and out, the way
// through the plugin, pasted cells and the document's layout, workbooks
// released hidden or shown, refused calls, the office at the program's end,
// and the table format of one row or column.

#include "libreoffice_test.h"
#include "office_profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace kurvix {
namespace {

using css::uno::UNO_QUERY_THROW;
using testing::Inspect;
using testing::LibreOfficeTest;
using testing::Property;
using testing::StoreCurve;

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

// Kurvix's office profile shows the office's windows in Russian: a new one,
// and one of an earlier Kurvix; a language chosen in the office stays.
TEST(OfficeProfileTest, NewAndEarlierProfilesAreRussianAndAChosenLanguageStays) {
    QTemporaryDir folder;
    const auto settings = [&](const QString& profile) {
        QFile file(profile + "/user/registrymodifications.xcu");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const auto write = [&](const QString& profile, const QByteArray& text) {
        QDir().mkpath(profile + "/user");
        QFile file(profile + "/user/registrymodifications.xcu");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const QString locale = "<prop oor:name=\"UILocale\" oor:op=\"fuse\"><value>%1</value>";
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                            "xmlns:oor=\"http://openoffice.org/2001/registry\">\n";
    const QByteArray version = "<item oor:path=\"/org.openoffice.Setup/Product\"><prop "
                               "oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\"><value>7.4"
                               "</value></prop></item>\n";
    const QByteArray german = "<item oor:path=\"/org.openoffice.Office.Linguistic/General\">" +
                              locale.arg("de").toUtf8() + "</prop></item>\n";

    const QString fresh = folder.filePath("new");
    ASSERT_TRUE(PrepareProfile(fresh, "7.4"));
    EXPECT_TRUE(settings(fresh).contains(locale.arg("ru")));

    const QString earlier = folder.filePath("earlier");
    write(earlier, head + version + "</oor:items>\n");
    ASSERT_TRUE(PrepareProfile(earlier, "7.4"));
    EXPECT_TRUE(settings(earlier).contains(locale.arg("ru")));
    EXPECT_TRUE(settings(earlier).contains("ooSetupLastVersion"));
    EXPECT_TRUE(settings(earlier).endsWith("</oor:items>\n"));

    const QString chosen = folder.filePath("chosen");
    write(chosen, head + german + "</oor:items>\n");
    ASSERT_TRUE(PrepareProfile(chosen, "7.4"));
    EXPECT_EQ(settings(chosen), QString::fromUtf8(head + german + "</oor:items>\n"));
}

// The program reaches the office through its plugin, loaded on the first call.
// The office's bootstrap settings stay out of the program's environment, which
// the programs it starts inherit.
TEST(OfficePluginTest, TheProgramsSuiteReachesTheOfficeThroughThePlugin) {
    const bool bootstrapSet = qEnvironmentVariableIsSet("URE_BOOTSTRAP");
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
    EXPECT_EQ(qEnvironmentVariableIsSet("URE_BOOTSTRAP"), bootstrapSet);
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
    ASSERT_NO_THROW(ToSheet());
    Inspect([&] {
        Reference<css::util::XCloseable>(DocumentOf(*Office.ExportSheet), UNO_QUERY_THROW)
            ->close(true);
    });
    EXPECT_THROW(Office.ExportSheet->Range("A1")->Value(), OfficeError);
    ReleaseExportSheet(Office); // the user closed it: nothing happens
    EXPECT_NO_THROW(ToSheet()); // and the office goes on serving
}

// At the program's end an office showing nothing to the user is ended; one
// showing a workbook stays with it.
TEST_F(LibreOfficeTest, AtTheEndAnOfficeShowingNothingEndsAndOneShowingAWorkbookStays) {
    if (Options.Headless) GTEST_SKIP() << "shown documents need a desktop";
    StoreCurve(Table, 1, 3);
    ASSERT_NO_THROW(ToSheet());
    const auto shown = DocumentOf(*Office.ExportSheet);
    EndOfficeObjects(Office);
    EXPECT_FALSE(Suite->OfficeProcessIds().empty());
    Inspect([&] { EXPECT_TRUE(shown->getCurrentController().is()); });

    auto hidden = Suite->CreateSpreadsheet();
    hidden->SetVisible(false);
    Inspect([&] { Reference<css::util::XCloseable>(shown, UNO_QUERY_THROW)->close(true); });
    Office.EditSheet = std::move(hidden);
    EndOfficeObjects(Office);
    EXPECT_TRUE(testing::WaitUntil([&] { return Suite->OfficeProcessIds().empty(); }))
        << "an office showing nothing was left running";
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
