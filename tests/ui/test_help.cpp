#include "environment_guard.h"
#include "form2.h"
#include "startup.h"
#include "system_open.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace kurvix {
namespace {

// The help page with its pictures in a folder of its own, as beside Kurvix,
// and a PATH of one folder into which a test puts its own xdg-open (or none).
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Bin.isValid());
        ASSERT_TRUE(Folder.isValid());
        const QString source = QStringLiteral(KURVIX_HELP);
        ASSERT_TRUE(QFile::copy(source + "/help.htm", Help));
        QDir().mkpath(Folder.filePath("help.files"));
        for (const QString& picture : QDir(source + "/help.files").entryList(QDir::Files))
            QFile::copy(source + "/help.files/" + picture,
                        Folder.filePath("help.files/" + picture));
        Path.emplace("PATH", Bin.path().toUtf8());
        StartEditor(State);
        Window = std::make_unique<Form2>(State);
        Window->HelpFile = Help;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow") w->close();
        Window.reset();
    }

    // An xdg-open that writes its arguments into a file and ends with `code`.
    void FakeOpener(int code) {
        QFile script(Bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1'\nexit %2\n")
                         .arg(Bin.filePath("opened"))
                         .arg(code)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    QByteArray Opened() {
        QFile file(Bin.filePath("opened"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Whether every opener the program started has ended and been let go.
    static bool OpenersEnded() { return qApp->findChildren<QProcess*>().isEmpty(); }
    static QList<QWidget*> HelpWindows() {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) found << w;
        return found;
    }
    void PressHelp() { Window->findChild<QAction*>("mnuHelpTopic")->trigger(); }

    QTemporaryDir Folder;
    QString Help = Folder.filePath("help.htm");
    QTemporaryDir Bin;
    std::optional<testing::EnvironmentGuard> Path;
    ProgramState State;
    std::unique_ptr<Form2> Window;
};

TEST_F(HelpTest, WithoutALauncherThePageOpensInAWindowOfItsOwn) {
    PressHelp();
    ASSERT_EQ(HelpWindows().size(), 1);
    QWidget* window = HelpWindows().front();
    EXPECT_EQ(window->windowTitle(), "Kurvix — справка");
    auto* browser = window->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(Help));
    EXPECT_TRUE(browser->toPlainText().contains("Окно редактора"));
    // The pictures are found beside the page.
    for (const char* picture : {"help.files/editor.png", "help.files/graph.png"}) {
        const QVariant data =
            browser->document()->resource(QTextDocument::ImageResource, QUrl(picture));
        // Read as bytes, or already decoded once the page has been laid out.
        const QImage image = data.typeId() == QMetaType::QByteArray
                                 ? QImage::fromData(data.toByteArray())
                             : data.typeId() == QMetaType::QPixmap ? data.value<QPixmap>().toImage()
                                                                   : data.value<QImage>();
        EXPECT_GT(image.width(), 300) << picture;
    }
    PressHelp(); // a second request shows the same window
    EXPECT_EQ(HelpWindows().size(), 1);
}

TEST_F(HelpTest, ALauncherThatFindsNothingToOpenWithAlsoGetsTheWindow) {
    FakeOpener(3); // xdg-open's "no method available"
    PressHelp();
    EXPECT_TRUE(QTest::qWaitFor([] { return !HelpWindows().isEmpty(); }, 10000));
    EXPECT_EQ(Opened(), Help.toUtf8());
}

TEST_F(HelpTest, AWorkingLauncherGetsThePathOrTheAddressUnchanged) {
    FakeOpener(0);
    PressHelp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Opened().isEmpty(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(OpenersEnded, 10000));
    EXPECT_EQ(Opened(), Help.toUtf8());
    EXPECT_TRUE(HelpWindows().isEmpty());

    QFile::remove(Bin.filePath("opened"));
    bool failed = false;
    OpenWithSystem("mailto:kurvix@example.org?Subject=Kurvix 1.02", [&] { failed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Opened().isEmpty(); }, 10000));
    EXPECT_EQ(Opened(), "mailto:kurvix@example.org?Subject=Kurvix 1.02");
    EXPECT_TRUE(QTest::qWaitFor(OpenersEnded, 10000));
    EXPECT_FALSE(failed);
}

} // namespace
} // namespace kurvix
