#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kurvix {

// The per-user lock that keeps one copy of a program running. The lock lives in
// the user's runtime folder; a copy that crashed leaves a stale lock that the
// next copy takes over.
class SingleCopyLock {
public:
    explicit SingleCopyLock(const QString& programName);
    // False only when another copy holds the lock; true when this copy holds it,
    // and also when the lock file cannot be written at all.
    bool Acquire();

private:
    std::unique_ptr<QLockFile> Lock;
};

} // namespace kurvix
