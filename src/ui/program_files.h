#pragma once

#include <QString>

namespace kurvix {

// Where a package puts the program's shared files (the help page and the
// examples), relative to the program's own folder (<prefix>/lib/kurvix).
inline const QString SharedFilesFromProgram = QStringLiteral("../../share/kurvix");

// True when the program runs from a package's layout: its folder is
// <prefix>/lib/kurvix and <prefix>/share/kurvix is there.
bool IsPackageLayout(const QString& programFolder);

// The folder of the help page and the examples: the program's own folder in
// a program folder (and in the build tree), share/kurvix in a package's layout.
QString SharedFilesFolder(const QString& programFolder);

// A package has no Install to run: on a user's first start from a package's
// layout the saved-curve folders are made once (MakeSavedCurveFoldersOnce),
// recorded in the user's data folder ("Kurvix/saved-curve-folders"). Nothing
// in a program folder, or without a home folder.
void RunFirstStartStep(const QString& programFolder);

} // namespace kurvix
