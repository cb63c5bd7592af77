#include "editor_session.h"
#include "form2.h"
#include "libreoffice.h"
#include "painter_surface.h"
#include "qt_translations.h"
#include "render_command.h"
#include "single_copy.h"
#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (kurvix::IsRenderCommand(arguments)) {
        // A render needs no display and does not take the single-copy lock. Its
        // stderr carries only its own one-line messages, not the toolkit's notes.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type == QtFatalMsg) std::fprintf(stderr, "Kurvix: %s\n", qPrintable(message));
            });
        QGuiApplication app(argc, argv);
        // The platform is loaded; the pictures need no other plugin (PNG is
        // built into Qt), and looking for one would load every image format's.
        QCoreApplication::setLibraryPaths({});
        const int code = kurvix::RunRenderCommand(arguments);
        // Every file is written and closed: the toolkit's tear-down (its font
        // configuration among it) would only cost time.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(code);
    }

    // A second copy ends at once and silently, before anything else.
    kurvix::SingleCopyLock lock(QStringLiteral("Kurvix"));
    if (!lock.Acquire()) return 0;

    QApplication app(argc, argv);
    kurvix::InstallQtRussian(app); // the standard dialogs speak Russian too
    // Nothing on this platform stands in for the windows' font by itself: they
    // take the face the graph's pictures use.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              kurvix::FontFamilyFor(QStringLiteral("Ms sans serif")));
    QFont uiFont(QStringLiteral("MS Sans Serif"));
    uiFont.setPointSize(8);
    QApplication::setFont(uiFont);

    kurvix::EditorSession session;
    kurvix::StartEditor(session.State);
    if (!arguments.isEmpty()) kurvix::LoadStartupFile(session.State, arguments.first());
    session.Office.Suite = kurvix::LoadLibreOfficeSuite(kurvix::DefaultLibreOfficeOptions(),
                                                        QCoreApplication::applicationDirPath() +
                                                            '/' + kurvix::OfficePluginFile);
    kurvix::Form2 editor(session.State);
    kurvix::ConnectCommands(editor, session);
    if (const QScreen* screen = editor.screen())
        editor.move(screen->availableGeometry().center() - editor.rect().center());
    editor.show();
    // For the start-up benchmark: end as soon as the shown window has been handled.
    if (qEnvironmentVariableIsSet("KURVIX_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    const int status = app.exec();
    kurvix::EndOfficeObjects(session.Office);
    return status;
}
