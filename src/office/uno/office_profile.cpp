#include "office_profile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <unistd.h>

namespace kurvix {
namespace {

QByteArray SettingsItem(const char* path, const char* name, const QString& value) {
    const QByteArray item = "<item oor:path=\"%1\"><prop oor:name=\"%2\" oor:op=\"fuse\">"
                            "<value>%3</value></prop></item>\n";
    return QString::fromUtf8(item).arg(path, name, value.toHtmlEscaped()).toUtf8();
}

// The office's windows, menus and dialogs in Russian, as all of Kurvix is;
// the documents keep the system's locale, and with it how numbers show.
QByteArray RussianWindows() {
    return SettingsItem("/org.openoffice.Office.Linguistic/General", "UILocale", "ru");
}

// Settings written into a new profile: the version it was last run with (the
// office otherwise runs its graphics self-tests on every headless start), no
// tip-of-the-day dialog over the first exported document, and Russian windows.
QByteArray NewProfileSettings(const QString& officeVersion) {
    const auto line = SettingsItem;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n" +
           line("/org.openoffice.Setup/Product", "ooSetupLastVersion", officeVersion) +
           line("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "false") +
           line("/org.openoffice.Office.Common/Misc", "FirstRun", "false") + RussianWindows() +
           "</oor:items>\n";
}

QStringList CommandLine(const QString& pid) {
    QFile file("/proc/" + pid + "/cmdline");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QStringList arguments;
    for (const QByteArray& part : bytes.split('\0'))
        if (!part.isEmpty()) arguments << QString::fromLocal8Bit(part);
    return arguments;
}

} // namespace

QString ProfileUrl(const QString& folder) {
    return QUrl::fromLocalFile(QDir(folder).absolutePath()).toString(QUrl::FullyEncoded);
}

bool PrepareProfile(const QString& folder, const QString& officeVersion) {
    const QString user = folder + "/user";
    if (!QDir().mkpath(user)) return false;
    const QString settings = user + "/registrymodifications.xcu";
    QFile file(settings);
    if (file.exists()) {
        // A profile of an earlier Kurvix gets the Russian windows; one whose
        // user chose a language keeps it.
        if (!file.open(QIODevice::ReadOnly)) return true;
        QByteArray text = file.readAll();
        file.close();
        const qsizetype end = text.lastIndexOf("</oor:items>");
        if (text.contains("\"UILocale\"") || end < 0) return true;
        text.insert(end, RussianWindows());
        QSaveFile changed(settings);
        if (changed.open(QIODevice::WriteOnly) && changed.write(text) == text.size())
            changed.commit();
        return true;
    }
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(NewProfileSettings(officeVersion)) >= 0;
}

std::vector<long long> ProcessesOnProfile(const QString& folder) {
    const QString argument = "-env:UserInstallation=" + ProfileUrl(folder);
    const QString self = QString::number(getpid());
    std::vector<long long> found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const long long id = pid.toLongLong(&number);
        if (!number || pid == self) continue;
        if (CommandLine(pid).contains(argument)) found.push_back(id);
    }
    return found;
}

ProcessState StateOfProcess(long long id, const QString& folder) {
    const QString pid = QString::number(id);
    if (!CommandLine(pid).contains("-env:UserInstallation=" + ProfileUrl(folder)))
        return ProcessState::Gone;
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) return ProcessState::Gone;
    const QByteArray fields = stat.readAll();
    // The state follows the command's name, which is in parentheses.
    const qsizetype at = fields.lastIndexOf(')') + 2;
    if (at < 2 || at >= fields.size()) return ProcessState::Gone;
    switch (fields[at]) {
    case 'Z':
    case 'X':
        return ProcessState::Gone;
    case 'T':
    case 't':
        return ProcessState::Stopped;
    default:
        return ProcessState::Running;
    }
}

void KillProcessesOnProfile(const QString& folder, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const auto processes = ProcessesOnProfile(folder);
        if (processes.empty()) return;
        for (long long id : processes)
            ::kill(pid_t(id), SIGKILL);
        if (clock.elapsed() > limitMs) return;
        QThread::msleep(10);
    }
}

} // namespace kurvix
