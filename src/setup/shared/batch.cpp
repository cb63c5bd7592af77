#include "batch.h"

#include "file_ops.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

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

// "exist NAME goto LABEL": the label of the jump when NAME exists, else empty.
std::string_view IfExistJump(std::string_view rest, const fs::path& current) {
    const auto [word, condition] = FirstWord(rest);
    if (!SameWord(word, "exist")) return {};
    std::string lowered(condition);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    const size_t at = lowered.rfind(" goto ");
    if (at == lowered.npos) return {};
    const std::string_view label = Trim(condition.substr(at + 6));
    return AnyMatches(Resolve(current, condition.substr(0, at))) ? label : std::string_view{};
}

} // namespace

bool IsLiteralBatchName(std::string_view name) {
    if (Trim(name).empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '*' || c == '?' || c == '"' || (unsigned char)c < 0x20 || c == 0x7f;
    });
}

bool WriteBatchFile(const fs::path& file, const std::vector<std::string>& lines, bool append) {
    std::ofstream out(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    for (const std::string& line : lines)
        out << line << "\r\n";
    out.close();
    return !out.fail();
}

std::vector<std::string> ReadBatchLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(MaxBatchBytes, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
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
    fs::path current = folder.lexically_normal();
    if (current.filename().empty() && current.has_relative_path()) current = current.parent_path();
    int jumps = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trim(lines[i]);
        if (!line.empty() && line.front() == '@') line = Trim(line.substr(1));
        if (line.empty() || line.front() == ':') continue;
        const auto [command, rest] = FirstWord(line);
        std::string_view label;
        if (SameWord(command, "del")) {
            DeleteMatching(Resolve(current, rest));
        } else if (SameWord(command, "rd")) {
            RemoveEmptyFolder(Resolve(current, rest));
        } else if (SameWord(command, "cd")) {
            const fs::path target =
                Unquoted(rest) == ".." ? current.parent_path() : Resolve(current, rest);
            std::error_code error;
            if (!target.empty() && fs::is_directory(target, error)) current = target;
        } else if (SameWord(command, "goto")) {
            label = rest;
        } else if (SameWord(command, "if")) {
            label = IfExistJump(rest, current);
        }
        if (label.empty()) continue;
        const std::optional<size_t> target = FindLabel(lines, i + 1, label);
        if (!target || ++jumps > limits.MaxJumps) return;
        if (jumps > 1) std::this_thread::sleep_for(limits.RetryPause);
        i = *target; // the loop's ++i goes on after the label
    }
}

} // namespace kurvix
