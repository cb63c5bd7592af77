// The command-line renderer, run as users run it: a separate Kurvix process.
// What it draws and what it reports.
#include "auto_zoom.h"
#include "cp1251.h"
#include "curve_table.h"
#include "data_file.h"
#include "editor_session.h"
#include "plot_command.h"
#include "render_run.h"
#include "startup.h"
#include "surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {
// An all-curves file of slot 1 with the given points; the other slots empty.
QString WriteCurves(const QTemporaryDir& dir, const QString& name, const QStringList& points,
                    const char* excluded = " 0") {
    // Each string in points must be one whole "x","y" row, because the count in the first field is
    // the number of strings, not of values. The chained arg calls fill the count first and the
    // fifth field second: one point with excluded " 1" gives a row that starts " 1","k","","","
    // 1". That fifth field is what separates the excluded case from an ordinary curve in these
    // tests.
    QByteArray text =
        QString("\" %1\",\"k\",\"\",\"\",\"%2\",\" 0\",\" 38400\",\"2\",\" 0\",\"1\"\r\n")
            .arg(points.size())
            .arg(excluded)
            .toLatin1();
    for (const QString& p : points)
        text += p.toLatin1() + "\r\n";
    // Nine rows of ten empty fields stand for slots 2 to 10, so the file has a header row for each
    // slot even though one alone holds data.
    for (int k = 2; k <= 10; ++k)
        text += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // The file object is closed, and its buffer flushed, as the function returns, so the renderer
    // started by the caller reads the complete text.
    return path;
}

// The codes fall into three groups: 2 when the arguments or the output are at fault, 3 when the
// input cannot be read as curves, 4 when it was read but leaves nothing to draw. A change that
// moves a case between groups changes what scripts see.
TEST(RenderTest, ExitCodesAndMessages) {
    QTemporaryDir dir;
    const QString png = dir.filePath("out.png");
    const QString empty = WriteCurves(dir, "empty.cva", {});
    const QString excluded = WriteCurves(dir, "excluded.cva", {"\"1\",\"1\""}, " 1");
    // The header promises five points and its second field never closes its quote, so this file
    // exists and opens but cannot be parsed. It must give 3, the same code as a file that is
    // missing.
    QFile damaged(dir.filePath("damaged.cva"));
    damaged.open(QIODevice::WriteOnly);
    damaged.write("\" 5\",\"unterminated");
    damaged.close();
    // A data file with a header and a remark but no numbers counts as unreadable (3), unlike an
    // all-curves file with empty slots, which is well formed and gives 4.
    QFile headerOnly(dir.filePath("header.csv"));
    headerOnly.open(QIODevice::WriteOnly);
    headerOnly.write("x;y\r\n# no points\r\n");
    headerOnly.close();
    struct Case {
        QStringList Arguments;
        int Exit;
    };
    // The file curves.xyz is never created, yet 2 is expected and not 3: an unknown ending is
    // refused by name, whether or not the file exists. In the same way "--jobs" fails for a
    // missing value, for 0 and for a word.
    const Case cases[] = {
        {{"--render"}, 2},
        {{"--render", Example("smooth.cva")}, 2},
        {{"--render", Example("smooth.cva"), png, "--bogus"}, 2},
        {{"--render", Example("smooth.cva"), png, "--threshold"}, 2},
        {{"--render", Example("smooth.cva"), png, "--jobs"}, 2},
        {{"--render", Example("smooth.cva"), png, "--jobs", "0"}, 2},
        {{"--render", Example("smooth.cva"), png, "--jobs", "two"}, 2},
        {{"--render", Example("smooth.cva"), dir.filePath("out.bmp")}, 2},
        {{"--render", dir.filePath("curves.xyz"), png}, 2},
        {{"--render", Example("smooth.cva"), "/nonexistent-folder/out.png"}, 2},
        {{"--render", dir.filePath("missing.cva"), png}, 3},
        {{"--render", damaged.fileName(), png}, 3},
        {{"--render", dir.filePath("missing.txt"), png}, 3},
        {{"--render", headerOnly.fileName(), png}, 3},
        {{"--render", empty, png}, 4},
        {{"--render", excluded, png}, 4},
        // Without --render an option is unknown, and the editor never starts.
        {{"-v"}, 2},
        {{Example("smooth.cva"), "--bogus"}, 2},
    };
    for (const Case& c : cases) {
        const ProcessRun run = Kurvix(c.Arguments);
        EXPECT_EQ(run.Exit, c.Exit) << c.Arguments.join(' ').toStdString();
        // Trimming removes the final line end, so a count of 0 means the message is a single line.
        // The prefix check below also rules out an empty message, which would pass this one.
        EXPECT_EQ(run.Err.trimmed().count('\n'), 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith("Kurvix: ")) << run.Err.toStdString();
    }
    // Help goes to standard output with code 0, so the text is looked for in Out and not in Err.
    // Both the editor's and the renderer's usage lines must be there.
    for (const char* option : {"--help", "-h"}) {
        const ProcessRun help = Kurvix({option});
        EXPECT_EQ(help.Exit, 0) << option;
        EXPECT_TRUE(help.Out.startsWith("Usage: Kurvix [FILE]\n")) << option;
        EXPECT_TRUE(help.Out.contains("\n       Kurvix --render FILE OUT")) << option;
    }
    const ProcessRun version = Kurvix({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, "Kurvix 1.02\n");
}

TEST(RenderTest, DrawsThePictureOfTheGraphWindow) {
    QTemporaryDir dir;
    const QString png = dir.filePath("smooth.png");
    ASSERT_EQ(Kurvix({"--render", Example("smooth.cva"), png}).Exit, 0);
    const QImage image(png);
    // An image that failed to load is null and has size 0 by 0, so this assertion also stops the
    // test before pixels are read from nothing. The exact colours below depend on the layout at
    // this size.
    ASSERT_EQ(image.size(), QSize(794, 516));
    EXPECT_EQ(image.pixel(780, 5), qRgb(255, 255, 255));  // background
    EXPECT_EQ(image.pixel(44, 200), qRgb(200, 200, 200)); // the three shades of the Y axis
    EXPECT_EQ(image.pixel(45, 200), qRgb(140, 140, 140));
    EXPECT_EQ(image.pixel(46, 200), qRgb(70, 70, 70));
    EXPECT_EQ(image.pixel(10, 494), qRgb(0, 150, 0));  // the first legend sample
    EXPECT_EQ(image.pixel(170, 494), qRgb(255, 0, 0)); // the second
}

TEST(RenderTest, ASingleCurveFileIsCurveOne) {
    QTemporaryDir dir;
    const QString png = dir.filePath("parabola.png");
    // The pixel is the one that holds the first legend sample in an all-curves picture, and it
    // must have the same green: a .cvo file has no slot number to go by, so the curve takes the
    // look of slot 1.
    ASSERT_EQ(Kurvix({"--render", Example("parabola.cvo"), png}).Exit, 0);
    EXPECT_EQ(QImage(png).pixel(10, 494), qRgb(0, 150, 0));
}

// A data file draws exactly as its points written into an all-curves file with
// the settings of start-up: slot k takes column k + 1 and the header's name.
TEST(RenderTest, ADataFileDrawsAsTheSameCurvesInACurveFile) {
    QTemporaryDir dir;
    QFile csv(dir.filePath("data.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The rows try the reader's rules together: a remark, a quoted name, decimal commas, empty
    // cells and a row whose first cell is no number. The row "1;2,5;;" gives a point to volts
    // alone, and "end;9;9" gives none to any curve, so volts ends with 4 points, amps with 3 and x
    // with 2.
    csv.write("# measured\r\nt;volts;amps;\"x\"\r\n0;1,5;-2;\r\n1;2,5;;\r\nend;9;9\r\n"
              "2,5;0,25;4;1e-1\r\n4;-1;3;0\r\n");
    csv.close();

    const QStringList names = {"volts", "amps", "x"};
    // Each list is flat, x and y in turn, with the decimal commas already written as points. Eight
    // strings for volts are therefore 8 / 2 = 4 points, and the steps of two below rely on an even
    // length.
    const QList<QStringList> points = {{"0", "1.5", "1", "2.5", "2.5", "0.25", "4", "-1"},
                                       {"0", "-2", "2.5", "4", "4", "3"},
                                       {"2.5", "1e-1", "4", "0"}};
    QString text;
    // Every slot gets a header row. Those past the three data columns have an empty count and a
    // numbered name, the state the data file's unused slots are expected to match.
    for (int k = 1; k <= kurvix::CurveCount; ++k) {
        const bool data = k <= points.size();
        const QString count = data ? " " + QString::number(points[k - 1].size() / 2) : "";
        const QString name = data ? names[k - 1] : QString("Кривая №%1").arg(k);
        // The colour table is indexed by the slot number itself, from 1, while names and points
        // are indexed from 0; hence k in one place and k - 1 in the others.
        text += QString("\"%1\",\"%2\",\"\",\"\",\"\",\"\",\"%3\",\"2\",\"\",\"\"\r\n")
                    .arg(count, name, kurvix::StartColourTexts[k]);
        for (qsizetype i = 0; data && i < points[k - 1].size(); i += 2)
            text += "\"" + points[k - 1][i] + "\",\"" + points[k - 1][i + 1] + "\"\r\n";
    }
    QByteArray cva;
    // The names of the unused slots are Cyrillic, which Latin-1 cannot hold, so the text is
    // encoded as Windows-1251 and the test stops if any character does not fit.
    ASSERT_TRUE(kurvix::AppendCp1251(text, cva));
    QFile curves(dir.filePath("data.cva"));
    ASSERT_TRUE(curves.open(QIODevice::WriteOnly));
    curves.write(cva);
    curves.close();

    ASSERT_EQ(Kurvix({"--render", csv.fileName(), dir.filePath("csv.png")}).Exit, 0);
    ASSERT_EQ(Kurvix({"--render", curves.fileName(), dir.filePath("cva.png")}).Exit, 0);
    const QImage fromCsv(dir.filePath("csv.png")), fromCva(dir.filePath("cva.png"));
    ASSERT_EQ(fromCsv.size(), QSize(794, 516));
    // Both pictures are brought to one format first, so that the comparison is about their pixels
    // and not about how each PNG happened to be stored.
    EXPECT_EQ(fromCsv.convertToFormat(QImage::Format_RGB32),
              fromCva.convertToFormat(QImage::Format_RGB32));
    // Two pictures that both lack the curves would also be equal, so one known pixel shows that
    // the second column was really drawn.
    EXPECT_EQ(fromCsv.pixel(170, 494), qRgb(255, 0, 0)); // the second curve's legend sample
}

// The options draw as the editor's switches and threshold, set after the file
// is loaded, as a user sets them before the plot.
TEST(RenderTest, TheOptionsDrawAsTheEditorsSwitchesAndThreshold) {
    QTemporaryDir dir;
    QFile csv(dir.filePath("band.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("x;y\n1000;500\n1005;501.5\n1012;502.25\n1020;498\n1030;501\n");
    csv.close();
    const struct {
        QStringList Options;
        int ZoomX, ZoomY;
        const char* Threshold;
    } settings[] = {{{}, 1, 1, "20%"},
                    {{"--no-zoom-x"}, 0, 1, "20%"},
                    {{"--no-zoom-y"}, 1, 0, "20%"},
                    {{"--threshold", "1"}, 1, 1, "1"},
                    {{"--threshold", "abc", "--no-zoom-x", "--no-zoom-y"}, 0, 0, "abc"},
                    {{"--no-zoom-y", "--threshold", "50%"}, 1, 0, "50%"}};
    for (const QString& input : {Example("zoom.cva"), Example("parabola.cvo"), csv.fileName()}) {
        QList<QImage> pictures;
        for (const auto& s : settings) {
            const QString png = dir.filePath("out.png");
            ASSERT_EQ(Kurvix(QStringList{"--render", input, png} + s.Options).Exit, 0);
            ProgramState state;
            StartWithoutFolders(state);
            if (input.endsWith(".csv"))
                ASSERT_EQ(LoadDataTableFile(state, input), FileResult::Done);
            else
                LoadStartupFile(state, input);
            SetCheck4(state, s.ZoomX);
            SetCheck3(state, s.ZoomY);
            state.Controls.Combo1 = s.Threshold;
            ASSERT_TRUE(PreparePlot(state));
            const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(rendered, GraphPictureOf(state).convertToFormat(QImage::Format_RGB32))
                << input.toStdString() << " " << s.Options.join(' ').toStdString();
            pictures << rendered;
        }
        // The narrow bands zoom: the settings draw different pictures.
        if (!input.endsWith(".cvo")) {
            EXPECT_NE(pictures[0], pictures[1]) << input.toStdString();
            EXPECT_NE(pictures[0], pictures[2]) << input.toStdString();
            EXPECT_NE(pictures[0], pictures[3]) << input.toStdString();
        }
    }
}

TEST(RenderTest, VectorOutputsComeFromTheSameDrawing) {
    QTemporaryDir dir;
    ASSERT_EQ(Kurvix({"--render", Example("broken.cva"), dir.filePath("g.svg")}).Exit, 0);
    QFile svg(dir.filePath("g.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    // The view box has the same 794 by 516 units as the PNG, which ties the vector output to the
    // same drawing area.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 794 516\""));
    EXPECT_TRUE(text.contains("штрихи")); // the legend is text, not pixels

    ASSERT_EQ(Kurvix({"--render", Example("broken.cva"), dir.filePath("g.pdf")}).Exit, 0);
    QFile pdf(dir.filePath("g.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The first five bytes are the signature every PDF starts with; the contents are not compared
    // here.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(RenderTest, ExtremeDataEndsWithAPicture) {
    QTemporaryDir dir;
    // The values press on number ranges: 1e39 is past the largest float (about 3.4e38) and 1e999
    // past the largest double. The long 1.000…001 rounds to 1 in a double, so its two points share
    // one x. In the last set each value fits a float, but x runs from -3e38 to 1e38, a span of
    // 4e38 that does not.
    const QList<QStringList> files = {
        {"\"0\",\"1e39\"", "\"1\",\"2\""},
        {"\"1e999\",\"1\"", "\"-1e999\",\"2\""},
        {"\"1\",\"1\"", "\"1.000000000000000000000000000001\",\"1e-30\""},
        {"\"0\",\"0\"", "\"1e-30\",\"1e-30\""},
        {"\"-1e30\",\"1e30\"", "\"1e30\",\"-1e30\""},
        {"\"1e38\",\"3e38\"", "\"-3e38\",\"-1e38\"", "\"0\",\"0\""},
    };
    int index = 0;
    for (const QStringList& points : files) {
        const QString file = WriteCurves(dir, QString("extreme%1.cva").arg(index), points);
        // The index grows here, after the input's name was made from it, so extreme0.cva goes with
        // extreme0.png and each set has files of its own.
        const QString png = dir.filePath(QString("extreme%1.png").arg(index++));
        const ProcessRun run = Kurvix({"--render", file, png});
        EXPECT_EQ(run.Exit, 0) << points.join(' ').toStdString() << run.Err.toStdString();
        EXPECT_EQ(QImage(png).size(), QSize(794, 516)) << points.join(' ').toStdString();
    }
}

// Many pairs in one run: each is drawn as it would be alone, a failing pair
// prints its line and the others go on, and the exit code is the highest.
TEST(RenderTest, ManyPairsInOneRun) {
    QTemporaryDir dir;
    const QString empty = WriteCurves(dir, "empty.cva", {});
    QStringList alone;
    // The reference pictures are drawn one per process and with the same threshold as the batch,
    // since the comparison below is byte for byte.
    for (const char* name : {"ten.cva", "parabola.cvo", "broken.cva"}) {
        alone << dir.filePath(QString("alone-%1.png").arg(name));
        ASSERT_EQ(Kurvix({"--render", Example(name), alone.last(), "--threshold", "5%"}).Exit, 0);
    }
    const QString missing = dir.filePath("missing.cva");
    const QString unwritable = "/nonexistent-folder/out.svg";
    // The option stands between two pairs, and the names around it must still pair up. The six
    // pairs end with 0, 3, 2, 0, 4 and 0, so the run ends with 4, the highest, not the first or
    // the last failure.
    const ProcessRun run =
        Kurvix({"--render", Example("ten.cva"), dir.filePath("1.png"), missing,
                dir.filePath("2.png"), Example("smooth.cva"), unwritable, "--threshold", "5%",
                Example("parabola.cvo"), dir.filePath("3.png"), empty, dir.filePath("4.png"),
                Example("broken.cva"), dir.filePath("5.png")});
    EXPECT_EQ(run.Exit, 4);
    // The lines follow the order of the pairs (codes 3, 2, 4), not the order of the codes.
    EXPECT_EQ(run.Err, "Kurvix: cannot read a curve file from " + missing +
                           "\nKurvix: cannot write " + unwritable +
                           "\nKurvix: nothing to draw in " + empty + "\n");
    EXPECT_EQ(Bytes(dir.filePath("1.png")), Bytes(alone[0]));
    EXPECT_EQ(Bytes(dir.filePath("3.png")), Bytes(alone[1])); // nothing left of ten.cva
    EXPECT_EQ(Bytes(dir.filePath("5.png")), Bytes(alone[2]));
    // A pair whose input fails must not leave an empty or partial picture behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("2.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("4.png")));

    struct Case {
        QStringList Arguments;
        int Exit;
        int Lines;
    };
    // Lines is the number of messages. A missing input (3) and an unwritable output (2) give 3
    // with two lines; three names are a pair and a half, refused as a whole with one line. One
    // input may serve two pairs, as with c.svg and c.pdf.
    const Case cases[] = {
        {{"--render", missing, dir.filePath("a.png"), Example("ten.cva"), unwritable}, 3, 2},
        {{"--render", Example("ten.cva"), unwritable, Example("ten.cva"), "x.bmp"}, 2, 2},
        {{"--render", Example("ten.cva"), dir.filePath("b.png"), Example("ten.cva")}, 2, 1},
        {{"--render", Example("ten.cva"), dir.filePath("c.svg"), Example("ten.cva"),
          dir.filePath("c.pdf")},
         0,
         0},
    };
    for (const Case& c : cases) {
        const ProcessRun each = Kurvix(c.Arguments);
        EXPECT_EQ(each.Exit, c.Exit) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(each.Err.count('\n'), c.Lines) << each.Err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("b.png"))); // a half pair draws nothing
    EXPECT_TRUE(QFile::exists(dir.filePath("c.svg")) && QFile::exists(dir.filePath("c.pdf")));
}

// A batch drawn on several threads: every picture byte for byte the one its
// pair draws alone, the failing pairs' lines in the order of the pairs, and the
// highest code, whatever the number of jobs.
TEST(RenderTest, ABatchOnManyThreadsDrawsAsThePairsAlone) {
    QTemporaryDir dir;
    const QString empty = WriteCurves(dir, "empty.cva", {});
    // A name beyond Windows-1251: drawn alone, its texts take the fonts of a
    // batch too.
    QFile wide(dir.filePath("wide.csv"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.write(QStringLiteral("t;Ωμέγα 中文 ✓\r\n0;1\r\n1;4\r\n2;2\r\n").toUtf8());
    wide.close();
    const QStringList inputs = {
        Example("ten.cva"),  Example("parabola.cvo"), Example("broken.cva"), Example("smooth.cva"),
        Example("zoom.cva"), Example("negative.cva"), wide.fileName()};
    QStringList batch, expectedErr, outputs;
    // Of the 24 pairs, numbers 2, 10 and 18 have a missing input and 5, 13 and 21 an empty one,
    // which leaves 18 to draw. Every fourth output is an SVG. With seven inputs against steps of
    // eight, each input is drawn at least once; the wide name comes at 6 and 20.
    for (int i = 0; i < 24; ++i) {
        const QString input = inputs[i % inputs.size()];
        const QString out = dir.filePath(QString("%1.%2").arg(i).arg(i % 4 == 3 ? "svg" : "png"));
        if (i % 8 == 2) {
            batch << dir.filePath("missing.cva") << out;
            // Messages are collected as the pairs are made, so this list is in pair order,
            // whichever thread finishes first.
            expectedErr << "Kurvix: cannot read a curve file from " + dir.filePath("missing.cva");
        } else if (i % 8 == 5) {
            batch << empty << out;
            expectedErr << "Kurvix: nothing to draw in " + empty;
        } else {
            const QString alone = dir.filePath("alone-" + QFileInfo(out).fileName());
            ASSERT_EQ(Kurvix({"--render", input, alone, "--threshold", "5%"}).Exit, 0);
            batch << input << out;
            outputs << out;
        }
    }
    // The three runs are the default number of jobs, a single job and five. All must give the same
    // files, messages and code 4, because the empty inputs outrank the missing ones (3).
    for (const QStringList& jobs :
         {QStringList{}, QStringList{"--jobs", "1"}, QStringList{"--jobs", "5"}}) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        // Pictures of the previous round are removed, or a run that wrote nothing would pass on
        // the old ones.
        for (const QString& out : outputs)
            QFile::remove(out);
        const ProcessRun run =
            Kurvix(QStringList{"--render"} + batch + jobs + QStringList{"--threshold", "5%"});
        EXPECT_EQ(run.Exit, 4);
        EXPECT_EQ(run.Err, expectedErr.join('\n') + '\n');
        for (const QString& out : outputs) {
            const QByteArray alone = Bytes(dir.filePath("alone-" + QFileInfo(out).fileName()));
            // Two empty results would compare as equal, so the reference must hold something
            // before it is used.
            ASSERT_FALSE(alone.isEmpty());
            EXPECT_EQ(Bytes(out), alone) << out.toStdString();
        }
    }
}

// A single-curve file whose name is 20 MB draws the picture of the same file
// with the name cut to what can show.
TEST(RenderTest, AHugeNameDrawsAsItsShownPart) {
    QTemporaryDir dir;
    const QByteArray parabola = Bytes(Example("parabola.cvo"));
    // The first quote, comma, quote in the file is taken as the end of the name. The rest from
    // there on begins with the closing quote, so withName puts only the opening part and a new
    // name in front of it.
    const qsizetype nameEnd = parabola.indexOf("\",\"");
    ASSERT_GT(nameEnd, 0);
    const auto withName = [&](const QString& file, const QByteArray& name) {
        QFile out(dir.filePath(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("11,\"" + name + parabola.mid(nameEnd));
        return out.fileName();
    };
    // 20 * 1024 * 1024 is 20971520 bytes, all the same letter, so the shortened name below is an
    // exact prefix of it.
    const QByteArray huge(20 * 1024 * 1024, 'W');
    const ProcessRun run =
        Kurvix({"--render", withName("huge.cvo", huge), dir.filePath("huge.png")});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    ASSERT_EQ(Kurvix({"--render", withName("cut.cvo", huge.left(kurvix::MaxShownText)),
                      dir.filePath("cut.png")})
                  .Exit,
              0);
    EXPECT_EQ(QImage(dir.filePath("huge.png")), QImage(dir.filePath("cut.png")));
}

} // namespace
} // namespace kurvix
