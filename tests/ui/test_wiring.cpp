#include "all_curves_file.h"
#include "cp1251.h"
#include "editor_session.h"
#include "file_commands.h"
#include "form1.h"
#include "form2.h"
#include "graph_picture.h"
#include "office.h"
#include "plot_command.h"
#include "recording_office.h"
#include "render_run.h"
#include "startup.h"
#include "when_shown.h"
#include "wired_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Draws the same example in this process and through the --render command line, and expects
// identical pixels, so the window and the command cannot drift apart.
TEST(WiringTest, ThePlottedPictureIsTheRenderedOne) {
    ProgramState state;
    StartEditor(state);
    LoadStartupFile(state, Example("smooth.cva"));
    ASSERT_EQ(state.Controls.Text4, "sin(x)");
    ASSERT_TRUE(PreparePlot(state));
    const QImage picture = GraphPictureOf(state);
    EXPECT_EQ(picture.size(), QSize(794, 516));

    QTemporaryDir dir;
    const QString png = dir.filePath("smooth.png");
    ASSERT_EQ(Kurvix({"--render", Example("smooth.cva"), png}).Exit, 0);
    // QImage's comparison also looks at the pixel format, and a PNG read back may come in another
    // one; both sides are brought to RGB32 so that just the pixels count.
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));

    Form1 window("1.02", picture, {});
    EXPECT_EQ(window.windowTitle(), "Kurvix 1.02 - Графики кривых");
    EXPECT_EQ(window.findChild<QLabel*>("Picture1")
                  ->pixmap()
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));
}

// Two of the commands throw OfficeError. The window has to contain both: an exception leaving a
// click or the close would end the test before the later buttons are tried.
TEST(WiringTest, GraphWindowButtonsAndUnload) {
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QStringList ran;
    Form1::Commands commands;
    commands.Print = [&] { ran << "print"; };
    // Throws before noting anything, which is why the list checked at the end goes from "print"
    // straight to "word".
    commands.SendToSpreadsheet = [&] { throw OfficeError("the office went away"); };
    commands.SendToWordProcessor = [&] { ran << "word"; };
    commands.Copy = [&] { ran << "copy"; };
    // Notes itself first and then throws, so the list shows that closing ran it exactly once even
    // though it failed.
    commands.Unload = [&] {
        ran << "unload";
        throw OfficeError("the document is closed");
    };
    Form1 window("1.02", picture, commands);
    const struct {
        const char* Button;
        const char* Tip;
    } buttons[] = {{"Command1", "Печать графика кривых"},
                   {"Command2", "Отправить в MS Excel график и таблицы кривых"},
                   {"Command4", "Отправить в MS Word график и таблицы кривых"},
                   {"Command3", "Скопировать график кривых в буфер обмена"}};
    // click() runs the command before it returns, so the order of this table is the order of the
    // entries in ran.
    for (const auto& b : buttons) {
        auto* button = window.findChild<QPushButton*>(b.Button);
        ASSERT_NE(button, nullptr) << b.Button;
        EXPECT_EQ(button->toolTip(), b.Tip);
        button->click();
    }
    for (const char* label : {"Label5", "Label6", "Label1", "Label3"})
        EXPECT_NE(window.findChild<QLabel*>(label), nullptr) << label;
    EXPECT_EQ(window.findChild<QLabel*>("Label6")->text(), "Отправить в Excel");
    window.show();
    window.close();
    EXPECT_EQ(ran, QStringList({"print", "word", "copy", "unload"}));
}

TEST(WiringTest, SaveDialogCarriesTheRequest) {
    QTemporaryDir documents;
    // The folder exists before the dialog is asked for, since the test expects the dialog to open
    // inside it.
    QDir(documents.path()).mkpath("Мои Графики/One");
    QtFileDialogs dialogs;
    QString directory, selected, filter;
    bool confirms = false;
    // ChooseFileToSave does not return while its dialog is open. The zero timer is queued first
    // and fires in the dialog's own event loop, where it copies out what is shown and then rejects
    // the dialog to let the call return.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                directory = dialog->directory().absolutePath();
                // fileNameEdit is the object name inside Qt's own dialog. Without such a child
                // selected stays empty, and the check of the offered name fails instead of the
                // test crashing.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    selected = name->text();
                filter = dialog->nameFilters().value(0);
                confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
                dialog->reject();
            }
    });
    const auto chosen = dialogs.ChooseFileToSave(CurveSaveDialog(documents.path()));
    EXPECT_FALSE(chosen.has_value()); // rejected: the command is cancelled
    EXPECT_EQ(directory, documents.path() + "/Мои Графики/One");
    EXPECT_TRUE(selected.endsWith("Grafik_001")) << selected.toStdString();
    EXPECT_EQ(filter, "Save Grafik (*.cvo)");
    EXPECT_TRUE(confirms);
}

// Saves four times into one folder through the real dialog. The chosen filter decides the format
// and the added extension: "graph.png" under the SVG filter becomes "graph.png.svg" and holds SVG.
TEST(WiringTest, ThePictureSaveWritesTheFormatOfTheChosenFilter) {
    ProgramState state;
    StartEditor(state);
    LoadStartupFile(state, Example("smooth.cva"));
    ASSERT_TRUE(PreparePlot(state));
    QTemporaryDir documents;
    Form1::Commands commands;
    commands.SaveAs = [&](const QString& path) {
        return DrawGraphInto(path, state.Table, ZoomOf(state));
    };
    commands.SaveFolder = documents.path();
    Form1 window("1.02", GraphPictureOf(state), commands);

    struct Case {
        int FilterSteps; // Down presses in the file-type list, as a user chooses
        const char* Typed;
        const char* Written;
        // The bytes the file must begin with; the name alone would not show which format was
        // written.
        QByteArray Magic;
    };
    const QByteArray png("\x89PNG\r\n\x1a\n"), svg("<?xml");
    for (const Case& c :
         {Case{0, "bild", "bild.png", png}, Case{1, "bild", "bild.svg", svg},
          Case{0, "Kurve.PNG", "Kurve.PNG", png}, Case{1, "graph.png", "graph.png.svg", svg}}) {
        QString directory;
        // Set up before SavePictureAs, which blocks until the dialog closes, and scoped to one
        // round so that each case gets its own handler.
        const WhenShown<QFileDialog> user([&](QFileDialog& dialog) {
            // As a user would: once the dialog is up and has read its folder,
            // that is its list shows what the folder holds for the filter.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            directory = dialog.directory().absolutePath();
            const auto* model = dialog.findChild<QFileSystemModel*>();
            EXPECT_TRUE(
                model && QTest::qWaitFor([&] {
                    // The file model reads its folder in the background. The expected count uses
                    // the model's own filters, so hidden entries do not matter; for the empty
                    // folder of the first round both sides are 0.
                    return model->rowCount(model->index(directory)) ==
                           QDir(directory).entryList(model->nameFilters(), model->filter()).size();
                }));
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            for (int i = 0; i < c.FilterSteps; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            name->selectAll(); // the name typed over the offered one
            QTest::keyClicks(name, c.Typed);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(&dialog, "accept"); // the Save button
        });
        window.SavePictureAs();
        EXPECT_EQ(directory, documents.path()) << c.Typed;
        QFile written(documents.filePath(c.Written));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.Written;
        EXPECT_EQ(written.read(c.Magic.size()), c.Magic) << c.Written;
    }
    // The four cases write four different names, so a count of 4 also rules out a stray file such
    // as a "graph.png" beside "graph.png.svg".
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 4); // nothing else written
}

// The extension is compared without regard to case, so "a.SVG" stays as it is. Just the filter's
// own extension counts: "v1.2" is not taken to have one and becomes "v1.2.png".
TEST(PictureSavePathTest, TheFiltersExtensionIsAddedUnlessThereAlready) {
    const QString png = "PNG (*.png)", svg = "SVG (*.svg)";
    EXPECT_EQ(PictureSavePath("/d/a", png), "/d/a.png");
    EXPECT_EQ(PictureSavePath("/d/a", svg), "/d/a.svg");
    EXPECT_EQ(PictureSavePath("/d/a.SVG", svg), "/d/a.SVG");
    EXPECT_EQ(PictureSavePath("/d/a.svg", png), "/d/a.svg.png");
    EXPECT_EQ(PictureSavePath("/d/v1.2", png), "/d/v1.2.png");
}

// The quote is dropped and the typing goes on, giving "ab". Fields in the curve files stand
// between double quotes, so one inside a name would break the line.
TEST(WiringTest, NameAndUnitBoxesTakeOnlyWhatTheFilesHold) {
    ProgramState state;
    StartEditor(state);
    Form2 editor(state);
    auto* name = editor.findChild<QLineEdit*>("Text4");
    name->clear();
    QTest::keyClicks(name, "a\"b");
    EXPECT_EQ(state.Controls.Text4, "ab");
    EXPECT_EQ(name->text(), "ab");
}

// A hand-made all-curves file: the given header lines and points in order,
// then empty slots up to ten, in Windows-1251.
QString WriteCurvesFile(const QTemporaryDir& dir, const QStringList& lines, int slots) {
    QString text = lines.join("\r\n") + "\r\n";
    // slots must equal the number of header lines in the given text. With 2 of them the padding
    // starts at slot 3 and runs to CurveCount.
    for (int k = slots + 1; k <= CurveCount; ++k)
        text += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    QByteArray bytes;
    EXPECT_TRUE(AppendCp1251(text, bytes));
    const QString path = dir.filePath("curves.cva");
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    return path;
}

// The limit binds typing and pasting, not loading: the name has 21 characters where typing stops
// at 10. A longer text may be shortened, undone, committed and saved, but not added to.
TEST(WiringTest, LongNamesAndUnitsFromAFileStayWholeAndTypingIsLimited) {
    QTemporaryDir dir;
    const QString longName = "ОченьДлинноеИмяКривой";
    const QString path = WriteCurvesFile(dir,
                                         {"\" 0\",\"" + longName +
                                          "\",\"миллисекунды\",\"милливольты\",\" 0\",\" 0\","
                                          "\" 38400\",\"2\",\" 0\",\"1\""},
                                         1);
    ProgramState state;
    StartEditor(state);
    Form2 editor(state);
    LoadStartupFile(state, path);
    // The file was loaded into the state behind the open form, so the form has to be told to show
    // it.
    editor.ShowModel();
    auto* name = editor.findChild<QLineEdit*>("Text4");
    auto* xUnits = editor.findChild<QLineEdit*>("Text8");
    auto* yUnits = editor.findChild<QLineEdit*>("Text7");
    EXPECT_EQ(name->text(), longName);
    EXPECT_EQ(xUnits->text(), "миллисекунды");
    EXPECT_EQ(yUnits->text(), "милливольты");
    name->selectAll();
    name->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), longName);

    // One click, End, BackSpace: the other 20 characters stay.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_Backspace);
    const QString shortened = longName.chopped(1);
    EXPECT_EQ(state.Controls.Text4, shortened);
    QTest::keyClicks(name, "xy"); // a text over the limit grows no further
    EXPECT_EQ(name->text(), shortened);
    // The refused "xy" must leave no undo step of its own, or this one undo would not bring back
    // the character BackSpace took.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier); // undo brings the whole name back
    EXPECT_EQ(state.Controls.Text4, longName);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "z");
    EXPECT_EQ(name->text(), longName.chopped(2));
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(state.Controls.Text4, longName.chopped(3));
    QTest::keyClick(xUnits, Qt::Key_Home);
    QTest::keyClick(xUnits, Qt::Key_Delete);
    EXPECT_EQ(state.Controls.Text8, "иллисекунды");

    // The commit and the save keep what the boxes hold.
    QTest::mouseClick(editor.findChild<QWidget*>("Command3"), Qt::LeftButton);
    QTest::mouseClick(editor.findChild<QWidget*>("Command7"), Qt::LeftButton);
    const QString saved = dir.filePath("saved.cva");
    ASSERT_EQ(SaveAllCurvesFile(state.Table, saved), FileResult::Done);
    const auto contents = ReadAllCurvesFile(*ReadWholeFile(saved));
    ASSERT_TRUE(contents);
    EXPECT_EQ((*contents)[0].Header[1], longName.chopped(3));
    EXPECT_EQ((*contents)[0].Header[2], "иллисекунды");
    EXPECT_EQ((*contents)[0].Header[3], "милливольты");
    EXPECT_EQ(name->text(), longName.chopped(3));

    // What is typed or pasted stops at the limit, also over a longer text.
    name->setSelection(2, 1);
    QTest::keyClicks(name, "q"); // 18 characters would stay: nothing fits
    EXPECT_EQ(name->text(), longName.chopped(3));
    name->selectAll();
    QApplication::clipboard()->setText("123456789012345");
    // With everything selected nothing is left to count, so the 15 pasted characters are cut to
    // the first 10 rather than refused as a whole.
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(state.Controls.Text4, "1234567890");
    name->clear();
    QTest::keyClicks(name, "ABCDEFGHIJKL");
    EXPECT_EQ(name->text(), "ABCDEFGHIJ");
    EXPECT_EQ(state.Controls.Text4, "ABCDEFGHIJ");
    yUnits->clear();
    QApplication::clipboard()->setText("1234567890");
    QTest::keyClick(yUnits, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(state.Controls.Text7, "12345678");
}

// A smooth curve stored as " 2" stays " 2" and smooth once shown and committed.
TEST(WiringTest, TheThirdCheckStateSurvivesTheEditor) {
    QTemporaryDir dir;
    // Slot 1 has a count of 0, so the next header follows it directly; slot 2 announces 5 points
    // and is followed by five lines. Its two " 2" fields are the no-markers and the broken-line
    // settings.
    const QString path =
        WriteCurvesFile(dir,
                        {"\" 0\",\"a\",\"\",\"\",\" 0\",\" 0\",\" 38400\",\"2\",\" 0\",\"1\"",
                         "\" 5\",\"b\",\"\",\"\",\" 0\",\" 2\",\" 255\",\"2\",\" 2\",\"1\"",
                         "\"0\",\"0\"", "\"1\",\"3\"", "\"2\",\"1\"", "\"3\",\"4\"", "\"4\",\"2\""},
                        2);
    ProgramState state;
    StartEditor(state);
    Form2 editor(state);
    LoadStartupFile(state, path);
    editor.ShowModel();
    QTest::mouseClick(editor.findChild<QWidget*>("Command3"), Qt::LeftButton); // slot 2
    ASSERT_EQ(editor.findChild<QLabel*>("Label2")->text(), "2");
    auto* check5 = editor.findChild<QCheckBox*>("Check5");
    EXPECT_EQ(check5->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor.findChild<QCheckBox*>("Check2")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor.findChild<QCheckBox*>("Check1")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(editor.findChild<QRadioButton*>("Option1")->isEnabled());      // smooth: thickness
    QTest::mouseClick(editor.findChild<QWidget*>("Command7"), Qt::LeftButton); // commit
    // The table holds texts, so the leading blank is part of the value that has to survive.
    EXPECT_EQ(state.Table(2, ColX, RowPolyline), " 2");
    EXPECT_EQ(state.Table(2, ColX, RowNoMarkers), " 2");
    const QString saved = dir.filePath("saved.cva");
    ASSERT_EQ(SaveAllCurvesFile(state.Table, saved), FileResult::Done);
    const auto contents = ReadAllCurvesFile(*ReadWholeFile(saved));
    ASSERT_TRUE(contents);
    EXPECT_EQ((*contents)[1].Header[8], " 2");

    // The same file drawn from its texts, never shown in the editor.
    ProgramState unshown;
    StartEditor(unshown);
    auto read = ReadAllCurvesFile(*ReadWholeFile(path));
    ASSERT_TRUE(read);
    for (int k = 1; k <= CurveCount; ++k) {
        const SlotContents& slot = (*read)[k - 1];
        // AllCurvesHeaderRows gives the table row of each header field. The points go to rows 1
        // and up, so Points[0] lands in row 1.
        for (std::size_t h = 0; h < AllCurvesHeaderRows.size(); ++h)
            unshown.Table(k, ColX, AllCurvesHeaderRows[h]) = slot.Header[h];
        for (std::size_t i = 0; i < slot.Points.size(); ++i) {
            unshown.Table(k, ColX, int(i) + 1) = slot.Points[i].first;
            unshown.Table(k, ColY, int(i) + 1) = slot.Points[i].second;
        }
    }
    ASSERT_TRUE(PreparePlot(state));
    // unshown never goes through PreparePlot, so it takes the zoom from state; with different
    // zooms the pictures could differ for a reason unrelated to the check state.
    unshown.AutoZoomPercent = state.AutoZoomPercent;
    const QImage smooth = GraphPictureOf(unshown);
    EXPECT_EQ(GraphPictureOf(state), smooth);
    // Changes one cell and expects another picture, which shows that the equality above really
    // depends on the smooth setting.
    unshown.Table(2, ColX, RowPolyline) = " 1"; // the broken line draws otherwise
    EXPECT_NE(GraphPictureOf(unshown), smooth);

    // A click gives clear or ticked, never the third state.
    QTest::mouseClick(editor.findChild<QWidget*>("Command3"), Qt::LeftButton);
    // From the third state the first click gives ticked and 1, the second clear and 0. Option1
    // follows along: disabled for a broken line, enabled for a smooth one.
    QTest::mouseClick(check5, Qt::LeftButton);
    EXPECT_EQ(check5->checkState(), Qt::Checked);
    EXPECT_EQ(state.Controls.Check5, 1);
    EXPECT_FALSE(editor.findChild<QRadioButton*>("Option1")->isEnabled());
    QTest::mouseClick(check5, Qt::LeftButton);
    EXPECT_EQ(check5->checkState(), Qt::Unchecked);
    EXPECT_EQ(state.Controls.Check5, 0);
    EXPECT_TRUE(editor.findChild<QRadioButton*>("Option1")->isEnabled());
}

// All three loads work on the same state, so the name and the 11 points of the first one show that
// a missing file and a name of another kind leave it untouched.
TEST(WiringTest, AFileNamedAtStartIsLoaded) {
    ProgramState state;
    StartEditor(state);
    LoadStartupFile(state, Example("parabola.cvo"));
    EXPECT_EQ(state.Controls.Text4, "парабола");
    EXPECT_EQ(CountGridPoints(state.Grid), 11);
    LoadStartupFile(state, Example("missing.cva")); // nothing changes
    EXPECT_EQ(state.Controls.Text4, "парабола");
    LoadStartupFile(state, "notes.txt");
    EXPECT_EQ(CountGridPoints(state.Grid), 11);
}

TEST(WiringTest, TheEditingLinkFillsTheGridUntilThePlot) {
    testing::WiredEditor wired;
    EditorSession& session = wired.Session;
    const std::shared_ptr<testing::RecordingOffice>& office = wired.Office;
    Form2& editor = wired.Editor;
    int graphs = 0;
    editor.ShowGraph = [&] { ++graphs; };

    QTest::mouseClick(editor.findChild<QWidget*>("Command1"), Qt::LeftButton);
    auto* timer = editor.findChild<QTimer*>("Timer1");
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    office->SetCell(1, 1, 0, 2.5); // the user types into the sheet
    office->SetCell(1, 1, 1, 7.0);
    QMetaObject::invokeMethod(timer, "timeout"); // one tick
    EXPECT_EQ(session.State.Grid.Cell(1, 0), "2.5");
    EXPECT_EQ(editor.findChild<QLabel*>("Label8")->text(), " 1 - точек(ки)");
    EXPECT_TRUE(timer->isActive());

    QTest::mouseClick(editor.findChild<QWidget*>("Command2"), Qt::LeftButton); // plot ends the link
    EXPECT_EQ(graphs, 1);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(session.Office.EditSheet, nullptr);
}

} // namespace
} // namespace kurvix
