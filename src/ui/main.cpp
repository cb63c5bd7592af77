#include "path_bytes.h"
#include "render_command.h"

#include <QGuiApplication>
#include <QHashSeed>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// The folder the program file is in, as the file system's bytes.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size()) return ".";
    path.resize(std::size_t(length));
    return path.substr(0, path.rfind('/'));
}

// The editor, from the module beside the program: a render loads none of the
// widgets' libraries.
int RunEditor(int argc, char* argv[], const QStringList& arguments) {
    const std::string module = ProgramFolder() + "/kurvix_editor.so";
    void* editor = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using EditorMain = int (*)(int, char**, const QStringList&);
    const auto run =
        editor ? reinterpret_cast<EditorMain>(dlsym(editor, "KurvixEditorMain")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "Kurvix: cannot start the editor: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv, arguments);
}

} // namespace

int main(int argc, char* argv[]) {
    // File names are the file system's bytes, whatever their encoding.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << kurvix::PathFromBytes(argv[i]);
    if (kurvix::IsRenderCommand(arguments)) {
        // Qt's tables are walked in the order of their seed, and the PDF writer
        // numbers its fonts so: a fixed seed gives the same bytes on every run.
        QHashSeed::setDeterministicGlobalSeed();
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

    return RunEditor(argc, argv, arguments);
}
