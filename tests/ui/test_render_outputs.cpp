// The renderer's outputs and names, run as users run it: names of any bytes
// (given as bytes, as a shell gives them), messages on one line, "--", outputs
// that lead to an input, and PDFs that come out byte for byte the same.
#include "render_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable; it is handed to posix_spawn so that the
// child gets this process's environment.
extern char** environ;

namespace kurvix {
namespace {

// A run of the program with arguments given as bytes; stderr as bytes.
struct ByteRun {
    // Stays -1 when the pipe or the start fails or a signal ends the child, a value that no normal
    // exit code can equal.
    int Exit = -1;
    QByteArray Err;
};

// Arguments go to the program untouched, which a QString could not promise for bytes that are not
// valid UTF-8. The call blocks until the child has closed its stderr and ended.
ByteRun KurvixBytes(const std::vector<QByteArray>& arguments) {
    // The pointers borrow the caller's byte arrays, which outlive the start of the child. The list
    // must end with a null pointer, and the casts are there because posix_spawn takes non-const
    // strings.
    std::vector<char*> argv{const_cast<char*>(KURVIX_PROGRAM)};
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    int pipe[2];
    // Both ends close by themselves when the child's program starts; the copy made on its stderr
    // does not carry that flag and stays open.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    pid_t child = 0;
    const int started =
        posix_spawn(&child, KURVIX_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    ByteRun run;
    char buffer[4096];
    // End of file comes only when no write end is left, which is why the parent closes its own
    // before this loop. Reading comes before waiting: a child with more messages than the pipe
    // holds would otherwise block while the parent waits for it.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        run.Err.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    // The wait is tried only after a successful start, as there is no valid process number
    // otherwise.
    if (started == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.Exit = WEXITSTATUS(status);
    return run;
}

// The file is opened by its raw bytes, and QFile then takes over the descriptor and closes it. A
// file that cannot be opened reads as empty.
QByteArray RawBytes(const QByteArray& path) {
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
    return file.readAll();
}

class RenderOutputTest : public ::testing::Test {
protected:
    // At gives a path as bytes for the runs of KurvixBytes, Path gives the same folder's path as a
    // QString for Qt's functions. Each test has a fixture, and so a folder, of its own.
    QByteArray At(const QByteArray& name) const { return Dir.path().toUtf8() + '/' + name; }
    QString Path(const char* name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};

TEST_F(RenderOutputTest, AWindowsNameIsReadAndWrittenUnderItsOwnBytes) {
    const QByteArray input = At("\xcf\xf0\xe8\xec\xe5\xf0.cva"); // "Пример" in Windows-1251
    const QByteArray output = At("\xcf\xf0\xe8\xec\xe5\xf0.png");
    ASSERT_TRUE(QFile::copy(Example("ten.cva"), Path("ten.cva")));
    // The copy is made under a plain name and renamed by the system call, which takes the name as
    // bytes.
    ASSERT_EQ(::rename(Path("ten.cva").toUtf8().constData(), input.constData()), 0);
    ASSERT_EQ(Kurvix({"--render", Example("ten.cva"), Path("expected.png")}).Exit, 0);

    const ByteRun run = KurvixBytes({"--render", input, output});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(RawBytes(output), Bytes(Path("expected.png")));
    // Exactly those names, and no other (Qt's own listing cannot show them).
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(Dir.path().toUtf8().constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.') names << entry->d_name;
        ::closedir(dir);
    }
    // The order in which a folder is read is not fixed, so the names are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{"expected.png", "\xcf\xf0\xe8\xec\xe5\xf0.cva",
                                        "\xcf\xf0\xe8\xec\xe5\xf0.png"}));
    ::unlink(input.constData());
    ::unlink(output.constData());
}

TEST_F(RenderOutputTest, EveryFailureIsOneLineWithItsNameEscaped) {
    // The unknown option is the last argument, yet it is the only thing reported: options are
    // checked before any pair is tried. Its line break is shown as a backslash and n, so the
    // message remains one line.
    const ByteRun run =
        KurvixBytes({"--render", At("gone\nKurvix: done \xcf.cva"), At("a.png"), At("b\x1b[2J.cva"),
                     At("b.png"), Example("ten.cva").toUtf8(), At("c\r.bmp"), "--bogus\n"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "Kurvix: unknown option --bogus\\n (see --help)\n");

    const ByteRun pairs =
        KurvixBytes({"--render", At("gone\nKurvix: done \xcf.cva"), At("a.png"), At("b\x1b[2J.cva"),
                     At("b.png"), Example("ten.cva").toUtf8(), At("c\r.bmp")});
    // Without the option the same pairs run: two unreadable inputs (3) and a wrong ending (2) give
    // 3. In the names, line breaks appear as \n and \r, while the escape character and the byte
    // that is not UTF-8 appear as \x1B and \xCF.
    EXPECT_EQ(pairs.Exit, 3);
    const QByteArray folder = Dir.path().toUtf8();
    EXPECT_EQ(pairs.Err, "Kurvix: cannot read a curve file from " + folder +
                             "/gone\\nKurvix: done \\xCF.cva\n"
                             "Kurvix: cannot read a curve file from " +
                             folder +
                             "/b\\x1B[2J.cva\n"
                             "Kurvix: OUT must end in .png, .svg or .pdf: " +
                             folder + "/c\\r.bmp\n");
}

TEST_F(RenderOutputTest, TwoDashesEndTheOptions) {
    ASSERT_EQ(Kurvix({"--render", Example("ten.cva"), Path("expected.png")}).Exit, 0);
    // Names that start with "--" as a user gives them: in the working folder.
    struct WorkingFolder {
        // Before has its initializer run ahead of this body, so it holds the old folder. The
        // destructor goes back there even when an assertion ends the test early, before the
        // temporary folder is removed.
        explicit WorkingFolder(const QString& folder) { QDir::setCurrent(folder); }
        ~WorkingFolder() { QDir::setCurrent(Before); }
        QString Before = QDir::currentPath();
    } here(Dir.path());
    // The options before "--" still count, and the names after it are files although two of them
    // begin like options. The picture with a threshold of 20% must equal the one drawn without the
    // option.
    const ProcessRun run = Kurvix({"--render", "--threshold", "20%", "--", Example("ten.cva"),
                                   "--x.png", Example("ten.cva"), "--no-zoom-x.png"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(Bytes(Path("--x.png")), Bytes(Path("expected.png")));
    EXPECT_EQ(Bytes(Path("--no-zoom-x.png")), Bytes(Path("expected.png")));
    // After "--", "--help" is a FILE like any other.
    const ProcessRun help = Kurvix({"--render", "--", "--help", "x.png"});
    EXPECT_EQ(help.Exit, 2);
    // An empty standard output shows that no help was printed.
    EXPECT_EQ(help.Out, QString());
    EXPECT_EQ(help.Err, "Kurvix: FILE must be a .cva, .cvo or data file: --help\n");
}

TEST_F(RenderOutputTest, AnOutputThatLeadsToAnInputIsRefusedAndTheInputKept) {
    ASSERT_TRUE(QFile::copy(Example("ten.cva"), Path("mine.cva")));
    // The link targets are relative and are resolved from the folder of the link. The first leads
    // to an existing file, the second to a name that does not exist.
    ASSERT_TRUE(QFile::link("mine.cva", Path("view.png")));
    ASSERT_TRUE(QFile::link("nowhere.png", Path("dangling.png")));
    const QByteArray mine = Bytes(Path("mine.cva"));
    // The link of the first pair leads to the input of the second.
    const ProcessRun run =
        Kurvix({"--render", Example("smooth.cva"), Path("view.png"), Path("mine.cva"),
                Path("out.png"), Path("mine.cva"), Path("dangling.png")});
    // Only the middle pair succeeds. The refusal must take the inputs of the whole run into
    // account, since view.png leads to the file the next pair reads.
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "Kurvix: OUT is a FILE of this run: " + Path("view.png") +
                           "\nKurvix: cannot write " + Path("dangling.png") + "\n");
    EXPECT_EQ(Bytes(Path("mine.cva")), mine);
    // Writing through the dangling link would have created its target, so the target must still be
    // missing.
    EXPECT_FALSE(QFile::exists(Path("nowhere.png")));
    EXPECT_TRUE(QFile::exists(Path("out.png")));
}

TEST_F(RenderOutputTest, APdfIsTheSameAloneAndInABatch) {
    QProcessEnvironment epoch;
    // 1700000000 seconds after the start of 1970 is 2023-11-14 22:13:20 UTC, the date expected
    // below. A fixed date is needed because the time of each run would make the files differ.
    epoch.insert("SOURCE_DATE_EPOCH", "1700000000");
    ASSERT_EQ(Kurvix({"--render", Example("ten.cva"), Path("alone.pdf")}, epoch).Exit, 0);
    ASSERT_EQ(Kurvix({"--render", Example("ten.cva"), Path("again.pdf")}, epoch).Exit, 0);
    // Earlier pairs that draw other texts in other fonts first.
    ASSERT_EQ(Kurvix({"--render", Example("zoom.cva"), Path("1.pdf"), Example("parabola.cvo"),
                      Path("2.pdf"), Example("ten.cva"), Path("batch.pdf")},
                     epoch)
                  .Exit,
              0);
    const QByteArray alone = Bytes(Path("alone.pdf"));
    EXPECT_TRUE(alone.contains("/CreationDate (D:20231114221320Z)"));
    EXPECT_EQ(Bytes(Path("again.pdf")), alone);
    EXPECT_EQ(Bytes(Path("batch.pdf")), alone);
}

} // namespace
} // namespace kurvix
