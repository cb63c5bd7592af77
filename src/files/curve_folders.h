#pragma once

#include <QString>

namespace kurvix {

// The folder of saved single curves and that of saved sets of curves.
enum class SavedCurvesFolder { One, All };

// A path whose parts are matched, one after another, against the folders that
// exist, without regard to letter case (Cyrillic included): where a part does
// not exist as spelled but one folder differs from it only in case, that
// folder's spelling is used (of several, the first in name order). From the
// first part that matches nothing, the rest is kept as given.
QString ResolveFolderCase(const QString& path);

// DocumentsFolder + "/Мои графики/One" or "/All", resolved with
// ResolveFolderCase: the set-up program creates "Мои Графики", and on this
// platform names differ by case.
QString SavedCurvesFolderPath(const QString& documentsFolder, SavedCurvesFolder which);

} // namespace kurvix
