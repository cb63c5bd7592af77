// The editor and the graph window on an X desktop as a user meets them: keys
// from the X server (xdotool) and a clipboard that another program owns (xclip).
#include "editor_session.h"
#include "form1.h"
#include "form2.h"
#include "recording_office.h"
#include "startup.h"
#include "when_shown.h"
#include "wired_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X desktop (scripts/on_desktop.sh)";
        for (const char* tool : {"xdotool", "xclip"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is missing (scripts/packages installs it)";
    }
    void TearDown() override {
        Owner.kill();
        Owner.waitForFinished();
    }

    // Another program takes the clipboard with the text.
    void Offer(const QString& text) {
        Owner.kill();
        Owner.waitForFinished();
        Owner.start("xclip", {"-selection", "clipboard", "-t", "UTF8_STRING", "-quiet"});
        ASSERT_TRUE(Owner.waitForStarted());
        Owner.write(text.toUtf8());
        Owner.closeWriteChannel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == text; }));
    }
    // Keys pressed on the keyboard, as xdotool names them ("ctrl+v").
    static void Press(const QString& keys) {
        ASSERT_EQ(QProcess::execute("xdotool", {"key", keys}), 0) << keys.toStdString();
    }

    QProcess Owner;
};

TEST_F(DesktopInputTest, TheEditorsKeysWorkRightAfterStartUp) {
    testing::WiredEditor wired;
    EditorSession& session = wired.Session;
    const std::shared_ptr<testing::RecordingOffice>& office = wired.Office;
    Form2& editor = wired.Editor;
    editor.show();
    editor.activateWindow(); // as the window manager gives a new window the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    auto* name = editor.findChild<QLineEdit*>("Text4");
    ASSERT_EQ(QApplication::focusWidget(), name); // where start-up leaves the focus
    auto* count = editor.findChild<QLabel*>("Label8");

    // Cells copied from a spreadsheet: the points, not the name's text.
    Offer("X\tF(X)\n1\t2\n3\t4\n5\t6\n");
    Press("ctrl+v");
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text() == " 3 - точек(ки)"; }))
        << count->text().toStdString();
    EXPECT_EQ(name->text(), "Кривая №1");

    // One line of text: the name box's own paste.
    Offer("Синус");
    name->selectAll();
    Press("ctrl+v");
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == "Синус"; }))
        << name->text().toStdString();
    EXPECT_EQ(session.State.Controls.Text4, "Синус");
    EXPECT_EQ(count->text(), " 3 - точек(ки)");

    // "Редактировать таблицу" from the name box: the link opens a spreadsheet.
    Press("ctrl+e");
    auto* timer = editor.findChild<QTimer*>("Timer1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }));
    EXPECT_FALSE(office->TextsStartingWith("CreateObject").isEmpty())
        << office->Texts().join("\n").toStdString();
    EXPECT_NE(session.Office.EditSheet, nullptr);
}

TEST_F(DesktopInputTest, CtrlSInTheGraphWindowOpensThePictureSave) {
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Form1::Commands commands;
    commands.SaveAs = [](const QString&) { return true; };
    Form1 window("1.02", picture, commands);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QString asked;
    const WhenShown<QFileDialog> user([&](QFileDialog& dialog) {
        asked = dialog.windowTitle();
        dialog.reject();
    });
    Press("ctrl+s");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, "Сохранить картинку");
}

} // namespace
} // namespace kurvix
