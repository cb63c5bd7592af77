#include "setup_folders.h"

#include <QTextStream>

// Prints "Desktop=", "Programs=" and "Personal=" lines, each with the folder
// that the setup programs read (empty when it cannot be read), and "Menus="
// with the folder of the menu's merged parts.
int main() {
    QTextStream out(stdout);
    for (const char* name : {"Desktop", "Programs", "Personal"})
        out << name << "=" << kurvix::ShellFolder(name) << "\n";
    out << "Menus=" << kurvix::MenuMergeFolder() << "\n";
    return 0;
}
