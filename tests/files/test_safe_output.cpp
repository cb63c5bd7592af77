// Where a save goes: names of any bytes, links of the user's own and of
// others, shared sticky folders, the inputs of a run, and the leftovers of a
// save that was killed.
#include "all_curves_file.h"
#include "curve_file.h"
#include "file_io.h"
#include "path_bytes.h"
#include "startup.h"

#include <QDir>
#include <QFileDevice>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kurvix {
namespace {

// The names in a folder, as bytes, sorted.
QList<QByteArray> Names(const QString& folder) {
    // The folder is read with the system calls on raw bytes, so names that are not text come out
    // unchanged. A folder that cannot be opened gives an empty list.
    QList<QByteArray> names;
    DIR* dir = ::opendir(PathBytes(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (QByteArrayView(entry->d_name) != "." && QByteArrayView(entry->d_name) != "..")
            names << entry->d_name;
    ::closedir(dir);
    // readdir gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray Contents(const QString& path) {
    return ReadWholeFile(path).value_or("<none>");
}

void Put(const QString& path, const QByteArray& bytes) {
    // The assertion ends only this helper: the test is marked failed but goes on.
    ASSERT_TRUE(WriteWholeFile(path, bytes)) << PathBytes(path).toStdString();
}

void Link(const QString& target, const QString& link) {
    // The target is stored as given, so a relative one such as mine.cva is looked up from the
    // link's folder and not from the working directory.
    ASSERT_EQ(::symlink(PathBytes(target).constData(), PathBytes(link).constData()), 0);
}

class SafeOutputTest : public ::testing::Test {
protected:
    QString At(QByteArrayView name) const { return Dir.path() + '/' + PathFromBytes(name); }
    QTemporaryDir Dir;
};

TEST_F(SafeOutputTest, ANameOfAnyBytesIsWrittenAndReadUnderExactlyThoseBytes) {
    for (const QByteArray& name :
         {QByteArray("\xcf\xf0\xe8\xec\xe5\xf0.cva"), QByteArray("new\nline.cvo"),
          QByteArray("\xd0\x9f\xd1\x80\xd0\xb8.png")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        Put(At(name), "contents of " + name);
        EXPECT_TRUE(Names(Dir.path()).contains(name));
        EXPECT_EQ(Contents(At(name)), "contents of " + name);
        // Removing the file by its raw bytes proves that exactly this name was on the disk, and
        // empties the folder for the final check.
        ASSERT_EQ(::unlink((PathBytes(Dir.path()) + '/' + name).constData()), 0);
    }
    EXPECT_TRUE(Names(Dir.path()).isEmpty());
}

TEST_F(SafeOutputTest, LinksOfTheUsersOwnAreWrittenThroughAndOthersRefused) {
    ASSERT_TRUE(QDir().mkpath(At("sub")));
    Put(At("mine.cva"), "old");
    Link("mine.cva", At("link.cva"));
    // chain.cva leads to link.cva and that to mine.cva, so the save must follow two links.
    Link(At("link.cva"), At("chain.cva"));
    Link("sub", At("folder"));
    Link("gone.cva", At("dangling.cva"));
    Link("sub", At("to-folder.cva"));
    Link("loop.cva", At("loop.cva"));
    Link("folder/gone.cva", At("dangling-through-folder.cva"));

    EXPECT_TRUE(WriteWholeFile(At("link.cva"), "through"));
    EXPECT_EQ(Contents(At("mine.cva")), "through");
    EXPECT_TRUE(WriteWholeFile(At("chain.cva"), "chain"));
    EXPECT_EQ(Contents(At("mine.cva")), "chain");
    EXPECT_TRUE(WriteWholeFile(At("folder/new.cva"), "in a linked folder"));
    EXPECT_EQ(Contents(At("sub/new.cva")), "in a linked folder");
    // The links themselves stay links.
    struct stat info;
    // lstat describes the link itself, where stat would go on to mine.cva.
    ASSERT_EQ(::lstat(PathBytes(At("link.cva")).constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    for (const char* refused :
         {"dangling.cva", "to-folder.cva", "loop.cva", "missing/x.cva", "sub"})
        EXPECT_FALSE(WriteWholeFile(At(refused), "refused")) << refused;
    // The exact list shows that the refused saves made neither gone.cva nor a leftover temporary
    // file.
    EXPECT_EQ(
        Names(Dir.path()),
        (QList<QByteArray>{"chain.cva", "dangling-through-folder.cva", "dangling.cva", "folder",
                           "link.cva", "loop.cva", "mine.cva", "sub", "to-folder.cva"}));
    EXPECT_EQ(Names(At("sub")), QList<QByteArray>{"new.cva"});
}

TEST_F(SafeOutputTest, AnInputOfTheRunIsNeverReplaced) {
    Put(At("input.cva"), "input");
    Link("input.cva", At("view.png"));
    // A hard link is a second name of the same file with no link to follow, so only the file's
    // identity can tell that hard.png is the input.
    ASSERT_EQ(::link(PathBytes(At("input.cva")).constData(), PathBytes(At("hard.png")).constData()),
              0);
    const std::vector<FileId> keep = {*FileIdOf(At("input.cva"))};
    for (const char* out : {"view.png", "hard.png", "input.cva"})
        EXPECT_FALSE(WriteWholeFile(At(out), "picture", keep)) << out;
    EXPECT_EQ(Contents(At("input.cva")), "input");
    EXPECT_TRUE(WriteWholeFile(At("other.png"), "picture", keep));
}

// A load reads only a regular file: a pipe with no writer would wait for ever,
// a device could be endless.
TEST_F(SafeOutputTest, OnlyARegularFileIsRead) {
    ASSERT_EQ(::mkfifo(PathBytes(At("pipe.cva")).constData(), 0600), 0);
    Link("pipe.cva", At("to-pipe.cva"));
    for (const QString& path : {At("pipe.cva"), At("to-pipe.cva"), QStringLiteral("/dev/zero"),
                                Dir.path(), At("missing.cva")})
        EXPECT_FALSE(ReadWholeFile(path)) << path.toStdString();
    // Writing refuses the pipe too, so the rule also covers a target that exists but is not a
    // regular file.
    EXPECT_FALSE(WriteWholeFile(At("pipe.cva"), "no"));
}

// The editor's saves go the same way: a refused write is CannotWrite.
TEST_F(SafeOutputTest, TheEditorsSavesFollowTheSameRules) {
    ProgramState state;
    StartEditor(state);
    Link("gone.cva", At("dangling.cva"));
    Link("gone.cvo", At("dangling.cvo"));
    ASSERT_TRUE(QDir().mkpath(At("folder.cva")));
    EXPECT_EQ(SaveAllCurvesFile(state.Table, At("dangling.cva")), FileResult::CannotWrite);
    EXPECT_EQ(SaveCurveFile(state, At("dangling.cvo")), FileResult::CannotWrite);
    EXPECT_EQ(SaveAllCurvesFile(state.Table, At("folder.cva")), FileResult::CannotWrite);
    EXPECT_EQ(Names(Dir.path()), (QList<QByteArray>{"dangling.cva", "dangling.cvo", "folder.cva"}));
    const QString windows = At("\xcf\xf0\xe8.cva");
    EXPECT_EQ(SaveAllCurvesFile(state.Table, windows), FileResult::Done);
    EXPECT_EQ(LoadAllCurvesFile(state, windows), FileResult::Done);
    ::unlink(PathBytes(windows).constData()); // Qt's removal cannot name it
}

TEST_F(SafeOutputTest, AnOldFileKeepsItsMode) {
    Put(At("kept.cva"), "old");
    ASSERT_EQ(::chmod(PathBytes(At("kept.cva")).constData(), 0640), 0);
    Put(At("kept.cva"), "new");
    struct stat info;
    ASSERT_EQ(::stat(PathBytes(At("kept.cva")).constData(), &info), 0);
    // The mode set after the first save must outlast the second; 07777 masks off the file type
    // bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A folder like /tmp: anyone may write, the sticky bit set. Links there are
// planted by another user (nobody), as the kernel's own protection sees them.
class StickyFolderTest : public SafeOutputTest {
protected:
    void SetUp() override {
        // Root is needed to become nobody in PlantLink and to give the folder away with chown. A
        // skip in SetUp also skips the test's body.
        if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root here";
        Nobody = ::getpwnam("nobody");
        if (!Nobody) GTEST_SKIP() << "no user nobody";
        QProcess setpriv;
        setpriv.start("setpriv", {"--version"});
        if (!setpriv.waitForFinished() || setpriv.exitCode() != 0) GTEST_SKIP() << "no setpriv";
        // QTemporaryDir makes its folder for the owner alone; nobody must be able to pass through
        // it to reach the shared one.
        ASSERT_EQ(::chmod(PathBytes(Dir.path()).constData(), 0755), 0);
        Shared = At("shared");
        ASSERT_TRUE(QDir().mkpath(Shared));
        // The mode is set by chmod because mkpath is subject to the umask. 01777 is the sticky bit
        // plus full rights for everyone.
        ASSERT_EQ(::chmod(PathBytes(Shared).constData(), 01777), 0);
        Put(At("victim.cva"), "victim's");
        ASSERT_TRUE(QDir().mkpath(At("victim-folder")));
    }

    // A link made by nobody.
    void PlantLink(const QString& target, const QString& link) {
        // ln runs as nobody, so the link belongs to nobody; execute waits and returns the exit
        // code, which must be 0.
        ASSERT_EQ(QProcess::execute("setpriv", {"--reuid=nobody", "--regid=nogroup",
                                                "--clear-groups", "ln", "-s", target, link}),
                  0);
    }

    // Points into static storage of getpwnam that a later lookup may overwrite; it is not to be
    // freed.
    const passwd* Nobody = nullptr;
    QString Shared;
};

TEST_F(StickyFolderTest, ALinkOfAnotherUserIsNotFollowed) {
    // Three forms of planted link: one in place of the file, one as a folder on the way to it, and
    // one to a file that does not exist.
    PlantLink(At("victim.cva"), Shared + "/out.cva");
    PlantLink(At("victim-folder"), Shared + "/folder");
    PlantLink(Shared + "/nowhere.cva", Shared + "/dangling.cva");
    for (const char* out : {"/out.cva", "/folder/new.cva", "/dangling.cva"})
        EXPECT_FALSE(WriteWholeFile(Shared + out, "written")) << out;
    EXPECT_EQ(Contents(At("victim.cva")), "victim's");
    EXPECT_TRUE(Names(At("victim-folder")).isEmpty());
    EXPECT_EQ(Names(Shared), (QList<QByteArray>{"dangling.cva", "folder", "out.cva"}));
}

TEST_F(StickyFolderTest, ALinkOfTheUserOrOfTheFoldersOwnerIsFollowed) {
    Link(At("victim.cva"), Shared + "/own.cva");
    EXPECT_TRUE(WriteWholeFile(Shared + "/own.cva", "own link"));
    EXPECT_EQ(Contents(At("victim.cva")), "own link");

    // Now nobody owns the folder as well as the link. The kind of link that was refused in a
    // folder of root's is followed here, because its owner is the folder's owner.
    ASSERT_EQ(::chown(PathBytes(Shared).constData(), Nobody->pw_uid, Nobody->pw_gid), 0);
    PlantLink(At("victim.cva"), Shared + "/owners.cva");
    EXPECT_TRUE(WriteWholeFile(Shared + "/owners.cva", "owner's link"));
    EXPECT_EQ(Contents(At("victim.cva")), "owner's link");
}

// The temporaries of a save that was killed before its rename.
class LeftoverTest : public SafeOutputTest {
protected:
    // A save of `path` in a child process that is killed while it writes.
    static void KilledSave(const QString& path) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SIGKILL cannot be caught, so the child runs no cleanup and its temporary stays.
            // _exit is reached only if the kill did not happen, and then the WIFSIGNALED check
            // below fails.
            WriteFileThrough(path, [](QIODevice& file) {
                file.write("half of it");
                static_cast<QFileDevice&>(file).flush(); // on the disk before the end
                ::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        // Waiting also reaps the child: until then its number would still name a process, and the
        // leftover could look like one in use.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    QList<QByteArray> Temporaries() const {
        QList<QByteArray> found;
        for (const QByteArray& name : Names(Dir.path()))
            if (name.startsWith(Stem)) found << name;
        return found;
    }

    // The number of a process that has ended.
    static QByteArray EndedProcess() {
        // The child ends at once and is reaped, so its number no longer belongs to a process.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return QByteArray::number(child);
    }

    // In the names built below, the process number, a dash and six characters follow the stem, as
    // in 1234-Ab12Cd.
    const QByteArray Stem = ".saved.cva.kurvix-save-";
};

TEST_F(LeftoverTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    Put(At("saved.cva"), "old");
    KilledSave(At("saved.cva"));
    const QList<QByteArray> first = Temporaries();
    ASSERT_EQ(first.size(), 1);
    // A save killed in its turn has removed the first one's leftover.
    KilledSave(At("saved.cva"));
    // Still one file but under another name: the second save removed the first leftover and then
    // left its own.
    ASSERT_EQ(Temporaries().size(), 1);
    EXPECT_NE(Temporaries(), first);
    EXPECT_EQ(Contents(At("saved.cva")), "old");

    // Not ours, or not this file's: kept.
    const QList<QByteArray> others = {"saved.cva.Ab12Cd", Stem + "toolong",
                                      ".other.cva.kurvix-save-" + EndedProcess() + "-Ab12Cd",
                                      "saved.cva~"};
    // Of a save still running: in this process, or holding its lock.
    const QList<QByteArray> running = {Stem + QByteArray::number(::getpid()) + "-Busy01",
                                       Stem + EndedProcess() + "-Lock01"};
    for (const QByteArray& name : others + running)
        Put(At(name), "someone's");
    // The process in this name has ended, so the lock alone marks the file as in use. It lasts
    // until the descriptor is closed, which is why that comes last.
    const int locked = ::open(PathBytes(At(running[1])).constData(), O_RDONLY);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    Put(At("saved.cva"), "new");
    EXPECT_EQ(Contents(At("saved.cva")), "new");
    // The name with toolong begins with the stem but lacks the process number and the
    // six-character ending, so it is counted among the temporaries and yet must stay.
    QList<QByteArray> kept = running + QList<QByteArray>{Stem + "toolong"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Temporaries(), kept);
    for (const QByteArray& name : others)
        EXPECT_EQ(Contents(At(name)), "someone's") << name.toStdString();
    ::close(locked);
}

} // namespace
} // namespace kurvix
