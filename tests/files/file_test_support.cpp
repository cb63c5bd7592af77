/*
 * Builds the inputs and comparisons that the file tests share: fixture bytes, a flat list of the
 * editor's texts, and a state full enough for a wrong load or save to show. File failures are
 * reported through GoogleTest, so the helpers have to be called while a test runs. BusyState gets
 * its state through the editor's own start and switching functions, and Snapshot turns a state
 * into texts that can be compared before and after a command.
 */
#include "file_test_support.h"

#include "curve_switching.h"
#include "startup.h"

#include <QDir>
#include <QFile>

namespace kurvix::testing {

QString FixturePath(const QString& name) {
    return QStringLiteral(KURVIX_FIXTURES "/") + name;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray ReadFixture(const QString& name) {
    return ReadBytes(FixturePath(name));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList Snapshot(const ProgramState& state) {
    QStringList out;
    out << QString::number(state.CurrentCurve) << QString::number(state.PointCount)
        << QString::number(state.AutoZoomX) << QString::number(state.AutoZoomY);
    // Filled cells are listed with their slot, column and row, so a text that moves to another
    // cell changes the list.
    for (int s = 1; s <= CurveCount; ++s)
        for (int c = ColX; c <= ColY; ++c)
            for (int r = 1; r < CurveTable::RowCount; ++r)
                if (!state.Table(s, c, r).isEmpty())
                    out << QStringLiteral("T%1,%2,%3=%4")
                               .arg(s)
                               .arg(c)
                               .arg(r)
                               .arg(state.Table(s, c, r));
    for (int r = 0; r < PointsGrid::RowCount; ++r)
        for (int c = 0; c < 2; ++c)
            if (!state.Grid.Cell(r, c).isEmpty())
                out << QStringLiteral("G%1,%2=%3").arg(r).arg(c).arg(state.Grid.Cell(r, c));
    const EditorControls& k = state.Controls;
    out << k.Text4 << k.Text8 << k.Text7 << k.Label2 << k.Label8 << k.Combo1;
    for (int v : {k.Check1, k.Check2, k.Check3, k.Check4, k.Check5})
        out << QString::number(v);
    for (int i = 1; i <= 7; ++i)
        out << QStringLiteral("O%1:%2%3 L%4")
                   .arg(i)
                   .arg(k.Option[i].Selected)
                   .arg(k.Option[i].Enabled)
                   .arg(k.LineColour[i]);
    return out;
}

ProgramState BusyState() {
    ProgramState state;
    StartEditor(state);
    state.DocumentsFolder.clear();
    for (int i = 1; i <= 4; ++i) {
        state.Grid.Cell(i, 0) = QString::number(i);
        state.Grid.Cell(i, 1) = QString::number(i * i);
    }
    NextCurve(state); // slot 1 committed with four points
    NextCurve(state);
    // x runs down from 9 to 2 while y rises from 1.5 to 8.5, so these points are not in x order.
    for (int i = 1; i <= 8; ++i) {
        state.Grid.Cell(i, 0) = QString::number(10 - i);
        state.Grid.Cell(i, 1) = QStringLiteral("%1.5").arg(i);
    }
    state.PointCount = 8;
    state.Controls.Text4 = QStringLiteral("Показанная");
    state.Controls.Text8 = QStringLiteral("мм");
    state.Controls.Check2 = 1;
    SetCheck5(state.Controls, 1);
    // Options 4 to 7 stand for line styles 1 to 4, so option 6 is style 3.
    SelectOption(state.Controls, 6);
    return state;
}

void DocumentsTest::SetUp() {
    ASSERT_TRUE(Documents.isValid());
    Folder = Documents.path() + QStringLiteral("/Мои Графики/") + QString::fromLatin1(Leaf);
    // mkpath also makes the parent folder; a failed ASSERT here keeps the test body from running.
    ASSERT_TRUE(QDir().mkpath(Folder));
}

} // namespace kurvix::testing
