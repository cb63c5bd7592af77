/*
 * Checks the state StartEditor leaves behind: the table defaults of each slot, the controls
 * showing slot 1, the empty grid with its header, and the documents folder found through the
 * environment. Table and controls have to agree, so slot 1's stored colour and thickness reappear
 * in the line colours and the selected option. Start-up must complete even when no documents
 * folder is found.
 */
#include "environment_guard.h"
#include "startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(StartupTest, SetsTheDefaults) {
    ProgramState state;
    StartEditor(state);
    const EditorControls& c = state.Controls;
    EXPECT_EQ(state.VersionText, "1.02");
    EXPECT_EQ(c.Caption, "Kurvix 1.02 - Программа построения графиков кривых");
    EXPECT_EQ(c.Label7, "Максимум 1000 точек");
    EXPECT_EQ(state.CurrentCurve, 1);
    EXPECT_EQ(state.AutoZoomX, 1);
    EXPECT_EQ(state.AutoZoomY, 1);
    EXPECT_EQ(state.PointCount, 0);

    // Slots count from 1, so entry 0 is a filler. The texts are compared exactly, including the
    // leading blank that some of them have.
    const char* colours[] = {"",      " 38400",   "255",      " 56540", " 13107200", " 9830550",
                             "33023", "16776960", " 6579350", " 0",     " 9868800"};
    for (int s = 1; s <= CurveCount; ++s) {
        EXPECT_EQ(state.Table(s, ColX, RowName), QString("Кривая №%1").arg(s));
        EXPECT_EQ(state.Table(s, ColX, RowThickness), "2");
        EXPECT_EQ(state.Table(s, ColX, RowAutoZoomY), "1");
        EXPECT_EQ(state.Table(s, ColX, RowAutoZoomX), "1");
        EXPECT_EQ(state.Table(s, ColX, RowColour), colours[s]);
        for (int row : {RowPointCount, RowXUnits, RowYUnits, RowExcluded, RowNoMarkers, RowPolyline,
                        RowLineStyle})
            EXPECT_TRUE(state.Table(s, ColX, row).isEmpty()) << s << " " << row;
    }

    EXPECT_EQ(c.Text4, "Кривая №1");
    EXPECT_TRUE(c.Text7.isEmpty());
    EXPECT_TRUE(c.Text8.isEmpty());
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.LineColour[k], 38400);
    EXPECT_TRUE(c.Option[2].Selected);
    EXPECT_TRUE(c.Option[4].Selected);
    // Options 1 to 3 set the thickness and 4 to 7 the line style; with Check5 at 0 only the
    // thickness can be chosen.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(c.Option[k].Enabled, k <= 3) << k;
    EXPECT_EQ(c.Check1, 0);
    EXPECT_EQ(c.Check2, 0);
    EXPECT_EQ(c.Check3, 1);
    EXPECT_EQ(c.Check4, 1);
    EXPECT_EQ(c.Check5, 0);
    EXPECT_EQ(c.Label2, "1");
    EXPECT_EQ(c.Label8, " 0 - точек(ки)");
    EXPECT_EQ(c.Combo1, "20%");
    EXPECT_FALSE(c.Timer1);

    EXPECT_EQ(state.Grid.Cell(0, 0), "X");
    EXPECT_EQ(state.Grid.Cell(0, 1), "F(X)");
    EXPECT_TRUE(state.Grid.HeaderBold);
    EXPECT_EQ(state.Grid.HeaderAlignment, 4);
    EXPECT_EQ(state.Grid.ColWidth[0], 1500);
    EXPECT_EQ(state.Grid.ColWidth[1], 1500);
    EXPECT_EQ(CountGridPoints(state.Grid), 0);
    EXPECT_FALSE(state.ExcelBuffer(MaxPoints, 2).isValid());
}

TEST(StartupTest, ReadsTheDocumentsFolder) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Points the lookup at the temporary folder, so the result depends on the file written below
    // and not on the settings of the user running the test.
    const testing::EnvironmentGuard configHome("XDG_CONFIG_HOME", config.path().toUtf8());
    QFile dirs(config.path() + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"/data/Документы\"\n");
    // Closing flushes the buffered line to disk before StartEditor looks for it.
    dirs.close();

    ProgramState state;
    StartEditor(state);
    EXPECT_EQ(state.DocumentsFolder, "/data/Документы");

    // No user-dirs file: the platform's documents folder, below the home folder.
    dirs.remove();
    {
        // The inner block ends this guard before the next one sets HOME again.
        const testing::EnvironmentGuard home("HOME", config.path().toUtf8());
        StartEditor(state);
        EXPECT_EQ(state.DocumentsFolder, config.path() + "/Documents");
    }

    // No folder at all: start-up completes, folder empty.
    const testing::EnvironmentGuard noHome("HOME", "");
    StartEditor(state);
    EXPECT_TRUE(state.DocumentsFolder.isEmpty());
    EXPECT_EQ(state.Controls.Text4, "Кривая №1");
}

} // namespace
} // namespace kurvix
