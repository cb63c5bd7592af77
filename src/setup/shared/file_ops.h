#pragma once

#include <filesystem>
#include <string_view>

namespace kurvix {

// True when `name` matches `pattern` of the batch commands: "*" any run of
// characters, "?" any one character, "*.*" every name, and a trailing ".*" also
// matches a name without a dot ("Kurvix.*" matches "Kurvix"). Hidden names (a
// leading ".") match only a pattern that starts with "." too. Case counts.
bool WildcardMatch(std::string_view name, std::string_view pattern);

// The operations below act on a path `relative` to the folder `base`. The base
// is taken as it is (it may be reached through links); below it no symbolic
// link is ever followed: a folder on the way that is a link ends the operation,
// so nothing outside the real folders below the base is touched. A relative
// path that is absolute or climbs out with ".." names nothing. Every failure
// (nothing matches, file in use, no permission) is silent.

// Erases every file that `relative` names: a plain name erases that one file,
// a wildcard in its last component every matching file of that folder. Folders
// are never erased; a symbolic link is erased itself, never its target.
void DeleteMatching(const std::filesystem::path& base, const std::filesystem::path& relative);

// Erases the folder when it is empty; fails silently otherwise (missing, not
// empty, a file or a link in its place).
void RemoveEmptyFolder(const std::filesystem::path& base, const std::filesystem::path& relative);

// True when something matches `relative` (a wildcard as DeleteMatching).
bool AnyMatches(const std::filesystem::path& base, const std::filesystem::path& relative);

// True when `path` is a folder itself, not a symbolic link to one.
bool IsRealFolder(const std::filesystem::path& path);

} // namespace kurvix
