#pragma once

#include "program_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kurvix::test {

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

} // namespace kurvix::test
