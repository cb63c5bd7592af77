/*
 * Checks the ten-curve .cva format at three levels: bytes made from and read into a table, files
 * saved and loaded by path, and the commands that ask a dialog first. Points typed into the grid
 * reach the table when a curve switch commits the shown slot, so the tests switch with NextCurve
 * and PreviousCurve before they look at table texts. Many loads start from BusyState, so that old
 * points or settings which should be replaced show up as differences.
 */
#include "all_curves_file.h"
#include "cp1251.h"
#include "curve_switching.h"
#include "file_commands.h"
#include "file_test_support.h"
#include "numbers.h"
#include "startup.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace kurvix {
namespace {

using namespace kurvix::testing;

// Every text of the table that the file carries.
QStringList FileRows(const CurveTable& table) {
    QStringList out;
    for (int k = 1; k <= CurveCount; ++k) {
        for (int row : AllCurvesHeaderRows)
            out << table(k, ColX, row);
        // Stops at the slot's stored point count, because rows past it can hold texts that the
        // file does not carry.
        for (int i = 1; i <= RowLimit(SlotCountValue(table, k), MaxPoints); ++i)
            out << table(k, ColX, i) << table(k, ColY, i);
    }
    return out;
}

// Ten curves of 1000 points each, committed, with slot 4 shown.
ProgramState FullState() {
    ProgramState state;
    StartEditor(state);
    // NextCurve commits the shown slot and moves on, wrapping from 10 to 1. Ten switches fill all
    // the slots and end on slot 1; the three after this loop go on to slot 4.
    for (int k = 1; k <= CurveCount; ++k) {
        for (int i = 1; i <= MaxPoints; ++i) {
            // For slot 2, row 1 this gives x = 2.5 and y = -1.25. x grows with the row, so the
            // sort at the commit keeps the order.
            state.Grid.Cell(i, 0) = NumberText(i * 0.5 + k);
            state.Grid.Cell(i, 1) = NumberText(-i * 1.25);
        }
        state.Controls.Text4 = QStringLiteral("Кривая, номер %1").arg(k);
        NextCurve(state);
    }
    for (int k = 1; k <= 3; ++k)
        NextCurve(state);
    return state;
}

class AllCurvesFileTest : public testing::DocumentsTest {
protected:
    AllCurvesFileTest() : DocumentsTest("All") {}
};

TEST_F(AllCurvesFileTest, ExampleBothWays) {
    const QByteArray example = ReadFixture("example.cva");
    ProgramState state;
    StartEditor(state);
    state.Grid.Cell(1, 0) = QStringLiteral("0");
    state.Grid.Cell(1, 1) = QStringLiteral("1.5");
    state.Grid.Cell(2, 0) = QStringLiteral("1");
    state.Grid.Cell(2, 1) = QStringLiteral("2");
    state.Controls.Text8 = QStringLiteral("с");
    state.Controls.Text7 = QStringLiteral("м");
    NextCurve(state); // slot 1 committed with two points, slot 2 shown
    // Has to come before the switch back: it edits the shown slot 2, and after PreviousCurve it
    // would edit slot 1.
    state.Controls.Text7.clear();
    PreviousCurve(state); // slot 2 committed once without points
    EXPECT_EQ(AllCurvesFileBytes(state.Table), example);

    // BusyState has four points in slot 1 and eight in the grid, so the final count of 2 shows
    // that the load cleared the old rows.
    ProgramState loaded = BusyState();
    ASSERT_EQ(LoadAllCurvesFile(loaded, FixturePath("example.cva")), FileResult::Done);
    EXPECT_EQ(FileRows(loaded.Table), FileRows(state.Table));
    EXPECT_EQ(AllCurvesFileBytes(loaded.Table), example);
    EXPECT_EQ(loaded.Controls.Text4, "Кривая №1");
    EXPECT_EQ(CountGridPoints(loaded.Grid), 2);
}

TEST_F(AllCurvesFileTest, LinuxLineEndsLoadAsCrLf) {
    ProgramState expected = BusyState();
    ASSERT_EQ(LoadAllCurvesFile(expected, FixturePath("example.cva")), FileResult::Done);
    for (const char* name : {"lf_only.cva", "no_final_line_end.cva"}) {
        ProgramState state = BusyState();
        EXPECT_EQ(LoadAllCurvesFile(state, FixturePath(name)), FileResult::Done) << name;
        EXPECT_EQ(Snapshot(state), Snapshot(expected)) << name;
    }
}

TEST_F(AllCurvesFileTest, SaveRightAfterStartUp) {
    ProgramState state;
    StartEditor(state);
    state.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("Grafiks_001"));
    ASSERT_EQ(SaveAllCurves(state, Dialogs), CommandOutcome::Done);
    const QByteArray bytes = ReadBytes(Folder + "/Grafiks_001.cva");
    const QStringList lines = DecodeCp1251(bytes).split(QStringLiteral("\r\n"));
    // Ten slots without points give ten lines, and the line end after the last one adds an empty
    // eleventh piece.
    ASSERT_EQ(lines.size(), 11);
    // Slots 1 and 2 were committed by the save's switch there and back, so their numbers are
    // written as texts such as " 0"; slots 3 to 10 were never shown and still hold the start-up
    // texts, with empty counts.
    EXPECT_EQ(lines[0], R"(" 0","Кривая №1","",""," 0"," 0"," 38400","2"," 0","1")");
    EXPECT_EQ(lines[1], R"(" 0","Кривая №2","",""," 0"," 0"," 255","2"," 0","1")");
    for (int k = 3; k <= CurveCount; ++k)
        EXPECT_EQ(lines[k - 1], QStringLiteral(R"("","Кривая №%1","","","","","%2","2","","")")
                                    .arg(k)
                                    .arg(QString::fromLatin1(StartColourTexts[k])));
    EXPECT_TRUE(lines[10].isEmpty());

    ProgramState loaded;
    StartEditor(loaded);
    // The load commits slots 1 and 2 as well, so the state to compare with needs the same pair of
    // switches first.
    NextCurve(loaded);
    PreviousCurve(loaded);
    const QStringList started = Snapshot(loaded);
    ASSERT_EQ(LoadAllCurvesFile(loaded, Folder + "/Grafiks_001.cva"), FileResult::Done);
    EXPECT_EQ(Snapshot(loaded), started);
}

TEST_F(AllCurvesFileTest, TenFullCurvesRoundTrip) {
    ProgramState state = FullState();
    state.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("full"));
    ASSERT_EQ(SaveAllCurves(state, Dialogs), CommandOutcome::Done);
    const QByteArray first = ReadBytes(Folder + "/full.cva");
    Dialogs.Choose(QStringLiteral("again"));
    ASSERT_EQ(SaveAllCurves(state, Dialogs), CommandOutcome::Done);
    EXPECT_EQ(ReadBytes(Folder + "/again.cva"), first); // the same table, the same bytes

    ProgramState loaded = BusyState();
    loaded.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("full.cva"));
    ASSERT_EQ(LoadAllCurves(loaded, Dialogs), CommandOutcome::Done);
    EXPECT_EQ(FileRows(loaded.Table), FileRows(state.Table));
    // Saved with curve 4 shown, loaded with curve 1 shown.
    EXPECT_EQ(state.CurrentCurve, 4);
    EXPECT_EQ(loaded.CurrentCurve, 1);
    EXPECT_EQ(loaded.Controls.Label2, "1");
    EXPECT_EQ(loaded.Controls.Text4, "Кривая, номер 1");
    EXPECT_EQ(CountGridPoints(loaded.Grid), MaxPoints);
    EXPECT_EQ(loaded.Table(4, ColX, RowName), "Кривая, номер 4");
}

TEST_F(AllCurvesFileTest, LoadFollowsTheCommitOfSlotsOneAndTwo) {
    // Slot 1: unsorted points, a long name, broken line; slot 2 excluded; slot 5 unsorted.
    const QString header = QStringLiteral(R"("%1","%2","%3","","%4"," 0"," 255","3","%5","%6")");
    // The six places are the point count, name, x units, excluded mark, broken line and line
    // style; the fixed "3" is the thickness. Slot 1 lists x as 3, 1, 2, which its commit sorts to
    // 1, 2, 3, moving "a" to row 3 and "b" to row 1.
    QString text = header.arg(" 3", "Очень длинное имя кривой", "ч", " 0", " 1", "4") +
                   "\r\n\"3\",\"a\"\r\n\"1\",\"b\"\r\n\"2\",\"c\"\r\n" +
                   header.arg(" 1", "Вторая", "мин", "1", " 0", "2") + "\r\n\"9\",\"9\"\r\n";
    // An empty count means that no point lines follow. Slot 5 alone gets two points here, in
    // falling x order.
    for (int k = 3; k <= CurveCount; ++k)
        text += header.arg(k == 5 ? " 2" : "", "", "", "", "", "") + "\r\n" +
                (k == 5 ? "\"2\",\"x\"\r\n\"1\",\"y\"\r\n" : "");
    QByteArray bytes;
    ASSERT_TRUE(AppendCp1251(text, bytes));
    ProgramState state = BusyState();
    // Neither text is in the file: row 7 lies past slot 5's two points, and the auto-zoom row is
    // not among those saved. The load must leave both in place.
    state.Table(5, ColX, RowAutoZoomY) = QStringLiteral("kept");
    state.Table(5, ColX, 7) = QStringLiteral("beyond");
    auto contents = ReadAllCurvesFile(bytes);
    ASSERT_TRUE(contents);
    ShowLoadedCurves(state, std::move(*contents));
    const CurveTable& t = state.Table;
    EXPECT_EQ(t(1, ColX, 1), "1"); // sorted by the load's commit
    EXPECT_EQ(t(1, ColY, 3), "a");
    EXPECT_EQ(t(1, ColX, RowXUnits), "ч");
    EXPECT_EQ(t(2, ColX, RowXUnits), "мин"); // excluded: keeps its own units
    EXPECT_EQ(t(3, ColX, RowXUnits), "ч");
    EXPECT_EQ(t(1, ColX, RowPolyline), " 1");
    EXPECT_EQ(t(1, ColX, RowLineStyle), "4");
    EXPECT_EQ(t(5, ColX, 1), "2"); // never shown: stays unsorted
    EXPECT_EQ(t(5, ColX, RowAutoZoomY), "kept");
    EXPECT_EQ(t(5, ColX, 7), "beyond");
    const EditorControls& c = state.Controls;
    EXPECT_EQ(c.Text4, "Очень длинное имя кривой");
    EXPECT_EQ(c.Check5, 1);
    // A broken line enables the style options 4 to 7 and disables the thickness options 1 to 3.
    // Thickness 3 still selects option 3, and style 4 selects option 3 + 4 = 7.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.Option[k].Enabled, k >= 4) << k;
    EXPECT_TRUE(c.Option[3].Selected);
    EXPECT_TRUE(c.Option[7].Selected);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.LineColour[k], 255);
    EXPECT_EQ(c.Label8, " 3 - точек(ки)");
    EXPECT_EQ(state.Grid.Cell(1, 1), "b");
}

// Slot 1 is put into the editor by the load itself: its stored " 2" (smooth)
// stays " 2" through the load's commit, like any slot ShowCurve shows.
TEST_F(AllCurvesFileTest, TheThirdCheckStateOfSlotOneSurvivesTheLoad) {
    QByteArray bytes = "\" 1\",\"k\",\"\",\"\",\" 0\",\" 2\",\" 255\",\"2\",\" 2\",\"1\"\r\n"
                       "\"1\",\"2\"\r\n";
    for (int k = 2; k <= CurveCount; ++k)
        bytes += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    ProgramState state;
    StartEditor(state);
    auto contents = ReadAllCurvesFile(bytes);
    ASSERT_TRUE(contents);
    ShowLoadedCurves(state, std::move(*contents));
    EXPECT_EQ(state.Controls.Check5, 2);
    EXPECT_EQ(state.Controls.Check2, 2);
    EXPECT_TRUE(state.Controls.Option[1].Enabled);
    EXPECT_EQ(state.Table(1, ColX, RowPolyline), " 2");
    EXPECT_EQ(state.Table(1, ColX, RowNoMarkers), " 2");
}

TEST_F(AllCurvesFileTest, DialogsAndTheirCancel) {
    ProgramState state = BusyState();
    state.DocumentsFolder = Documents.path();
    // The expected state: a copy put through the same two switches that the save makes before it
    // asks.
    ProgramState committed = state;
    NextCurve(committed);
    PreviousCurve(committed);
    Dialogs.Cancel();
    EXPECT_EQ(SaveAllCurves(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(Snapshot(state), Snapshot(committed)); // the commit pair ran before the dialog
    Dialogs.Cancel();
    EXPECT_EQ(LoadAllCurves(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(Snapshot(state), Snapshot(committed));
    EXPECT_TRUE(QDir(Folder).isEmpty());

    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    const FileDialogRequest& save = Dialogs.Requests[0];
    EXPECT_EQ(save.Filter, "Save Grafiks (*.cva)|*.cva");
    EXPECT_EQ(save.OfferedName, "Grafiks_001");
    EXPECT_EQ(save.StartFolder, Folder);
    EXPECT_TRUE(save.AskBeforeReplace);
    EXPECT_EQ(save.DefaultExtension, "cva");
    const FileDialogRequest& open = Dialogs.Requests[1];
    EXPECT_EQ(open.Filter, "Open Grafiks (*.cva)|*.cva");
    EXPECT_TRUE(open.OfferedName.isEmpty());
    EXPECT_EQ(open.StartFolder, Folder);
    EXPECT_TRUE(open.OnlyExisting);
}

TEST_F(AllCurvesFileTest, TextsThatWouldNotReadBackAreNotSaved) {
    ProgramState state = BusyState();
    const QString path = Folder + "/kept.cva";
    ASSERT_EQ(SaveAllCurvesFile(state.Table, path), FileResult::Done);
    const QByteArray kept = ReadBytes(path);
    // Three texts that cannot be read back: a quotation mark would end its quoted field early, ²
    // has no byte in the code page, and 1001 is one above MaxPoints.
    for (const auto& [row, text] :
         {std::pair{RowName, QStringLiteral("5\"")}, std::pair{RowYUnits, QStringLiteral("м²")},
          std::pair{RowPointCount, QStringLiteral("1001")}}) {
        CurveTable table = state.Table;
        table(7, ColX, row) = text;
        EXPECT_EQ(SaveAllCurvesFile(table, path), FileResult::UnsavableText);
        EXPECT_EQ(SaveAllCurvesFile(table, Folder + "/new.cva"), FileResult::UnsavableText);
    }
    CurveTable table = state.Table;
    // Row 2 lies within the four points of slot 1, so the save reaches this cell.
    table(1, ColY, 2) = QStringLiteral("\"");
    EXPECT_EQ(SaveAllCurvesFile(table, path), FileResult::UnsavableText);
    EXPECT_EQ(ReadBytes(path), kept);
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files), QStringList{"kept.cva"});
}

TEST_F(AllCurvesFileTest, FailedSaveLeavesTheOldFileWhole) {
    ProgramState small = BusyState();
    const QString path = Folder + "/work.cva";
    ASSERT_EQ(SaveAllCurvesFile(small.Table, path), FileResult::Done);
    const QByteArray old = ReadBytes(path);

    // A file size limit below the new file's size: the write fails part-way.
    const ProgramState full = FullState();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowers just the soft limit, so that the process may raise it again afterwards. The 10,000
    // points of the full state need far more than these 1000 extra bytes.
    limited.rlim_cur = old.size() + 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult result = SaveAllCurvesFile(full.Table, path);
    // Limit and handler go back before the checks, so that a failed check cannot leave them in
    // force and its output is not cut.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, FileResult::CannotWrite);
    EXPECT_EQ(ReadBytes(path), old);
    // Hidden files are listed too, so that a temporary file left by the failed save would be
    // noticed.
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files | QDir::Hidden), QStringList{"work.cva"});

    // A folder that does not exist.
    EXPECT_EQ(SaveAllCurvesFile(full.Table, Folder + "/none/x.cva"), FileResult::CannotWrite);
}

} // namespace
} // namespace kurvix
