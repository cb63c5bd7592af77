#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace kurvix {

// How a save or a load from a path ended.
enum class FileResult {
    Done,
    CannotOpen,    // missing, not a regular file, unreadable, or too large to be a curve file
    Damaged,       // the contents do not follow the format; nothing was changed
    UnsavableText, // a text would not read back as written; nothing was written
    CannotWrite,   // creating, writing or replacing the file failed; an old file stays whole
};

// No file the program writes comes near this size; a larger one is refused
// before it is read into memory.
inline constexpr qint64 MaxCurveFileBytes = 64 * 1024 * 1024;

// The whole contents of a regular file, or nothing. Other kinds of file (a
// folder, a pipe, a device) are refused without being opened, so that a read
// never blocks.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// Writes a file through a temporary file in the same folder that replaces the
// old file only once every byte has reached the disk (written, flushed and
// synced): a failed or interrupted save (disk full, file size limit, a crash)
// leaves the old file byte for byte and gives false. `write` puts the contents
// into the temporary file and gives false when it cannot.
bool WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write);

// The same for contents at hand.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace kurvix
