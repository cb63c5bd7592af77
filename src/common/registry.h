#pragma once

#include <QString>

namespace kurvix {

enum class RegistryRoot { CurrentUser, LocalMachine };

// The key under which the user's shell folders are kept.
inline constexpr const char* ShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Reads one text value of the settings store. This platform has no registry:
// the current user's shell folders are answered from the XDG user folders.
//   "Personal" - XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs; when
//                that file or line is missing, the platform's documents folder
//                (QStandardPaths::DocumentsLocation, ~/Documents)
//   "Desktop"  - XDG_DESKTOP_DIR of the same file
//   "Programs" - the user's application-menu folder, $XDG_DATA_HOME/applications
// Every other root, key or value, and a value that cannot be read (file or line
// missing, a path neither absolute nor under $HOME), gives the empty text; so
// does "Personal" without a home folder.
QString ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName);

} // namespace kurvix
