#include "file_io.h"

#include "numbers.h"
#include "path_bytes.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurvix {
namespace {

// A descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : Fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return Fd; }
    void Reset(int fd) {
        Close();
        Fd = fd;
    }
    bool Valid() const { return Fd >= 0; }
    // Closes now; false when the close reports an error (a write that failed late).
    bool Close() {
        const int fd = std::exchange(Fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int Fd;
};

FileId IdOf(const struct stat& info) {
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

// Where a write goes: an existing folder and a name in it.
struct OutputPlace {
    QByteArray Folder;
    QByteArray Name;
};

// A link in a folder that anyone may write to and that has the sticky bit is
// followed only when it belongs to this user or to the folder's owner.
bool MayFollow(const struct stat& link, const QByteArray& folder) {
    struct stat info;
    if (::stat(folder.constData(), &info) != 0) return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

QByteArray Joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The folder and name a path writes to, every link on the way followed under
// MayFollow; nothing when a link may not be followed, when the last link
// leads nowhere, or when a folder on the way is missing.
std::optional<OutputPlace> PlaceOf(const QByteArray& path) {
    if (path.isEmpty()) return std::nullopt;
    QByteArray resolved = "/";
    if (!path.startsWith('/')) {
        char here[PATH_MAX];
        if (!::getcwd(here, sizeof here)) return std::nullopt;
        resolved = here;
    }
    QList<QByteArray> left = path.split('/');
    std::reverse(left.begin(), left.end()); // taken from the back
    int links = 0;
    bool lastWasLink = false;
    while (!left.isEmpty()) {
        const QByteArray part = left.takeLast();
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            const qsizetype slash = resolved.lastIndexOf('/');
            resolved.truncate(std::max<qsizetype>(slash, 1));
            continue;
        }
        const bool last = std::none_of(
            left.begin(), left.end(), [](const QByteArray& p) { return !p.isEmpty() && p != "."; });
        const QByteArray candidate = Joined(resolved, part);
        struct stat info;
        if (::lstat(candidate.constData(), &info) != 0) {
            if (errno != ENOENT || !last || lastWasLink) return std::nullopt;
            return OutputPlace{resolved, part};
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > 40 || !MayFollow(info, resolved)) return std::nullopt;
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t n = ::readlink(candidate.constData(), target.data(), target.size());
            if (n <= 0 || n >= target.size()) return std::nullopt;
            target.truncate(n);
            if (target.startsWith('/')) resolved = "/";
            QList<QByteArray> inside = target.split('/');
            for (auto p = inside.rbegin(); p != inside.rend(); ++p)
                left.append(*p);
            lastWasLink = lastWasLink || last; // the rest is where the last name leads
            continue;
        }
        if (last) return OutputPlace{resolved, part};
        if (!S_ISDIR(info.st_mode)) return std::nullopt;
        resolved = candidate;
    }
    return std::nullopt; // the path names a folder
}

constexpr char TemporaryMark[] = ".kurvix-save-";
constexpr int TemporaryLetters = 6;
constexpr int TemporaryTail = 10 + 1 + TemporaryLetters; // "<pid>-XXXXXX" at the most

// The start of the temporaries' names for a file: short enough that the whole
// name stays within the system's limit.
QByteArray TemporaryStem(const QByteArray& name) {
    return '.' + name.left(NAME_MAX - 1 - int(sizeof TemporaryMark - 1) - TemporaryTail) +
           TemporaryMark;
}

// The process that made a temporary of the stem ("<pid>-XXXXXX" after it), or 0
// when the name is not one.
pid_t TemporaryMaker(QByteArrayView name, const QByteArray& stem) {
    if (!name.startsWith(stem)) return 0;
    const QByteArrayView tail = name.sliced(stem.size());
    const qsizetype dash = tail.indexOf('-');
    if (dash < 1 || dash > 10 || tail.size() != dash + 1 + TemporaryLetters) return 0;
    const auto isLetter = [](char c) { return std::isalnum(uchar(c)) != 0; };
    if (!std::all_of(tail.begin(), tail.begin() + dash, [](char c) { return IsDigit(c); }) ||
        !std::all_of(tail.begin() + dash + 1, tail.end(), isLetter))
        return 0;
    bool ok = false;
    const long pid = tail.first(dash).toLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

// Removes the temporaries of this file that a killed save left: this user's
// regular files of the pattern whose maker has ended and that no save holds
// locked (the lock covers a maker whose number was taken again).
void RemoveLeftovers(int folder, const QByteArray& stem) {
    const int listing = ::dup(folder);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t maker = TemporaryMaker(entry->d_name, stem);
        if (maker == 0 || maker == ::getpid() || ::kill(maker, 0) == 0 || errno != ESRCH) continue;
        Descriptor file(::openat(folder, entry->d_name,
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened, named;
        if (!file.Valid() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != ::geteuid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Still the same file under that name: not renamed into place meanwhile.
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            IdOf(named) == IdOf(opened))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new temporary of the pattern, made exclusively and locked at once.
std::optional<QByteArray> CreateTemporary(int folder, const QByteArray& stem, mode_t mode,
                                          Descriptor& file) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = stem + QByteArray::number(::getpid()) + '-';
        for (int i = 0; i < TemporaryLetters; ++i)
            name += Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))];
        const int fd = ::openat(folder, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file.Reset(fd);
            ::flock(fd, LOCK_EX);
            return name;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<FileId> FileIdOf(const QString& path) {
    struct stat info;
    if (::stat(PathBytes(path).constData(), &info) != 0) return std::nullopt;
    return IdOf(info);
}

void RememberFile(std::vector<FileId>& files, const QString& path) {
    if (const std::optional<FileId> id = FileIdOf(path);
        id && std::find(files.begin(), files.end(), *id) == files.end())
        files.push_back(*id);
}

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    // Only a regular file is opened at all (opening a device may act on it), and
    // without waiting, should a pipe have been put in its place meanwhile.
    const QByteArray bytes = PathBytes(path);
    struct stat info;
    if (::stat(bytes.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    Descriptor file(::open(bytes.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > MaxCurveFileBytes)
        return std::nullopt;
    QByteArray contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        contents.append(buffer, n);
        if (contents.size() > MaxCurveFileBytes) return std::nullopt;
    }
    return contents;
}

bool WriteFileThrough(const QString& path, const std::function<bool(QIODevice&)>& write,
                      const std::vector<FileId>& keep) {
    const std::optional<OutputPlace> place = PlaceOf(PathBytes(path));
    if (!place) return false;
    const Descriptor folder(::open(place->Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return false;
    const char* name = place->Name.constData();

    // What the name holds now, looked at through the folder that is written.
    std::optional<mode_t> oldMode;
    struct stat old;
    if (::fstatat(folder.Get(), name, &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode)) return false; // a folder, a device, or a link put there since
        if (std::find(keep.begin(), keep.end(), IdOf(old)) != keep.end()) return false;
        oldMode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    const QByteArray stem = TemporaryStem(place->Name);
    RemoveLeftovers(folder.Get(), stem);
    Descriptor file;
    const std::optional<QByteArray> temporary =
        CreateTemporary(folder.Get(), stem, oldMode ? 0600 : 0666, file);
    if (!temporary) return false;
    // A new file's mode is the umask's; an old file's is kept as it was.
    bool written = !oldMode || ::fchmod(file.Get(), *oldMode) == 0;
    if (written) {
        QFile device;
        written = device.open(file.Get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle) &&
                  write(device) && device.error() == QFileDevice::NoError && device.flush();
        device.close();
    }
    // One sync, checked: the file is renamed into place only once it is on the disk.
    written = written && ::fsync(file.Get()) == 0;
    written = file.Close() && written;
    if (written && ::renameat(folder.Get(), temporary->constData(), folder.Get(), name) == 0)
        return true;
    ::unlinkat(folder.Get(), temporary->constData(), 0);
    return false;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, const std::vector<FileId>& keep) {
    return WriteFileThrough(
        path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }, keep);
}

} // namespace kurvix
