#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace kurvix {

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxCurveFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(MaxCurveFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxCurveFileBytes)
        return std::nullopt;
    return bytes;
}

bool WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The commit alone would rename a file whose buffered tail failed to reach
    // the disk, and it ignores a failed sync: both are checked before it.
    const bool written = write(file) && file.error() == QFileDevice::NoError && file.flush() &&
                         ::fsync(file.handle()) == 0;
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    return WriteFileThrough(path,
                            [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

} // namespace kurvix
