// A full disk for the program this library is preloaded into (LD_PRELOAD).
// Only files whose path starts with $KURVIX_ENOSPC_PATH take part; all other
// writes (the terminal, pipes, other folders) pass untouched.
//   KURVIX_ENOSPC_AFTER=N  the first N bytes written to those files, counted
//                          together, reach them; a write across the limit is cut
//                          there, and every later write fails with ENOSPC, as
//                          does every fsync or fdatasync once a write was cut
//                          or refused.
//   KURVIX_ENOSPC_SYNC=1   every write is taken, but fsync and fdatasync fail
//                          with ENOSPC (space that was never allocated).
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<long long> Written{0};
std::atomic<bool> Full{false};

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Watched(int fd) {
    const char* prefix = std::getenv("KURVIX_ENOSPC_PATH");
    if (!prefix || !*prefix) return false;
    char link[64], path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return false;
    path[n] = '\0';
    return std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

long long Limit() {
    const char* after = std::getenv("KURVIX_ENOSPC_AFTER");
    return after ? std::atoll(after) : LLONG_MAX;
}

// How many of `size` bytes may still be written; -1 (errno ENOSPC) for none.
ssize_t Allowed(int fd, size_t size) {
    if (size == 0 || !Watched(fd)) return ssize_t(size);
    const long long before = Written.fetch_add((long long)size);
    const long long left = Limit() - before;
    if (left < (long long)size) Full = true;
    if (left <= 0) {
        Written.fetch_sub((long long)size);
        errno = ENOSPC;
        return -1;
    }
    if ((long long)size > left) {
        Written.fetch_sub((long long)size - left);
        return ssize_t(left);
    }
    return ssize_t(size);
}

bool SyncFails(int fd) {
    if (!Watched(fd)) return false;
    const char* sync = std::getenv("KURVIX_ENOSPC_SYNC");
    return (sync && std::strcmp(sync, "1") == 0) || Full;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t allowed = Allowed(fd, size);
    return allowed < 0 ? -1 : real(fd, data, size_t(allowed));
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    const ssize_t allowed = Allowed(fd, size);
    return allowed < 0 ? -1 : real(fd, data, size_t(allowed), offset);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    return pwrite64(fd, data, size, offset);
}

// Cut to the allowed bytes by writing the pieces one by one.
ssize_t writev(int fd, const struct iovec* pieces, int count) {
    ssize_t total = 0;
    for (int i = 0; i < count; ++i) {
        const ssize_t n = write(fd, pieces[i].iov_base, pieces[i].iov_len);
        if (n < 0) return total > 0 ? total : -1;
        total += n;
        if (size_t(n) < pieces[i].iov_len) break;
    }
    return total;
}

int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    return SyncFails(fd) ? (errno = ENOSPC, -1) : real(fd);
}

int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    return SyncFails(fd) ? (errno = ENOSPC, -1) : real(fd);
}

} // extern "C"
