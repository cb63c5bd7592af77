#pragma once

#include "file_id.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kurvix {

// How a save or a load from a path ended.
enum class FileResult {
    Done,
    CannotOpen,    // missing, not a regular file, unreadable, or too large to be a curve file
    Damaged,       // the contents do not follow the format; nothing was changed
    UnsavableText, // a text would not read back as written; nothing was written
    CannotWrite,   // refused, or creating, writing or replacing the file failed; an old file
                   // stays whole
    NotACurveFile, // a load by the name's type: the name is of no type it loads; nothing was read
};

// No file the program writes comes near this size; a larger one is refused
// before it is read into memory.
inline constexpr qint64 MaxCurveFileBytes = 64 * 1024 * 1024;

// The file a path leads to now (links followed), or nothing when there is none.
std::optional<FileId> FileIdOf(const QString& path);

// Adds the file a path leads to (a file just read) to `files`, once.
void RememberFile(std::vector<FileId>& files, const QString& path);

// The whole contents of a regular file, or nothing. Other kinds of file (a
// folder, a pipe, a device) are refused without blocking. Paths are taken as
// PathBytes gives them.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// Writes a file through a temporary file in the same folder that replaces the
// old file only once every byte has reached the disk (written, flushed and
// synced once): a failed or interrupted save (disk full, file size limit, a
// crash) leaves the old file byte for byte and gives false. `write` puts the
// contents into the temporary file and gives false when it cannot.
//
// Where the path goes:
// - A link is followed to the file it names, with the kernel's rule for
//   shared folders applied at every link on the way: in a folder that anyone
//   may write to and that has the sticky bit (such as /tmp), a link is
//   followed only when it belongs to this user or to the folder's owner.
//   Otherwise the write is refused.
// - A link that leads to no file (a dangling link) is refused: no file is
//   made wherever it points.
// - A path that leads to anything but a regular file, or to one of `keep`
//   (the inputs of the same run), is refused.
// The temporaries are named after the file and their maker ("." + name +
// ".kurvix-save-" + process number + "-" + six letters) and locked while
// written; a save first removes those of its own file whose maker has ended
// and that no save holds, left by a save that was killed.
bool WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write,
                      const std::vector<FileId>& keep = {});

// The same for contents at hand.
bool WriteWholeFile(const QString& path, const QByteArray& bytes,
                    const std::vector<FileId>& keep = {});

} // namespace kurvix
