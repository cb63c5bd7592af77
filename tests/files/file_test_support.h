#pragma once

#include "program_state.h"
#include "scripted_file_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix::testing {

// The path of a committed fixture file.
QString FixturePath(const QString& name);
QByteArray ReadFixture(const QString& name);
QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Every value of the state that a file command may touch, as texts, so that
// "nothing changed" is one comparison (a failure prints what differs).
QStringList Snapshot(const ProgramState& state);

// A started editor that shows curve 3 with eight points and changed controls,
// with slot 1 holding committed points.
ProgramState BusyState();

// A documents folder whose saved-curve folders are spelt as the set-up program
// makes them ("Мои Графики"), with Folder the one of the given leaf, and a
// scripted dialog.
class DocumentsTest : public ::testing::Test {
protected:
    explicit DocumentsTest(const char* leaf) : Leaf(leaf) {}
    void SetUp() override;

    const char* Leaf;
    QTemporaryDir Documents;
    QString Folder;
    ScriptedFileDialogs Dialogs;
};

} // namespace kurvix::testing
