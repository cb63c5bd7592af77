#pragma once

#include <QString>
#include <QStringList>

namespace kurvix {

// The saved-curve folders that Install makes below the documents folder. The
// main program names the first one "Мои графики": folder names compare
// without regard to case.
inline const QString SavedCurvesFolderName = QStringLiteral("Мои Графики");
inline const QString AllCurvesFolderName = QStringLiteral("All");
inline const QString OneCurveFolderName = QStringLiteral("One");

// The sub-folders of `parent` whose name is `name` without regard to case, the
// one spelt exactly first; real folders only, never a symbolic link to one.
// Empty when `parent` is empty or none exists.
QStringList FindFoldersCaseless(const QString& parent, const QString& name);

// Makes "Мои Графики" with "All" and "One" inside below `documents`, each
// unless a real folder of that name (any case) is there already. The
// documents folder itself is made when only it is missing; without one
// (empty, or its parent missing or the root) nothing is made, and nothing is
// ever made through a link. False when there was no documents folder.
bool MakeSavedCurveFolders(const QString& documents);

// The same once for the user: nothing when `marker` exists (or a link is in
// its place); else the folders, and `marker` records that they were made.
// Without a documents folder nothing is made or recorded, so a later call
// tries again.
void MakeSavedCurveFoldersOnce(const QString& documents, const QString& marker);

} // namespace kurvix
