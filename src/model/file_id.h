#pragma once

#include <QtGlobal>

namespace kurvix {

// Which file a path leads to: the same device and node is the same file,
// under any name and through any link.
struct FileId {
    quint64 Device = 0, Node = 0;
    bool operator==(const FileId&) const = default;
};

} // namespace kurvix
