#include "file_ops.h"

#include <system_error>
#include <unistd.h>
#include <vector>

namespace kurvix {
namespace fs = std::filesystem;
namespace {

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != text.npos;
}

bool GlobMatch(std::string_view name, std::string_view pattern) {
    // Iterative matcher with one backtrack point: linear in practice, and never
    // recursive, so an absurd pattern cannot exhaust the stack.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Files (not folders) of the folder that `pattern` names in its last component.
std::vector<fs::path> MatchingFiles(const fs::path& pattern) {
    std::vector<fs::path> found;
    std::error_code error;
    const std::string last = pattern.filename().string();
    if (!HasWildcard(last)) {
        const fs::file_status status = fs::symlink_status(pattern, error);
        if (!error && fs::exists(status) && !fs::is_directory(status)) found.push_back(pattern);
        return found;
    }
    const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (!fs::is_directory(status) && WildcardMatch(name, last)) found.push_back(it->path());
    }
    return found;
}

} // namespace

bool WildcardMatch(std::string_view name, std::string_view pattern) {
    if (name.empty()) return false;
    if (name.front() == '.' && (pattern.empty() || pattern.front() != '.')) return false;
    if (pattern == "*.*") return true;
    if (GlobMatch(name, pattern)) return true;
    // "X.*" names X with any extension, none included.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           name.find('.') == name.npos && GlobMatch(name, pattern.substr(0, pattern.size() - 2));
}

void DeleteMatching(const fs::path& pattern) {
    if (pattern.empty()) return;
    for (const fs::path& file : MatchingFiles(pattern)) {
        std::error_code error;
        fs::remove(file, error);
    }
}

void RemoveEmptyFolder(const fs::path& folder) {
    // rmdir erases only an empty folder and never follows a link.
    if (!folder.empty()) ::rmdir(folder.c_str());
}

bool AnyMatches(const fs::path& pattern) {
    if (pattern.empty()) return false;
    const std::string last = pattern.filename().string();
    if (HasWildcard(last)) return !MatchingFiles(pattern).empty();
    std::error_code error;
    return fs::exists(fs::symlink_status(pattern, error));
}

} // namespace kurvix
