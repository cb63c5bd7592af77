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
    // True when this copy holds the lock (no other copy is running).
    bool Acquire();

private:
    std::unique_ptr<QLockFile> Lock;
};

} // namespace kurvix
