#pragma once

#include "setup_folders.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace kurvix {

inline const QString UninstallTitle = QStringLiteral("Внимание ! Удаление Kurvix");
inline const QString ConfirmQuestion = QStringLiteral("Вы уверены, что хотите удалить Kurvix ?");
inline const QString KeepCurvesQuestion = QStringLiteral("Хотите оставить сохранения графиков ?");
inline const QString RemoveBatch = QStringLiteral("RemovKX.bat");
inline const QString DesktopShortcut = QStringLiteral("Kurvix Графики кривых.desktop");
// The menu group of an earlier install: a folder of entries.
inline const QString MenuGroup = QStringLiteral("Kurvix");
// The menu's entries (their ids are the package's), its group's .directory
// and .menu files, and the file types' icons in the user's icon theme.
inline const QStringList MenuEntries = {QStringLiteral("org.kurvix.Kurvix.desktop"),
                                        QStringLiteral("org.kurvix.Kurvix.Uninstall.desktop")};
inline const QString MenuDirectory = QStringLiteral("desktop-directories/kurvix-kurvix.directory");
inline const QString MenuFile = QStringLiteral("user-kurvix-kurvix.menu");
inline const QString FileTypeIcons = QStringLiteral("icons/hicolor/scalable/mimetypes");
inline const QString MimePackage = QStringLiteral("kurvix.xml");
inline const QStringList MimeTypes = {QStringLiteral("x-kurvix-curve"),
                                      QStringLiteral("x-kurvix-curves")};

// Asks a yes/no question; true only for Yes.
using AskYesNo = std::function<bool(const QString& text)>;

// The seven lines of RemovKX.bat for the program folder; the last one removes
// the folder from its parent ("rd " alone when the folder's name cannot stand
// in a batch line, or for the root).
std::vector<std::string> RemoveBatchLines(const QString& programFolder);

// The uninstaller: asks to confirm, then erases the program's files in
// `programFolder`, the desktop shortcut, the menu group (refreshing the
// desktop database of the menu's folder) and the file types with their icons,
// and, unless the user keeps them, the saved curves; at last it writes
// RemovKX.bat and starts it, which erases the uninstaller and the folder.
// Every erase is silent. Nothing is erased below a shell folder that cannot
// be read (it would be the root).
void RunUninstall(const QString& programFolder, const AskYesNo& ask, const BatchStarter& start);

} // namespace kurvix
