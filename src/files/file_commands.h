#pragma once

#include "file_dialogs.h"
#include "program_state.h"

namespace kurvix {

// How a file command ended. The window shows nothing in any case; the value
// lets it and the tests tell the cases apart.
enum class CommandOutcome { Done, Cancelled, Failed };

// The dialogs the four commands show, for a documents folder.
FileDialogRequest CurveSaveDialog(const QString& documentsFolder);
FileDialogRequest CurveOpenDialog(const QString& documentsFolder);
FileDialogRequest AllCurvesSaveDialog(const QString& documentsFolder);
FileDialogRequest AllCurvesOpenDialog(const QString& documentsFolder);

// "Сохранить кривую": PointCount = CountGridPoints (also when the dialog is then
// cancelled), the dialog, then the shown curve to the chosen file. A failed
// save leaves any old file whole; a curve whose texts would not read back as
// saved is not saved at all (Failed).
CommandOutcome SaveCurve(ProgramState& state, FileDialogs& dialogs);

// "Загрузить кривую...": the dialog, then the file into the editor's controls
// and grid. A file that cannot be read whole changes nothing (Failed).
CommandOutcome LoadCurve(ProgramState& state, FileDialogs& dialogs);

// "Сохранить все кривые": NextCurve, PreviousCurve (also when the dialog is
// then cancelled), the dialog, then the curve table to the chosen file, under
// the same rules as SaveCurve.
CommandOutcome SaveAllCurves(ProgramState& state, FileDialogs& dialogs);

// "Загрузить все кривые...": the dialog, then the file into the table, slot 1
// shown and the pair NextCurve, PreviousCurve. A file that cannot be read
// whole changes nothing (Failed).
CommandOutcome LoadAllCurves(ProgramState& state, FileDialogs& dialogs);

} // namespace kurvix
