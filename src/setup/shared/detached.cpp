#include "detached.h"

#include "batch.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kurvix {
namespace {

[[noreturn]] void RunDetached(const std::filesystem::path& folder,
                              const std::filesystem::path& batchFile) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    // Inherited pipes would keep whoever waits on the program's output waiting.
    ::close_range(3, ~0U, 0);
    ::signal(SIGHUP, SIG_IGN);
    if (::chdir(folder.c_str()) == 0) RunBatch(ReadBatchLines(batchFile), folder);
    ::_exit(0);
}

} // namespace

bool StartBatchDetached(const std::filesystem::path& folder,
                        const std::filesystem::path& batchFile) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle process ends at once; its child belongs to no one who waits.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) RunDetached(folder, batchFile);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kurvix
