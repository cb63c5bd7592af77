#include "editor_session.h"

#include "data_file.h"
#include "exports.h"
#include "file_commands.h"
#include "form1.h"
#include "form2.h"
#include "graph_output.h"
#include "graph_picture.h"
#include "table_edit.h"

namespace kurvix {
namespace {

// The graph window over the editor, modal, with its four commands.
void ShowGraphWindow(Form2& editor, EditorSession& session) {
    const QImage picture = GraphPictureOf(session.State);
    const GraphPicture graph{picture, picture.width(), picture.height()};
    Form1::Commands commands;
    commands.Print = [&] { PrintPictureOnDefaultPrinter(picture); };
    // The suite pointer is fetched when the command runs, not when the window opens.
    commands.Copy = [&] { PutGraphOnClipboard(graph, session.Office.Suite.get()); };
    commands.SendToSpreadsheet = [&] {
        ExportToSpreadsheet(session.State.Table, graph, session.Office);
    };
    commands.SendToWordProcessor = [&] {
        ExportToWordProcessor(session.State.Table, graph, session.Office);
    };
    commands.SaveAs = [&](const QString& path) {
        return DrawGraphInto(path, session.State.Table, ZoomOf(session.State),
                             session.State.LoadedFiles);
    };
    commands.Unload = [&] { ReleaseExportSheet(session.Office); };
    commands.DrawForScreen = [&](qreal pixelRatio) {
        return DrawGraphPicture(session.State.Table, ZoomOf(session.State), pixelRatio);
    };
    commands.SaveFolder = session.State.DocumentsFolder;
    Form1 window(session.State.VersionText, picture, commands, &editor);
    // exec() returns only after the window is closed, so the locals captured by reference above
    // outlive every command it can issue.
    window.exec();
}

} // namespace

QImage GraphPictureOf(const ProgramState& state) {
    return DrawGraphPicture(state.Table, ZoomOf(state));
}

void LoadStartupFile(ProgramState& state, const QString& path) {
    LoadCurveFileOfType(state, path);
}

// The callbacks keep references to editor and session, so both must still exist whenever one is
// called. KurvixEditorMain declares the session before the editor, which is therefore destroyed
// first.
void ConnectCommands(Form2& editor, EditorSession& session) {
    session.Dialogs.SetParent(&editor);
    ProgramState& state = session.State;
    editor.SaveCurveCommand = [&] { SaveCurve(state, session.Dialogs); };
    editor.LoadCurveCommand = [&] { LoadCurve(state, session.Dialogs); };
    editor.SaveAllCommand = [&] { SaveAllCurves(state, session.Dialogs); };
    editor.LoadAllCommand = [&] { LoadAllCurves(state, session.Dialogs); };
    editor.ShowGraph = [&] { ShowGraphWindow(editor, session); };
    editor.EditTableCommand = [&] { OpenEditLink(state, session.Office); };
    editor.EndEditLink = [&] { EndEditLink(state, session.Office); };
    editor.TimerTick = [&] { PollEditSheet(state, session.Office); };
}

} // namespace kurvix
