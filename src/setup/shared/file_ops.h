#pragma once

#include <filesystem>
#include <string_view>

namespace kurvix {

// True when `name` matches `pattern` of the batch commands: "*" any run of
// characters, "?" any one character, "*.*" every name, and a trailing ".*" also
// matches a name without a dot ("Kurvix.*" matches "Kurvix"). Hidden names (a
// leading ".") match only a pattern that starts with "." too. Case counts.
bool WildcardMatch(std::string_view name, std::string_view pattern);

// Erases every file that `pattern` names: a plain path erases that one file, a
// wildcard in its last component erases every matching file of that folder.
// Folders are never erased (a symbolic link is erased itself, never followed).
// Every failure (nothing matches, file in use, no permission) is silent.
void DeleteMatching(const std::filesystem::path& pattern);

// Erases the folder when it is empty; fails silently otherwise (missing, not
// empty, a file or a link in its place).
void RemoveEmptyFolder(const std::filesystem::path& folder);

// True when something matches `pattern` (a wildcard as DeleteMatching).
bool AnyMatches(const std::filesystem::path& pattern);

} // namespace kurvix
