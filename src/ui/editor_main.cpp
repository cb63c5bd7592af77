#include "editor_session.h"
#include "form2.h"
#include "libreoffice.h"
#include "painter_surface.h"
#include "program_files.h"
#include "qt_file_dialogs.h"
#include "qt_translations.h"
#include "render_command.h"
#include "single_copy.h"
#include "startup.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

// The editor's start, loaded by the program only when no render is asked for.
extern "C" __attribute__((visibility("default"))) int
KurvixEditorMain(int argc, char* argv[], const QStringList& arguments) {
    // A second copy ends at once and silently, before anything else.
    kurvix::SingleCopyLock lock(QStringLiteral("Kurvix"));
    if (!lock.Acquire()) return 0;

    kurvix::KeepDialogHistoryOff();
    // The desktop entry's id: the app id a Wayland shell matches the windows to
    // the entry by, and, as the application name, the class of the windows'
    // WM_CLASS on X11 (the entry's StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kurvix.Kurvix"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("org.kurvix.Kurvix"));
    kurvix::InstallQtRussian(app); // the standard dialogs speak Russian too
    // Nothing on this platform stands in for the windows' font by itself: they
    // take the face the graph's pictures use.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              kurvix::FontFamilyFor(QStringLiteral("Ms sans serif")));
    QFont uiFont(QStringLiteral("MS Sans Serif"));
    uiFont.setPointSize(8);
    QApplication::setFont(uiFont);

    kurvix::RunFirstStartStep(QCoreApplication::applicationDirPath());
    kurvix::EditorSession session;
    kurvix::StartEditor(session.State);
    if (const QString file = kurvix::EditorFileArgument(arguments); !file.isEmpty())
        kurvix::LoadStartupFile(session.State, file);
    session.Office.Suite = kurvix::LoadLibreOfficeSuite(kurvix::DefaultLibreOfficeOptions(),
                                                        QCoreApplication::applicationDirPath() +
                                                            '/' + kurvix::OfficePluginFile);
    kurvix::Form2 editor(session.State);
    kurvix::ConnectCommands(editor, session);
    // Centred on the screen, where the program places its windows; on Wayland
    // the compositor does.
    if (const QScreen* screen = editor.screen();
        screen && !QGuiApplication::platformName().startsWith(u"wayland"))
        editor.move(screen->availableGeometry().center() - editor.rect().center());
    editor.show();
    // For the start-up benchmark: end as soon as the shown window has been handled.
    if (qEnvironmentVariableIsSet("KURVIX_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    const int status = app.exec();
    kurvix::EndOfficeObjects(session.Office);
    return status;
}
