// The picture files of the graph: the graph window's "Сохранить картинку
// как..." and the renderer write them through one function.
#include "all_curves_file.h"
#include "data_file.h"
#include "graph_picture.h"
#include "startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class PictureFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return Dir.filePath(name); }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QTemporaryDir Dir;
};

// The save takes the files loaded in the run as the ones it must not replace.
TEST_F(PictureFileTest, APictureSavedNeverReplacesAFileLoadedInTheRun) {
    ASSERT_TRUE(QFile::copy(KURVIX_EXAMPLES "/ten.cva", Path("mine.cva")));
    WriteBytes(Path("points.csv"), "1;2\n2;4\n3;5\n");
    ProgramState state;
    StartEditor(state);
    ASSERT_EQ(LoadAllCurvesFile(state, Path("mine.cva")), FileResult::Done);
    ASSERT_EQ(OpenDroppedFile(state, Path("points.csv")), FileResult::Done);
    EXPECT_EQ(state.LoadedFiles.size(), 2u);
    ASSERT_TRUE(QFile::link("mine.cva", Path("view.png")));
    ASSERT_TRUE(QFile::link("points.csv", Path("view.svg")));
    const QByteArray mine = Bytes(Path("mine.cva"));
    for (const char* out : {"view.png", "view.svg"})
        EXPECT_FALSE(DrawGraphInto(Path(out), state.Table, ZoomOf(state), state.LoadedFiles))
            << out;
    EXPECT_EQ(Bytes(Path("mine.cva")), mine);
    EXPECT_EQ(Bytes(Path("points.csv")), "1;2\n2;4\n3;5\n");
    EXPECT_TRUE(DrawGraphInto(Path("other.png"), state.Table, ZoomOf(state), state.LoadedFiles));
}

} // namespace
} // namespace kurvix
