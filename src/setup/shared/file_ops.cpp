#include "file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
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

// A descriptor that closes itself.
struct Folder {
    int Fd = -1;
    explicit Folder(int fd) : Fd(fd) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (Fd >= 0) ::close(Fd);
    }
};

// The folder of `relative` (its last component left out) opened below the
// base without following a link; -1 when it cannot be reached so.
int OpenParent(const fs::path& base, const fs::path& relative) {
    if (base.empty() || relative.empty() || relative.is_absolute()) return -1;
    int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& part : relative.parent_path()) {
        if (fd < 0) return -1;
        if (part == "." || part.empty()) continue;
        const int next = part == ".." ? -1
                                      : ::openat(fd, part.c_str(),
                                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

bool IsFolderAt(int folder, const char* name) {
    struct stat status {};
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

// Calls `each` with the names of the entries, not folders, that the last
// component of `relative` names; stops when it gives false.
void ForEachMatch(const fs::path& base, const fs::path& relative,
                  const std::function<bool(int folder, const char* name)>& each) {
    const Folder folder(OpenParent(base, relative));
    if (folder.Fd < 0) return;
    const std::string last = relative.filename().string();
    if (last.empty() || last == "." || last == "..") return;
    if (!HasWildcard(last)) {
        struct stat status {};
        if (::fstatat(folder.Fd, last.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(status.st_mode))
            each(folder.Fd, last.c_str());
        return;
    }
    const int listed = ::dup(folder.Fd);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) ::close(listed);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && WildcardMatch(name, last) &&
            !IsFolderAt(folder.Fd, entry->d_name))
            names.emplace_back(name);
    }
    ::closedir(entries);
    for (const std::string& name : names)
        if (!each(folder.Fd, name.c_str())) return;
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

void DeleteMatching(const fs::path& base, const fs::path& relative) {
    // unlinkat without AT_REMOVEDIR never erases a folder and erases a link itself.
    ForEachMatch(base, relative, [](int folder, const char* name) {
        ::unlinkat(folder, name, 0);
        return true;
    });
}

void RemoveEmptyFolder(const fs::path& base, const fs::path& relative) {
    const Folder folder(OpenParent(base, relative));
    const std::string last = relative.filename().string();
    if (folder.Fd < 0 || last.empty() || last == "." || last == "..") return;
    // Erases only an empty folder; a link in its place is not a folder.
    ::unlinkat(folder.Fd, last.c_str(), AT_REMOVEDIR);
}

bool AnyMatches(const fs::path& base, const fs::path& relative) {
    bool found = false;
    ForEachMatch(base, relative, [&](int, const char*) { return !(found = true); });
    if (found || HasWildcard(relative.filename().string())) return found;
    // A plain name that is a folder exists too.
    const Folder folder(OpenParent(base, relative));
    return folder.Fd >= 0 && IsFolderAt(folder.Fd, relative.filename().c_str());
}

bool IsRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

} // namespace kurvix
