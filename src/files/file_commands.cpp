/*
 * Carries out the save and load commands for one curve and for the whole table. Each command
 * builds a dialog request from the state's documents folder, gets a path through the FileDialogs
 * passed in, and hands it to the matching curve file function. No path means Cancelled, returned
 * before any file function is called. The save commands change the state before they ask, while
 * the load commands leave it alone until a path is chosen.
 */
#include "file_commands.h"

#include "all_curves_file.h"
#include "curve_file.h"
#include "curve_folders.h"
#include "curve_switching.h"

namespace kurvix {
namespace {

// Fills FileDialogRequest by position, so the order here must follow its fields: swapping the two
// flags, or two of the strings, would still compile.
FileDialogRequest SaveRequest(QString filter, QString name, QString folder, QString extension) {
    return {std::move(filter),   std::move(name), std::move(folder), true, false,
            std::move(extension)};
}

FileDialogRequest OpenRequest(QString filter, QString folder) {
    return {std::move(filter), QString(), std::move(folder), false, true, QString()};
}

// CannotOpen and Damaged both become Failed, so callers can't tell an unreadable file from a
// malformed one.
CommandOutcome OutcomeOf(FileResult result) {
    return result == FileResult::Done ? CommandOutcome::Done : CommandOutcome::Failed;
}

} // namespace

FileDialogRequest CurveSaveDialog(const QString& documentsFolder) {
    return SaveRequest(QStringLiteral("Save Grafik (*.cvo)|*.cvo"), QStringLiteral("Grafik_001"),
                       SavedCurvesFolderPath(documentsFolder, SavedCurvesFolder::One),
                       QStringLiteral("cvo"));
}

FileDialogRequest CurveOpenDialog(const QString& documentsFolder) {
    return OpenRequest(QStringLiteral("Open Grafik (*.cvo)|*.cvo"),
                       SavedCurvesFolderPath(documentsFolder, SavedCurvesFolder::One));
}

FileDialogRequest AllCurvesSaveDialog(const QString& documentsFolder) {
    return SaveRequest(QStringLiteral("Save Grafiks (*.cva)|*.cva"), QStringLiteral("Grafiks_001"),
                       SavedCurvesFolderPath(documentsFolder, SavedCurvesFolder::All),
                       QStringLiteral("cva"));
}

FileDialogRequest AllCurvesOpenDialog(const QString& documentsFolder) {
    return OpenRequest(QStringLiteral("Open Grafiks (*.cva)|*.cva"),
                       SavedCurvesFolderPath(documentsFolder, SavedCurvesFolder::All));
}

CommandOutcome SaveCurve(ProgramState& state, FileDialogs& dialogs) {
    state.PointCount = CountGridPoints(state.Grid);
    const auto path = dialogs.ChooseFileToSave(CurveSaveDialog(state.DocumentsFolder));
    if (!path) return CommandOutcome::Cancelled;
    return OutcomeOf(SaveCurveFile(state, *path));
}

CommandOutcome LoadCurve(ProgramState& state, FileDialogs& dialogs) {
    const auto path = dialogs.ChooseFileToOpen(CurveOpenDialog(state.DocumentsFolder));
    if (!path) return CommandOutcome::Cancelled;
    return OutcomeOf(LoadCurveFile(state, *path));
}

CommandOutcome SaveAllCurves(ProgramState& state, FileDialogs& dialogs) {
    // The save below is given only state.Table, not the grid, so this pair has to run before it.
    NextCurve(state);
    PreviousCurve(state);
    const auto path = dialogs.ChooseFileToSave(AllCurvesSaveDialog(state.DocumentsFolder));
    if (!path) return CommandOutcome::Cancelled;
    return OutcomeOf(SaveAllCurvesFile(state.Table, *path));
}

CommandOutcome LoadAllCurves(ProgramState& state, FileDialogs& dialogs) {
    const auto path = dialogs.ChooseFileToOpen(AllCurvesOpenDialog(state.DocumentsFolder));
    if (!path) return CommandOutcome::Cancelled;
    return OutcomeOf(LoadAllCurvesFile(state, *path));
}

} // namespace kurvix
