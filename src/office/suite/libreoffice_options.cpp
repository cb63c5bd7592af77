#include "libreoffice.h"

#include <QGuiApplication>
#include <QStandardPaths>

namespace kurvix {

LibreOfficeOptions DefaultLibreOfficeOptions() {
    LibreOfficeOptions options;
    options.ProfileFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            "/Kurvix/office-profile";
    const bool display =
        qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool offscreen = QGuiApplication::platformName() == "offscreen" ||
                           qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen";
    options.Headless = !display || offscreen;
    return options;
}

} // namespace kurvix
