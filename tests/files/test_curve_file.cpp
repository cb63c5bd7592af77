/*
 * Checks the single-curve .cvo format: the bytes made from the editor's controls and grid, loading
 * and saving by path, and the two commands with their dialogs. A load replaces the shown curve in
 * the controls and grid and leaves the table and slot number alone, so results are read from the
 * editor directly, with no curve switch. Round trips compare CurveView, which holds what the file
 * carries; tests that expect no change compare whole snapshots. The commands work in Folder once a
 * test has pointed DocumentsFolder at the temporary directory.
 */
#include "curve_file.h"
#include "file_commands.h"
#include "file_test_support.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace kurvix {
namespace {

using namespace kurvix::testing;

// What the single-curve file carries of the editor: the curve's controls and
// every grid row.
QStringList CurveView(const ProgramState& state) {
    const EditorControls& c = state.Controls;
    QStringList out{c.Text4, c.Text8, c.Text7, c.Label8};
    // Check3, Check4 and Combo1 are left out because a load does not touch them.
    for (int v : {c.Check1, c.Check2, c.Check5})
        out << QString::number(v);
    for (int i = 1; i <= 7; ++i)
        out << QStringLiteral("%1%2 %3")
                   .arg(c.Option[i].Selected)
                   .arg(c.Option[i].Enabled)
                   .arg(c.LineColour[i]);
    // All rows are compared, empty ones too, so a point left from an earlier curve shows. The bar
    // keeps the columns apart: "1" and "2" give 1|2, while "12" and an empty cell give 12|.
    for (int r = 1; r <= MaxPoints; ++r)
        out << state.Grid.Cell(r, 0) + u'|' + state.Grid.Cell(r, 1);
    return out;
}

// The state of the first example: two points, thickness 2, smooth, solid style.
void ShowExampleCurve(ProgramState& state) {
    // Sets the texts and points alone; colour, thickness and style are those of StartEditor, which
    // has to run first.
    state.Controls.Text4 = QStringLiteral("Кривая №1");
    state.Controls.Text8 = QStringLiteral("с");
    state.Controls.Text7 = QStringLiteral("м");
    state.Grid.Cell(1, 0) = QStringLiteral("0");
    state.Grid.Cell(1, 1) = QStringLiteral("1.5");
    state.Grid.Cell(2, 0) = QStringLiteral("1");
    state.Grid.Cell(2, 1) = QStringLiteral("2");
}

class CurveFileTest : public testing::DocumentsTest {
protected:
    CurveFileTest() : DocumentsTest("One") {}
};

TEST_F(CurveFileTest, ExampleBothWays) {
    ProgramState shown;
    StartEditor(shown);
    ShowExampleCurve(shown);
    EXPECT_EQ(CurveFileBytes(shown.Controls, shown.Grid), ReadFixture("example.cvo"));

    ProgramState state = BusyState(); // eight points, broken line, style 3
    const QStringList before = Snapshot(state);
    Dialogs.Choose(FixturePath("example.cvo"));
    ASSERT_EQ(LoadCurve(state, Dialogs), CommandOutcome::Done);
    const EditorControls& c = state.Controls;
    EXPECT_EQ(c.Text4, "Кривая №1");
    EXPECT_EQ(c.Text8, "с");
    EXPECT_EQ(c.Text7, "м");
    EXPECT_EQ(c.Check1, 0);
    EXPECT_EQ(c.Check2, 0);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.LineColour[k], 38400);
    EXPECT_EQ(c.Label8, " 2 - точек(ки)");
    EXPECT_EQ(state.PointCount, 2);
    // Broken line 0 over a ticked Check5: thickness options on, style options off.
    EXPECT_EQ(c.Check5, 0);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.Option[k].Enabled, k <= 3) << k;
    EXPECT_TRUE(c.Option[2].Selected);
    // Styles 1 to 4 are options 4 to 7, so style 1 of the file selects option 4 in place of the
    // option 6 shown before.
    EXPECT_TRUE(c.Option[4].Selected);
    EXPECT_FALSE(c.Option[6].Selected);
    EXPECT_EQ(CountGridPoints(state.Grid), 2); // the eight shown before are gone
    EXPECT_EQ(state.Grid.Cell(1, 1), "1.5");
    EXPECT_EQ(state.Grid.Cell(2, 0), "1");

    // Nothing else moves: table, slot number, auto-zoom boxes, threshold.
    ProgramState untouched = BusyState();
    EXPECT_EQ(c.Check3, untouched.Controls.Check3);
    EXPECT_EQ(c.Check4, untouched.Controls.Check4);
    EXPECT_EQ(c.Combo1, untouched.Controls.Combo1);
    EXPECT_EQ(c.Label2, "3");
    // Puts back the three parts that the load may change; if the rest was left alone, the whole
    // snapshot is then the same as before the load.
    state.Controls = untouched.Controls;
    state.Grid = untouched.Grid;
    state.PointCount = untouched.PointCount;
    EXPECT_EQ(Snapshot(state), before);
}

TEST_F(CurveFileTest, LinuxLineEndsLoadAsCrLf) {
    ProgramState expected = BusyState();
    ASSERT_EQ(LoadCurveFile(expected, FixturePath("example.cvo")), FileResult::Done);
    for (const char* name : {"lf_only.cvo", "no_final_line_end.cvo"}) {
        ProgramState state = BusyState();
        EXPECT_EQ(LoadCurveFile(state, FixturePath(name)), FileResult::Done) << name;
        EXPECT_EQ(Snapshot(state), Snapshot(expected)) << name;
    }
}

struct RoundTripCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    void (*Prepare)(ProgramState&);
};

// A failing case reads as its name in ctest's log.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.Name;
}

// Adds the parameter interface alone, since CurveFileTest already brings in the Test base and
// TestWithParam would bring a second one.
class CurveRoundTripTest : public CurveFileTest,
                           public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CurveRoundTripTest, LoadsBackWhatWasSaved) {
    ProgramState saved;
    StartEditor(saved);
    saved.DocumentsFolder = Documents.path();
    GetParam().Prepare(saved);
    Dialogs.Choose(QStringLiteral("curve"));
    ASSERT_EQ(SaveCurve(saved, Dialogs), CommandOutcome::Done);
    const QByteArray bytes = ReadBytes(Folder + "/curve.cvo");

    ProgramState loaded = BusyState();
    loaded.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("curve.cvo"));
    ASSERT_EQ(LoadCurve(loaded, Dialogs), CommandOutcome::Done);
    // Prepare writes cells directly, which leaves the saved state's label behind; the load sets it
    // from its points, so the label is brought up to date before comparing.
    saved.Controls.Label8 = PointsLabelText(CountGridPoints(saved.Grid));
    EXPECT_EQ(CurveView(loaded), CurveView(saved));
    EXPECT_EQ(loaded.PointCount, saved.PointCount);
    EXPECT_EQ(CurveFileBytes(loaded.Controls, loaded.Grid), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveRoundTripTest,
    ::testing::Values(RoundTripCase{"NoPoints", [](ProgramState&) {}},
                      RoundTripCase{"ThreePointsOverEight",
                                    [](ProgramState& s) {
                                        for (int i = 1; i <= 3; ++i)
                                            s.Grid.Cell(i, 0) = QString::number(i);
                                        // Rows 1 and 3 keep an empty y, and the blank in " 7" must
                                        // survive the trip.
                                        s.Grid.Cell(2, 1) = QStringLiteral(" 7");
                                    }},
                      RoundTripCase{"CyrillicCommaAndBlanks",
                                    [](ProgramState& s) {
                                        // Quoted texts keep their commas and outer blanks, so
                                        // neither may split or shorten the name.
                                        s.Controls.Text4 = QStringLiteral(" Ёлка, ветвь №2 ");
                                        s.Controls.Text8 = QStringLiteral("a,b");
                                        s.Controls.Text7 = QStringLiteral("кг/м");
                                        s.Grid.Cell(1, 0) = QStringLiteral("один");
                                        s.Grid.Cell(1, 1) = QStringLiteral("-1E+16");
                                    }},
                      RoundTripCase{"BrokenLineAllSwitches",
                                    [](ProgramState& s) {
                                        s.Controls.Check1 = 1;
                                        s.Controls.Check2 = 1;
                                        SetLineColours(s.Controls, 0xFFFFFF);
                                        // Thickness is chosen while options 1 to 3 are enabled;
                                        // SetCheck5 then turns the broken line on and enables
                                        // options 4 to 7 instead, from which the style is taken.
                                        SelectOption(s.Controls, 3);
                                        SetCheck5(s.Controls, 1);
                                        SelectOption(s.Controls, 7);
                                    }},
                      RoundTripCase{"ThousandPoints",
                                    [](ProgramState& s) {
                                        for (int i = 1; i <= MaxPoints; ++i) {
                                            // 17 significant digits make long texts, which must
                                            // come back character for character.
                                            s.Grid.Cell(i, 0) = QString::number(i * 0.001, 'g', 17);
                                            s.Grid.Cell(i, 1) = QString::number(-i);
                                        }
                                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A broken-line item 2 (a smooth curve) stays 2 in Check5 and in the saved
// file; the thickness options stay on. Excluded 9 shows the third state too.
TEST_F(CurveFileTest, TheThirdCheckStateLoadsAndSavesBack) {
    const QString path = Documents.filePath("third.cvo");
    WriteBytes(path, "1,\"k\",\"\",\"\",9,2,255\r\n\"2\"\r\n2\r\n\"1\"\r\n\"1\",\"2\"\r\n");
    ProgramState state = BusyState(); // a broken line shown
    ASSERT_EQ(LoadCurveFile(state, path), FileResult::Done);
    const EditorControls& c = state.Controls;
    EXPECT_EQ(c.Check1, 2);
    EXPECT_EQ(c.Check2, 2);
    EXPECT_EQ(c.Check5, 2);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.Option[k].Enabled, k <= 3) << k;
    const QString saved = Documents.filePath("saved.cvo");
    ASSERT_EQ(SaveCurveFile(state, saved), FileResult::Done);
    // The 9 is saved as 2, since the save writes the check box's state and not the number once
    // read.
    EXPECT_TRUE(ReadBytes(saved).startsWith("1,\"k\",\"\",\"\",2,2,255\r\n\"2\"\r\n2\r\n"));
}

TEST_F(CurveFileTest, EmptyCurveIsFourHeaderLines) {
    ProgramState state;
    StartEditor(state);
    // Point count 0, no units, both switches off and colour 38400 on the first line, then
    // thickness, broken line and style. The split before the 1 keeps it out of the \xB9 escape.
    EXPECT_EQ(CurveFileBytes(state.Controls, state.Grid),
              QByteArray("0,\"\xCA\xF0\xE8\xE2\xE0\xFF \xB9"
                         "1\",\"\",\"\",0,0,38400\r\n\"2\"\r\n0\r\n\"1\"\r\n"));
}

TEST_F(CurveFileTest, BarePointValuesKeepTheirText) {
    ProgramState state = BusyState();
    const QString path = Documents.path() + "/bare.cvo";
    // Blanks around an unquoted value are dropped, so " 1.50 " gives 1.50, but the text is not
    // rewritten as a number: 1.50 keeps its zero and 2e1 does not become 20. Style 4 selects
    // option 7.
    testing::WriteBytes(path, "2,n,,,0,0,0\r\n1\r\n1\r\n4\r\n 1.50 ,2e1\r\n-3,x\r\n");
    ASSERT_EQ(LoadCurveFile(state, path), FileResult::Done);
    EXPECT_EQ(state.Grid.Cell(1, 0), "1.50");
    EXPECT_EQ(state.Grid.Cell(1, 1), "2e1");
    EXPECT_EQ(state.Grid.Cell(2, 0), "-3");
    EXPECT_EQ(state.Controls.Text4, "n");
    EXPECT_TRUE(state.Controls.Option[1].Selected);
    EXPECT_TRUE(state.Controls.Option[7].Selected);
    EXPECT_EQ(state.Controls.Check5, 1);
}

TEST_F(CurveFileTest, PathsThatAreNoCurveFileChangeNothing) {
    ProgramState state = BusyState();
    const QStringList before = Snapshot(state);
    // A missing file, a folder and a device. /dev/zero never ends, so it has to be refused before
    // an attempt to read it whole.
    for (const QString& path : {Folder + "/missing.cvo", Folder, QStringLiteral("/dev/zero")})
        EXPECT_EQ(LoadCurveFile(state, path), FileResult::CannotOpen) << path.toStdString();
    EXPECT_EQ(Snapshot(state), before);
}

TEST_F(CurveFileTest, SaveDialogAndItsCancel) {
    ProgramState state = BusyState();
    state.DocumentsFolder = Documents.path();
    // A wrong count on purpose, so that the value set by the save command can be seen.
    state.PointCount = 99;
    Dialogs.Cancel();
    const QStringList before = Snapshot(state);
    EXPECT_EQ(SaveCurve(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(state.PointCount, 8); // set before the dialog, kept on cancel
    // Undoes the one expected change, so that the snapshots can match.
    state.PointCount = 99;
    EXPECT_EQ(Snapshot(state), before);
    EXPECT_TRUE(QDir(Folder).isEmpty());

    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    const FileDialogRequest& r = Dialogs.Requests[0];
    EXPECT_EQ(r.Filter, "Save Grafik (*.cvo)|*.cvo");
    EXPECT_EQ(NameFilterOf(r.Filter), "Save Grafik (*.cvo)");
    EXPECT_EQ(r.OfferedName, "Grafik_001");
    EXPECT_EQ(r.StartFolder, Folder); // "Мои графики" found as the installed "Мои Графики"
    EXPECT_TRUE(r.AskBeforeReplace);
    EXPECT_FALSE(r.OnlyExisting);
    EXPECT_EQ(r.DefaultExtension, "cvo");
}

TEST_F(CurveFileTest, OfferedNameAndReplaceOnlyAfterConfirmation) {
    ProgramState state = BusyState();
    state.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("Grafik_001"));
    ASSERT_EQ(SaveCurve(state, Dialogs), CommandOutcome::Done);
    EXPECT_EQ(Dialogs.ReplaceQuestions, 0);
    const QString path = Folder + "/Grafik_001.cvo";
    const QByteArray first = ReadBytes(path);
    EXPECT_TRUE(first.startsWith("8,\"\xCF\xEE\xEA\xE0\xE7\xE0\xED\xED\xE0\xFF\",\"\xEC\xEC\""));

    // A ninth point makes the new file start with 9, which tells it from the first one.
    state.Grid.Cell(9, 0) = QStringLiteral("0");
    // The second argument answers the replace question: false refuses, and the command then ends
    // as cancelled with the old file kept.
    Dialogs.Choose(QStringLiteral("Grafik_001"), false);
    EXPECT_EQ(SaveCurve(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(ReadBytes(path), first);
    Dialogs.Choose(QStringLiteral("Grafik_001.cvo"), true);
    EXPECT_EQ(SaveCurve(state, Dialogs), CommandOutcome::Done);
    // One question for the refusal and one for the consent; the first save found no file to
    // replace.
    EXPECT_EQ(Dialogs.ReplaceQuestions, 2);
    EXPECT_TRUE(ReadBytes(path).startsWith("9,"));
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files), QStringList{"Grafik_001.cvo"});
}

TEST_F(CurveFileTest, TextsThatWouldNotReadBackAreNotSaved) {
    ProgramState state = BusyState();
    state.DocumentsFolder = Documents.path();
    Dialogs.Choose(QStringLiteral("kept"));
    ASSERT_EQ(SaveCurve(state, Dialogs), CommandOutcome::Done);
    const QByteArray kept = ReadBytes(Folder + "/kept.cvo");

    // Case 0 puts a quotation mark in the name, case 1 a character outside the code page in the
    // units, and the default a quotation mark in a point.
    const auto spoil = [](ProgramState& s, int which) {
        switch (which) {
        case 0:
            s.Controls.Text4 = QStringLiteral("5\" экран");
            break;
        case 1:
            s.Controls.Text7 = QStringLiteral("м²");
            break;
        default:
            s.Grid.Cell(3, 1) = QStringLiteral("\"1\"");
            break;
        }
    };
    for (int which = 0; which < 3; ++which) {
        ProgramState spoilt = BusyState();
        spoilt.DocumentsFolder = Documents.path();
        spoil(spoilt, which);
        // Tries an existing file and a new one: the first must stay as it was, the second must not
        // appear.
        for (const char* name : {"kept", "new"}) {
            Dialogs.Choose(QString::fromLatin1(name));
            EXPECT_EQ(SaveCurve(spoilt, Dialogs), CommandOutcome::Failed) << which;
        }
    }
    EXPECT_EQ(ReadBytes(Folder + "/kept.cvo"), kept);
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files), QStringList{"kept.cvo"});
}

TEST_F(CurveFileTest, OpenDialogAndItsCancel) {
    ProgramState state = BusyState();
    state.DocumentsFolder = Documents.path();
    const QStringList before = Snapshot(state);
    Dialogs.Cancel();
    // The answers are used in order, one for each load: first the cancel, then a name with no file
    // behind it.
    Dialogs.Choose(QStringLiteral("absent.cvo")); // the dialog lets only existing files through
    EXPECT_EQ(LoadCurve(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(LoadCurve(state, Dialogs), CommandOutcome::Cancelled);
    EXPECT_EQ(Snapshot(state), before);
    const FileDialogRequest& r = Dialogs.Requests.at(0);
    EXPECT_EQ(r.Filter, "Open Grafik (*.cvo)|*.cvo");
    EXPECT_TRUE(r.OfferedName.isEmpty());
    EXPECT_EQ(r.StartFolder, Folder);
    EXPECT_TRUE(r.OnlyExisting);
    EXPECT_FALSE(r.AskBeforeReplace);
}

} // namespace
} // namespace kurvix
