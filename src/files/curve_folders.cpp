/*
 * Finds the spelling under which a folder path exists on a file system that tells upper from lower
 * case. The path is walked from the left, each part looked up inside the folder resolved so far;
 * nothing is created.
 */
#include "curve_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kurvix {
namespace {

// The existing spelling of a folder's entry that matches a name without
// regard to case, or nothing.
QString MatchingEntry(const QString& folder, const QString& name) {
    // An empty folder means a relative path, so the current directory is listed. Sorting by name
    // settles which entry wins when several differ only in case.
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}

} // namespace

QString ResolveFolderCase(const QString& path) {
    const auto join = [](const QString& base, const QString& part) {
        return base.isEmpty() || base.endsWith(u'/') ? base + part : base + u'/' + part;
    };
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString spelling = parts[i];
        // The spelling as given wins whenever it exists. The dot parts skip the lookup because the
        // listing leaves them out.
        if (spelling != u"." && spelling != u".." && !QFileInfo(join(resolved, spelling)).isDir()) {
            spelling = MatchingEntry(resolved, parts[i]);
            // Nothing can exist below a missing part, so the rest is appended as it was given.
            if (spelling.isEmpty()) return join(resolved, parts.mid(i).join(u'/'));
        }
        resolved = join(resolved, spelling);
    }
    return resolved;
}

QString SavedCurvesFolderPath(const QString& documentsFolder, SavedCurvesFolder which) {
    const QString leaf =
        which == SavedCurvesFolder::One ? QStringLiteral("One") : QStringLiteral("All");
    return ResolveFolderCase(documentsFolder + QStringLiteral("/Мои графики/") + leaf);
}

} // namespace kurvix
