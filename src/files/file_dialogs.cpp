/*
 * Derives the displayed filter text and the completed file name from plain strings.
 */
#include "file_dialogs.h"

#include <QFileInfo>

namespace kurvix {

QString NameFilterOf(const QString& filter) {
    return filter.section(u'|', 0, 0);
}

QString WithDefaultExtension(const QString& name, const QString& extension) {
    // Any suffix counts: "curve.1" stays as typed, while "Grafik_001" with "cvo" becomes
    // "Grafik_001.cvo".
    if (extension.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + u'.' + extension;
}

} // namespace kurvix
