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

TEST(PictureTypeTest, TheNamesExtensionInAnyCaseAsksForTheType) {
    const struct {
        const char* Name;
        std::optional<PictureType> Type;
    } cases[] = {
        {"g.png", PictureType::Png},   {"g.PNG", PictureType::Png}, {"g.svg", PictureType::Svg},
        {"a/g.Svg", PictureType::Svg}, {"g.pdf", PictureType::Pdf}, {"g.x.PdF", PictureType::Pdf},
        {"g.jpg", std::nullopt},       {"png", std::nullopt},       {"g.png.txt", std::nullopt},
        {"g.png/x", std::nullopt},     {"g.pngx", std::nullopt},    {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureTypeOf(QString::fromUtf8(c.Name)), c.Type) << c.Name;
}

// The renderer writes the type it was told; the graph window's save the type
// of the name, and an SVG for a name that asks for none.
TEST_F(PictureFileTest, TheFileIsOfTheTypeToldOrNamed) {
    ProgramState state;
    StartEditor(state);
    ASSERT_EQ(LoadAllCurvesFile(state, KURVIX_EXAMPLES "/smooth.cva"), FileResult::Done);
    const ZoomSettings zoom = ZoomOf(state);
    const QByteArray png("\x89PNG\r\n\x1a\n"), svg("<?xml"), pdf("%PDF");
    const struct {
        const char* Name;
        QByteArray Magic;
    } named[] = {{"a.png", png}, {"b.SVG", svg}, {"c.Pdf", pdf}, {"d.jpg", svg}, {"e", svg}};
    for (const auto& c : named) {
        ASSERT_TRUE(DrawGraphInto(Path(c.Name), state.Table, zoom)) << c.Name;
        EXPECT_TRUE(Bytes(Path(c.Name)).startsWith(c.Magic)) << c.Name;
    }
    const struct {
        PictureType Type;
        QByteArray Magic;
    } told[] = {{PictureType::Png, png}, {PictureType::Svg, svg}, {PictureType::Pdf, pdf}};
    for (const auto& c : told) {
        ASSERT_TRUE(WriteGraphPicture(Path("told.svg"), c.Type, state.Table, zoom));
        EXPECT_TRUE(Bytes(Path("told.svg")).startsWith(c.Magic)) << c.Magic.toStdString();
    }
    EXPECT_EQ(Bytes(Path("told.svg")), Bytes(Path("c.Pdf")));
}

} // namespace
} // namespace kurvix
