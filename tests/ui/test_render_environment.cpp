// The command-line renderer in its surroundings: a full disk, other renders of
// the same picture at once, the libraries it loads and a missing office plugin.
#include "render_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kurvix {
namespace {

// The picture goes to a full disk: writes fail with ENOSPC after a chosen byte
// (or the sync at the end fails), through a library preloaded into the renderer.
TEST(RenderTest, AFullDiskLeavesTheOldPictureByteForByte) {
    QTemporaryDir dir;
    for (const char* type : {"png", "svg", "pdf"}) {
        const QString disk = dir.filePath(type);
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString out = disk + "/graph." + type;
        ASSERT_EQ(Kurvix({"--render", Example("ten.cva"), out}).Exit, 0);
        const qint64 n = Bytes(out).size();
        ASSERT_EQ(Kurvix({"--render", Example("smooth.cva"), out}).Exit, 0);
        const QByteArray old = Bytes(out);
        for (const qint64 after : {qint64(0), n / 2, n - 1, qint64(-1)}) {
            SCOPED_TRACE(testing::Message() << type << ", " << after << " of " << n << " bytes");
            QProcessEnvironment fault;
            fault.insert("LD_PRELOAD", ENOSPC_SHIM);
            fault.insert("KURVIX_ENOSPC_PATH", disk + "/");
            fault.insert(after < 0 ? "KURVIX_ENOSPC_SYNC" : "KURVIX_ENOSPC_AFTER",
                         after < 0 ? "1" : QString::number(after));
            const ProcessRun run = Kurvix({"--render", Example("ten.cva"), out}, fault);
            EXPECT_EQ(run.Exit, 2);
            EXPECT_EQ(run.Err, "Kurvix: cannot write " + out + "\n");
            EXPECT_EQ(Bytes(out), old);
            EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"graph." + QString(type)});
        }
    }
}

// Renders of different files to one picture at once: the picture is always
// whole, one of theirs.
TEST(RenderTest, RendersAtOnceToOnePictureNeverTear) {
    QTemporaryDir dir;
    QList<QByteArray> pictures;
    QStringList inputs;
    for (const char* name :
         {"broken.cva", "negative.cva", "smooth.cva", "ten.cva", "zoom.cva", "parabola.cvo"}) {
        inputs << Example(name);
        const QString own = dir.filePath(QString("own%1.png").arg(inputs.size()));
        ASSERT_EQ(Kurvix({"--render", inputs.last(), own}).Exit, 0);
        pictures << Bytes(own);
    }
    const QString out = dir.filePath("shared.png");
    for (int round = 0; round < 8; ++round) {
        std::vector<std::unique_ptr<QProcess>> renders;
        for (const QString& input : inputs) {
            renders.push_back(std::make_unique<QProcess>());
            renders.back()->start(KURVIX_PROGRAM, {"--render", input, out});
        }
        for (auto& render : renders) {
            ASSERT_TRUE(render->waitForFinished(30000));
            EXPECT_EQ(render->exitCode(), 0);
        }
        EXPECT_TRUE(pictures.contains(Bytes(out))) << "round " << round;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), inputs.size() + 1);
}

// The shared objects a run of the program opens, as the dynamic loader reports them.
QStringList OpenedLibraries(const QStringList& arguments, const QTemporaryDir& dir,
                            QProcessEnvironment extra = {}) {
    extra.insert("LD_DEBUG", "files");
    extra.insert("LD_DEBUG_OUTPUT", dir.filePath("loader"));
    EXPECT_EQ(Kurvix(arguments, extra).Exit, 0);
    QStringList opened;
    for (const QString& log : QDir(dir.path()).entryList({"loader.*"})) {
        for (const QByteArray& line : Bytes(dir.filePath(log)).split('\n'))
            if (const qsizetype at = line.indexOf("file="); at >= 0 && line.contains("[0];"))
                opened << QString::fromLocal8Bit(line.mid(at + 5).split(' ').first());
        QFile::remove(dir.filePath(log));
    }
    return opened;
}

// A render opens none of the office's libraries, no image-format plugin and
// none of the editor's: neither its module nor the widgets.
TEST(RenderTest, ARenderLoadsNeitherTheOfficeNorImagePlugins) {
    QTemporaryDir dir;
    for (const char* type : {"png", "svg", "pdf"}) {
        const QStringList opened = OpenedLibraries(
            {"--render", Example("ten.cva"), dir.filePath(QString("g.") + type)}, dir);
        EXPECT_TRUE(opened.contains("libQt6Gui.so.6")) << opened.join(' ').toStdString();
        for (const QString& library : opened) {
            EXPECT_FALSE(library.contains("libreoffice") || library.contains("uno") ||
                         library.contains("kurvix_office") || library.contains("imageformats") ||
                         library.contains("Widgets") || library.contains("PrintSupport") ||
                         library.contains("kurvix_editor"))
                << type << ": " << library.toStdString();
        }
    }
}

// A program folder without the office plugin, or with one that cannot load:
// the program renders, and the editor starts and ends as usual.
TEST(RenderTest, WithoutAUsableOfficePluginTheProgramStartsAndRenders) {
    for (const QByteArray& plugin : {QByteArray(), QByteArray("not a library")}) {
        SCOPED_TRACE(plugin.isEmpty() ? "no plugin" : "a broken plugin");
        QTemporaryDir dir;
        const QString program = dir.filePath("Kurvix");
        ASSERT_TRUE(QFile::copy(KURVIX_PROGRAM, program));
        const QString editorModule = QFileInfo(KURVIX_PROGRAM).dir().filePath("kurvix_editor.so");
        ASSERT_TRUE(QFile::copy(editorModule, dir.filePath("kurvix_editor.so")));
        if (!plugin.isEmpty()) {
            QFile file(dir.filePath("kurvix_office.so"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(plugin);
        }
        const QString png = dir.filePath("g.png");
        EXPECT_EQ(Kurvix({"--render", Example("ten.cva"), png}, {}, program).Exit, 0);
        EXPECT_EQ(QImage(png).size(), QSize(794, 516));
        QProcessEnvironment editor;
        editor.insert("QT_QPA_PLATFORM", "offscreen");
        editor.insert("KURVIX_QUIT_WHEN_SHOWN", "1");
        editor.insert("XDG_RUNTIME_DIR", dir.path()); // a single-copy lock of its own
        EXPECT_EQ(Kurvix({Example("ten.cva")}, editor, program).Exit, 0); // -1 hung, -2 crashed
    }
}

} // namespace
} // namespace kurvix
