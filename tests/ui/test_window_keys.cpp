// The editor's keys wherever the focus is, and the fixed-size windows kept
// out of the maximised state.
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "points_grid.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class EditorKeysTest : public testing::Test {
protected:
    void SetUp() override {
        StartEditor(State);
        Window = std::make_unique<Form2>(State);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    // The controls a user may leave the focus in, by name.
    std::vector<std::pair<const char*, QWidget*>> Controls() {
        return {{"Text4", Window->findChild<QLineEdit*>("Text4")},
                {"Text8", Window->findChild<QLineEdit*>("Text8")},
                {"Text7", Window->findChild<QLineEdit*>("Text7")},
                {"Combo1", Window->findChild<QComboBox*>("Combo1")->lineEdit()},
                {"MSFlexGrid1", Window->findChild<QTableView*>("MSFlexGrid1")},
                {"Check1", Window->findChild<QWidget*>("Check1")}};
    }
    void Press(QWidget* control, QKeyCombination keys) {
        control->setFocus();
        QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
    }
    QString Label8() { return Window->findChild<QLabel*>("Label8")->text(); }
    // The text on the clipboard, once the clipboard reads it back.
    static void Copy(const QString& text) {
        QApplication::clipboard()->setText(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() == text; }));
    }

    ProgramState State;
    std::unique_ptr<Form2> Window;
};

TEST_F(EditorKeysTest, EveryCommandKeyRunsItsCommandFromEveryControl) {
    QStringList ran;
    Window->SaveCurveCommand = [&] { ran << "save"; };
    Window->LoadCurveCommand = [&] { ran << "load"; };
    Window->SaveAllCommand = [&] { ran << "save all"; };
    Window->LoadAllCommand = [&] { ran << "load all"; };
    Window->EditTableCommand = [&] { ran << "edit"; };
    Window->ShowGraph = [&] { ran << "plot"; };
    Window->HelpFile = QStringLiteral(KURVIX_EXAMPLES "/smooth.cva"); // a file that exists
    Window->OpenUrl = [&](const QString&, std::function<void()>) { ran << "help"; };
    State.Grid.Cell(1, 0) = "1"; // a point to plot
    State.Grid.Cell(1, 1) = "2";
    Window->ShowModel();

    const struct {
        QKeyCombination Keys;
        const char* Ran; // nullptr: the shown slot's number changes
    } keys[] = {{Qt::CTRL | Qt::Key_S, "save"},
                {Qt::CTRL | Qt::Key_O, "load"},
                {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "save all"},
                {Qt::CTRL | Qt::SHIFT | Qt::Key_O, "load all"},
                {Qt::CTRL | Qt::Key_E, "edit"},
                {QKeyCombination(Qt::Key_F5), "plot"},
                {QKeyCombination(Qt::Key_F1), "help"},
                {Qt::CTRL | Qt::Key_PageDown, nullptr},
                {Qt::CTRL | Qt::Key_PageUp, nullptr}};
    auto* slot = Window->findChild<QLabel*>("Label2");
    for (const auto& [name, control] : Controls())
        for (const auto& k : keys) {
            ran.clear();
            const QString shown = slot->text();
            Press(control, k.Keys);
            const QString what = QKeySequence(k.Keys).toString() + " in " + name;
            if (k.Ran)
                EXPECT_EQ(ran, QStringList(k.Ran)) << what.toStdString();
            else
                EXPECT_NE(slot->text(), shown) << what.toStdString();
        }
    // A key of no command stays the box's own.
    auto* name = Window->findChild<QLineEdit*>("Text4");
    name->setText("abc");
    name->setCursorPosition(0);
    Press(name, Qt::CTRL | Qt::Key_A); // select all, as a text box does
    EXPECT_EQ(name->selectedText(), "abc");
}

TEST_F(EditorKeysTest, CtrlVPastesATableFromEveryControlAndALineOfTextIntoTheBox) {
    for (const auto& [name, control] : Controls()) {
        ReplaceShownPoints(State, {});
        Window->ShowModel();
        Copy("X\tF(X)\n1\t2\n3\t4\n");
        Press(control, Qt::CTRL | Qt::Key_V);
        EXPECT_EQ(Label8(), " 2 - точек(ки)") << name;
    }
    // One line of numbers split by a tab is a table too.
    auto* name = Window->findChild<QLineEdit*>("Text4");
    Copy("5\t6");
    Press(name, Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(Label8(), " 1 - точек(ки)");
    EXPECT_EQ(name->text(), "Кривая №1");

    // A line of text, also one of numbers split by blanks, and lines without
    // a number go into the box that has the focus; the points stay.
    for (const char* text : {"Синус", "7 8", "  9 10\n", "Имя\nФамилия"}) {
        name->clear();
        Copy(QString::fromUtf8(text));
        Press(name, Qt::CTRL | Qt::Key_V);
        EXPECT_FALSE(name->text().isEmpty()) << text;
        EXPECT_EQ(State.Controls.Text4, name->text()) << text;
        EXPECT_EQ(Label8(), " 1 - точек(ки)") << text;
    }
    auto* units = Window->findChild<QLineEdit*>("Text8");
    Copy("мм");
    Press(units, Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(State.Controls.Text8, "мм");
}

TEST(FixedWindowsTest, AMaximiseIsUndoneAndTheSizeStays) {
    ProgramState state;
    StartEditor(state);
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Form2 editor(state);
    Form1 graph("1.02", picture, {});
    Form3 about("1.02", {}, {});
    for (QWidget* window : std::initializer_list<QWidget*>{&editor, &graph, &about}) {
        const QString name = window->objectName();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
        const QSize size = window->size();
        // As the widget's own call and as the frame's button does it, on the
        // window-system window.
        window->setWindowState(Qt::WindowMaximized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowState() == Qt::WindowNoState; }))
            << name.toStdString();
        window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window->windowHandle()->windowStates() == Qt::WindowNoState &&
                   window->windowState() == Qt::WindowNoState;
        })) << name.toStdString();
        EXPECT_EQ(window->size(), size) << name.toStdString();
        window->close();
    }
}

} // namespace
} // namespace kurvix
