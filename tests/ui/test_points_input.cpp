// Points reaching the editor from outside: the clipboard and dropped files, as
// a user pastes and drops them on the window.
#include "form2.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kurvix {
namespace {

// Each test gets a fresh editor window over its own State. Window is declared after State and so
// is destroyed before it, as the window works on that same State.
class PointsInputTest : public testing::Test {
protected:
    void SetUp() override {
        StartEditor(State);
        Window = std::make_unique<Form2>(State);
        Grid = Window->findChild<QTableView*>("MSFlexGrid1");
        ASSERT_NE(Grid, nullptr);
    }
    QString Cell(int row, int column) {
        // Rows count from 1 and columns from 0, so Cell(2, 1) reads model row 1, column 1: the
        // second point's function value.
        return Grid->model()->index(row - 1, column).data().toString();
    }
    QString Label8() { return Window->findChild<QLabel*>("Label8")->text(); }
    // A drop of the files on the grid, entered and then let go; whether the
    // window took it.
    bool Drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        return Drop(data);
    }
    // Returns false as soon as the enter event is refused, since no drop follows then. True means
    // that the window took the drop, not that points were loaded from it.
    bool Drop(const QMimeData& data) {
        // The events go to the window rather than the grid, so the position is given in the
        // window's coordinates.
        const QPoint at = Grid->mapTo(Window.get(), Grid->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window.get(), &drop);
        return drop.isAccepted();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(Dir.filePath(name));
        // An ASSERT would not compile here, as it returns without a value. The file is closed when
        // the function returns, so its bytes are on disk before a drop reads them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    ProgramState State;
    std::unique_ptr<Form2> Window;
    QTableView* Grid = nullptr;
    QTemporaryDir Dir;
};

TEST_F(PointsInputTest, CtrlVPastesTheClipboardIntoTheGridAndTheCommitStoresIt) {
    Window->show();
    QApplication::setActiveWindow(Window.get());
    // Keyboard focus takes effect only in an active window, so the key presses have to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // The heading line must be skipped, the decimal comma turned into a point, and the points kept
    // in the order given, 2 before 1.
    QApplication::clipboard()->setText(QStringLiteral("X\tF(X)\n2\t0,5\n1\t3\n"));
    Grid->setFocus();
    QTest::keyClick(Grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 0), "2");
    EXPECT_EQ(Cell(1, 1), "0.5");
    EXPECT_EQ(Cell(2, 0), "1");
    EXPECT_EQ(Label8(), " 2 - точек(ки)");

    // In a text box Ctrl+V is the box's own paste.
    auto* name = Window->findChild<QLineEdit*>("Text4");
    name->setFocus();
    name->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7 8"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), "7 8");
    EXPECT_EQ(Cell(1, 0), "2");

    QTest::mouseClick(Window->findChild<QWidget*>("Command3"), Qt::LeftButton);
    QTest::mouseClick(Window->findChild<QWidget*>("Command7"), Qt::LeftButton);
    // The count is stored as text with a leading blank. Sorting puts x = 1 first, so the pair 2
    // and 0.5 moves from the grid's first row to its second.
    EXPECT_EQ(State.Table(1, ColX, RowPointCount), " 2");
    EXPECT_EQ(State.Table(1, ColX, 1), "1"); // sorted by the commit
    EXPECT_EQ(Cell(2, 1), "0.5");
    EXPECT_EQ(Label8(), " 2 - точек(ки)");
}

TEST_F(PointsInputTest, TheGridsContextMenuPastesAndAUselessClipboardChangesNothing) {
    ASSERT_EQ(Grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    // With this policy Qt builds the context menu from the widget's own actions, so one action
    // means a menu of one entry.
    ASSERT_EQ(Grid->actions().size(), 1);
    QAction* paste = Grid->actions().front();
    EXPECT_EQ(paste->text(), "Вставить точки");
    EXPECT_EQ(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));

    QApplication::clipboard()->setText(QStringLiteral("1;2\n3;4\n5;6\n"));
    paste->trigger();
    EXPECT_EQ(Cell(3, 1), "6");
    EXPECT_EQ(Label8(), " 3 - точек(ки)");
    // No text, a heading without points, and lines of a single number: each must leave the three
    // points pasted before in place.
    for (const QString& useless : {QString(), QStringLiteral("X\tF(X)"), QStringLiteral("1\n2")}) {
        QApplication::clipboard()->setText(useless);
        paste->trigger();
        EXPECT_EQ(Cell(3, 1), "6");
        EXPECT_EQ(Label8(), " 3 - точек(ки)");
    }
    // The clipboard is shared by the whole application and would otherwise carry the last text
    // into later tests.
    QApplication::clipboard()->clear();
}

TEST_F(PointsInputTest, DroppedFilesLoadOneAtATime) {
    const QString csv = WriteFile("points.csv", "t,v\r\n0.5,1.25\r\n1.5,2\r\n");
    EXPECT_TRUE(Drop({csv}));
    EXPECT_EQ(Cell(1, 1), "1.25");
    EXPECT_EQ(Label8(), " 2 - точек(ки)");
    EXPECT_EQ(State.Controls.Text4, "Кривая №1"); // a data file brings points only

    // Two files at once, unreadable files and other kinds change nothing.
    const QString cva = QStringLiteral(KURVIX_EXAMPLES "/smooth.cva");
    // Two files, or a file of another kind, are refused on entering. A single file of a known kind
    // is taken even when it is missing, damaged or holds no points, and then the grid, the count
    // and the curve's name stay as they were.
    EXPECT_FALSE(Drop({cva, csv}));
    EXPECT_FALSE(Drop({Dir.filePath("picture.png")}));
    EXPECT_TRUE(Drop({Dir.filePath("missing.csv")}));
    EXPECT_TRUE(Drop({WriteFile("damaged.cvo", "\" 5\",\"unterminated")}));
    EXPECT_TRUE(Drop({WriteFile("header.tsv", "x\ty\n")}));
    EXPECT_EQ(Cell(1, 1), "1.25");
    EXPECT_EQ(Label8(), " 2 - точек(ки)");
    EXPECT_EQ(State.Controls.Text4, "Кривая №1");

    // Unlike the data file, this one replaces the curve's name as well, in the state, the text box
    // and the table alike.
    EXPECT_TRUE(Drop({cva}));
    EXPECT_EQ(State.Controls.Text4, "sin(x)");
    EXPECT_EQ(Window->findChild<QLineEdit*>("Text4")->text(), "sin(x)");
    EXPECT_EQ(State.Table(1, ColX, RowName), "sin(x)"); // loaded as the all-curves command does
    EXPECT_NE(Label8(), " 2 - точек(ки)");
}

// A file manager hands over the name's own bytes, percent-encoded: a name in
// Windows-1251 loads from exactly that file.
TEST_F(PointsInputTest, ADroppedFileWithAWindowsNameLoads) {
    const QByteArray name = QFile::encodeName(Dir.path()) + "/\xd2\xee\xf7\xea\xe8.csv"; // "Точки"
    // The name is not valid UTF-8, so the file is created through the system call with its raw
    // bytes rather than through a QString. O_EXCL makes the call fail if the name already exists.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const QByteArray points = "0.5;7.25\n1.5;8\n";
    ASSERT_EQ(::write(fd, points.constData(), size_t(points.size())), points.size());
    ::close(fd);
    QMimeData data;
    // The list is written by hand because a QUrl made from a QString could not carry these bytes.
    // Slashes stay as they are, while the byte D2 becomes %D2.
    data.setData("text/uri-list", "file://" + name.toPercentEncoding("/") + "\r\n");
    EXPECT_TRUE(Drop(data));
    EXPECT_EQ(Cell(1, 1), "7.25");
    EXPECT_EQ(Label8(), " 2 - точек(ки)");
    ::unlink(name.constData()); // Qt's removal of the folder cannot name it
}

} // namespace
} // namespace kurvix
