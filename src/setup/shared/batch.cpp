#include "batch.h"

#include "file_ops.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kurvix {
namespace fs = std::filesystem;
namespace {

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == text.npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// Splits off the first word (up to a blank) of a trimmed text.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    const size_t blank = text.find_first_of(" \t");
    if (blank == text.npos) return {text, {}};
    return {text.substr(0, blank), Trim(text.substr(blank))};
}

std::string_view Unquoted(std::string_view name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    return name;
}

fs::path Resolve(const fs::path& current, std::string_view name) {
    name = Unquoted(Trim(name));
    if (name.empty()) return {};
    const fs::path path{std::string(name)};
    return path.is_absolute() ? path : current / path;
}

std::string_view LabelName(std::string_view label) {
    label = Trim(label);
    while (!label.empty() && label.front() == ':')
        label.remove_prefix(1);
    return FirstWord(Trim(label)).first;
}

std::optional<size_t> FindLabel(const std::vector<std::string>& lines, size_t from,
                                std::string_view label) {
    label = LabelName(label);
    if (label.empty()) return std::nullopt;
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t i = (from + k) % lines.size();
        const std::string_view line = Trim(lines[i]);
        if (!line.empty() && line.front() == ':' && SameWord(LabelName(line), label)) return i;
    }
    return std::nullopt;
}

// Where the batch may act: the folder it was started in and what lies below.
struct Confinement {
    fs::path Start;

    // `path` relative to the start folder; empty when it lies outside.
    fs::path Inside(const fs::path& path) const {
        if (path.empty()) return {};
        const fs::path relative = path.lexically_normal().lexically_relative(Start);
        if (relative.empty() || *relative.begin() == "..") return {};
        return relative;
    }
};

// "exist NAME goto LABEL": the label of the jump when NAME exists, else empty.
std::string_view IfExistJump(std::string_view rest, const fs::path& current,
                             const Confinement& within) {
    const auto [word, condition] = FirstWord(rest);
    if (!SameWord(word, "exist")) return {};
    std::string lowered(condition);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    const size_t at = lowered.rfind(" goto ");
    if (at == lowered.npos) return {};
    const std::string_view label = Trim(condition.substr(at + 6));
    const fs::path name = within.Inside(Resolve(current, condition.substr(0, at)));
    return !name.empty() && AnyMatches(within.Start, name) ? label : std::string_view{};
}

// The folder a batch starts in, without a trailing separator.
fs::path StartFolder(const fs::path& folder) {
    fs::path start = folder.lexically_normal();
    if (start.filename().empty() && start.has_relative_path()) start = start.parent_path();
    return start;
}

// Where a running batch may act, and its current directory.
struct BatchRun {
    Confinement Within;
    fs::path Current;
};

// del NAME: the files NAME names inside the start folder.
void DeleteNamed(std::string_view rest, const BatchRun& run) {
    const fs::path name = run.Within.Inside(Resolve(run.Current, rest));
    if (!name.empty() && name != ".") DeleteMatching(run.Within.Start, name);
}

// rd NAME: the folder NAME, once it is empty. The start folder itself goes
// from its parent.
void RemoveNamedFolder(std::string_view rest, const BatchRun& run) {
    const fs::path name = run.Within.Inside(Resolve(run.Current, rest));
    if (name == ".")
        RemoveEmptyFolder(run.Within.Start.parent_path(), run.Within.Start.filename());
    else if (!name.empty())
        RemoveEmptyFolder(run.Within.Start, name);
}

// cd NAME, cd ..: the current directory, when the target is a folder.
void ChangeFolder(std::string_view rest, BatchRun& run) {
    const fs::path target =
        Unquoted(rest) == ".." ? run.Current.parent_path() : Resolve(run.Current, rest);
    std::error_code error;
    if (!target.empty() && fs::is_directory(target, error)) run.Current = target;
}

// Runs one line: the label it jumps to (a view into the line), or empty when
// the batch goes on with the next line. Blank lines, labels and any other
// command do nothing.
std::string_view RunLine(std::string_view line, BatchRun& run) {
    line = Trim(line);
    if (!line.empty() && line.front() == '@') line = Trim(line.substr(1));
    if (line.empty() || line.front() == ':') return {};
    const auto [command, rest] = FirstWord(line);
    if (SameWord(command, "del"))
        DeleteNamed(rest, run);
    else if (SameWord(command, "rd"))
        RemoveNamedFolder(rest, run);
    else if (SameWord(command, "cd"))
        ChangeFolder(rest, run);
    else if (SameWord(command, "goto"))
        return rest;
    else if (SameWord(command, "if"))
        return IfExistJump(rest, run.Current, run.Within);
    return {};
}

} // namespace

bool IsLiteralBatchName(std::string_view name) {
    if (Trim(name).empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '*' || c == '?' || c == '"' || (unsigned char)c < 0x20 || c == 0x7f;
    });
}

bool WriteBatchFile(const fs::path& file, const std::vector<std::string>& lines, bool append) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // Only a regular file of its own is appended to; anything else in its place
    // (a symbolic link, a file with other names, a pipe) is replaced by a new
    // regular file. O_NOFOLLOW and O_EXCL keep a link from being written through.
    int fd = -1;
    if (append) {
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        if (fd >= 0 &&
            (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        ::unlink(file.c_str());
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    return ::close(fd) == 0 && written == text.size();
}

std::vector<std::string> ReadBatchLines(const fs::path& file) {
    // Never through a link: a batch file that is one gives no lines.
    std::string text(MaxBatchBytes, '\0');
    size_t size = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        while (size < text.size()) {
            const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            size += size_t(n);
        }
    }
    if (fd >= 0) ::close(fd);
    text.resize(size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == text.npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void RunBatch(const std::vector<std::string>& lines, const fs::path& folder,
              const BatchLimits& limits) {
    const fs::path start = StartFolder(folder);
    BatchRun run{Confinement{start}, start};
    int jumps = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view label = RunLine(lines[i], run);
        if (label.empty()) continue;
        const std::optional<size_t> target = FindLabel(lines, i + 1, label);
        if (!target || ++jumps > limits.MaxJumps) return;
        if (jumps > 1) std::this_thread::sleep_for(limits.RetryPause);
        i = *target; // the loop's ++i goes on after the label
    }
}

} // namespace kurvix
