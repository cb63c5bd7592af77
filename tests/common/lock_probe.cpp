// Takes the single-copy lock of the name in argv[1]; prints "held" and keeps it
// for argv[2] milliseconds, or prints "refused".
#include "single_copy.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 3) return 2;
    kurvix::SingleCopyLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.Acquire()) {
        std::puts("refused");
        return 0;
    }
    std::puts("held");
    std::fflush(stdout);
    QThread::msleep(std::strtoul(argv[2], nullptr, 10));
    return 0;
}
