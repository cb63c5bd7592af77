#include "single_copy.h"

#include <QDir>
#include <QStandardPaths>

namespace kurvix {

SingleCopyLock::SingleCopyLock(const QString& programName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    Lock = std::make_unique<QLockFile>(folder + "/" + programName + ".lock");
    Lock->setStaleLockTime(0); // a lock is stale only when its owner is gone
}

bool SingleCopyLock::Acquire() {
    // Only a running copy stops this one: a lock file that cannot be written (a
    // full or unwritable runtime folder) leaves this copy to run unguarded.
    return Lock->tryLock(0) || Lock->error() != QLockFile::LockFailedError;
}

} // namespace kurvix
