#include "file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kurvix
