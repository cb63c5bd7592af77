#pragma once

// The LibreOffice suite as the program gets it: its default options and the
// suite that loads the plugin over UNO when it is first needed.

#include "libreoffice_suite.h"

#include <QString>
#include <memory>

namespace kurvix {

// The profile under the user's XDG data folder ("Kurvix/office-profile"), and
// headless when neither an X nor a Wayland display is set or Qt draws offscreen.
LibreOfficeOptions DefaultLibreOfficeOptions();

// The suite the program uses: the plugin at the path is loaded on the first
// call that needs the office (not on EndWhenUnseen, OfficeProcessIds or
// Shutdown). When it cannot be loaded, has no entry point, or cannot make its
// suite, every creation fails with "cannot create: " and the reason.
std::shared_ptr<LibreOfficeSuite> LoadLibreOfficeSuite(const LibreOfficeOptions& options,
                                                       const QString& pluginPath);

} // namespace kurvix
