#pragma once

// An installed program in a home of its own, and a script of answers for the
// uninstaller's questions.

#include "batch.h"
#include "temp_home.h"
#include "uninstall_steps.h"

#include <gtest/gtest.h>

namespace kurvix::testing {

// Answers the questions in turn (No once the answers run out) and keeps them.
struct ScriptedAnswers {
    explicit ScriptedAnswers(std::vector<bool> answers) : Answers(std::move(answers)) {}
    AskYesNo Ask() {
        return [this](const QString& text) {
            Asked << text;
            return size_t(Asked.size()) <= Answers.size() && Answers[size_t(Asked.size()) - 1];
        };
    }
    std::vector<bool> Answers;
    QStringList Asked;
};

// Runs the batch file at once in this process, as the detached copy would.
inline void RunBatchHere(const QString& folder, const QString& file) {
    RunBatch(ReadBatchLines(file.toStdString()), folder.toStdString());
}

class UninstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file :
             {"Kurvix", "kurvix_editor.so", "kurvix_office.so", "Uninstall", "help.htm",
              "help.files/a.png", "help.files/b.css", "kurvix.svg", "examples/one.cvo",
              "examples/all.cva", "Msflxgrd.ocx", "Comdlg32.ocx", "History.txt"})
            MakeFile(Folder + "/" + file);
        for (const char* file : {"Desktop/Kurvix Графики кривых.desktop", "Desktop/other.desktop",
                                 ".local/share/applications/org.kurvix.Kurvix.desktop",
                                 ".local/share/applications/org.kurvix.Kurvix.Uninstall.desktop",
                                 ".local/share/desktop-directories/kurvix-kurvix.directory",
                                 ".config/menus/applications-merged/user-kurvix-kurvix.menu",
                                 ".local/share/icons/hicolor/scalable/mimetypes/"
                                 "application-x-kurvix-curve.svg",
                                 ".local/share/icons/hicolor/scalable/mimetypes/"
                                 "application-x-kurvix-curves.svg",
                                 ".local/share/icons/hicolor/48x48/apps/other.png",
                                 // the menu group of an earlier install
                                 ".local/share/applications/Kurvix/Kurvix.desktop",
                                 ".local/share/applications/Kurvix/Uninstall.desktop",
                                 ".local/share/applications/other.desktop",
                                 ".local/share/mime/packages/kurvix.xml", "Documents/own.txt"})
            MakeFile(Home.Path(file));
        for (const char* file : {"Мои Графики/All/a.cva", "Мои Графики/One/b.cvo"})
            MakeFile(Home.Path("Documents/") + file);
    }

    // What stays of the home when the program is gone and the curves are kept.
    QStringList UsersOwn() const {
        return {".config",
                ".config/user-dirs.dirs",
                ".local",
                ".local/share",
                ".local/share/applications",
                ".local/share/applications/other.desktop",
                ".local/share/icons",
                ".local/share/icons/hicolor",
                ".local/share/icons/hicolor/48x48",
                ".local/share/icons/hicolor/48x48/apps",
                ".local/share/icons/hicolor/48x48/apps/other.png",
                "Desktop",
                "Desktop/other.desktop",
                "Documents",
                "Documents/own.txt"};
    }
    QStringList Curves() const {
        return {"Documents/Мои Графики", "Documents/Мои Графики/All",
                "Documents/Мои Графики/All/a.cva", "Documents/Мои Графики/One",
                "Documents/Мои Графики/One/b.cvo"};
    }
    static QStringList Sorted(QStringList list) {
        list.sort();
        return list;
    }

    TempHome Home;
    QString Folder = Home.Path("Kurvix");
};

} // namespace kurvix::testing
