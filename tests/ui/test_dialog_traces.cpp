// The file dialogs leave nothing behind in the user's home: no settings file
// with their history, nothing else.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Everything below a folder, as paths relative to it.
QStringList Tree(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// Runs the probe with a home of its own; what it chose and what the home holds after.
std::pair<QString, QStringList> ShowDialogs(const QTemporaryDir& home, const QString& folder,
                                            const QStringList& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(DIALOG_PROBE, QStringList{folder} + extra);
    EXPECT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    return {QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed(), Tree(home.path())};
}

TEST(DialogTraces, AUsedDialogLeavesTheHomeAsItWas) {
    QTemporaryDir home, documents;
    const auto [chosen, after] = ShowDialogs(home, documents.path());
    EXPECT_EQ(chosen, documents.filePath("Grafik_001.cvo"));
    EXPECT_EQ(after, QStringList());
    // The same dialogs as Qt leaves them by itself: the scan sees what they write.
    const auto [again, withHistory] = ShowDialogs(home, documents.path(), {"--with-history"});
    EXPECT_TRUE(withHistory.contains(".config/QtProject.conf"))
        << withHistory.join(' ').toStdString();
}

} // namespace
} // namespace kurvix
