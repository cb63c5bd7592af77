#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kurvix {

// The suffix of a program file on this platform: "Kurvix.exe" of the batch
// lines is "Kurvix" + ExecutableSuffix.
#ifdef _WIN32
inline constexpr std::string_view ExecutableSuffix = ".exe";
#else
inline constexpr std::string_view ExecutableSuffix = "";
#endif

// True when `name` can stand in a batch line as one literal file name: not
// empty, no wildcard, no quote and no control character (a line break would
// start a command of its own).
bool IsLiteralBatchName(std::string_view name);

// Writes `lines`, each ended by CR LF, to the batch file: appended to what the
// file holds, or replacing it. Nothing is ever written through a link: only a
// regular file with no other name is appended to, anything else in its place
// is replaced by a new regular file. False when the file cannot be written.
bool WriteBatchFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                    bool append);

// The lines of a batch file, line ends (LF or CR LF) removed. A missing file,
// or a link in its place, gives no lines; only the first MaxBatchBytes are read.
inline constexpr std::size_t MaxBatchBytes = 1 << 20;
std::vector<std::string> ReadBatchLines(const std::filesystem::path& file);

// How long a retry loop may run: every jump after the first waits RetryPause,
// and the batch ends after MaxJumps jumps.
struct BatchLimits {
    int MaxJumps = 300;
    std::chrono::milliseconds RetryPause{100};
};

// Runs the lines of a batch file with `folder` as the current directory. Only
// these commands do anything; every other line is passed over, nothing else
// is ever started:
//   @echo off, echo, rem     - nothing
//   :label                   - a jump target (names ignore case)
//   goto label               - jumps; searched forward from here, then from the top
//   if exist NAME goto label - jumps when a file or folder NAME exists (wildcards allowed)
//   del NAME                 - erases the files NAME names (wildcards allowed, folders never)
//   cd NAME, cd ..           - changes the current directory
//   rd NAME                  - erases the folder NAME when it is empty
// NAME is the rest of the line (quotes around it are dropped), relative to the
// current directory. del, rd and if exist act only inside `folder` and below
// it, never through a symbolic link there, and rd also on `folder` itself; a
// NAME anywhere else (an absolute path, one climbing out with "..") is passed
// over. A jump to a missing label ends the batch; so does the
// limit on jumps, so a retry loop whose file cannot be erased ends too.
void RunBatch(const std::vector<std::string>& lines, const std::filesystem::path& folder,
              const BatchLimits& limits = {});

} // namespace kurvix
