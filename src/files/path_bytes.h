#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QUrl;

namespace kurvix {

// File names are bytes on this system, and need not be UTF-8 (names unpacked
// from old archives are often in Windows-1251). A path is held as a QString
// whose valid UTF-8 reads as text and whose every other byte B stands as the
// lone code unit U+DC00 + B, so that the bytes come back exactly.

// The path of a file system name's bytes.
QString PathFromBytes(QByteArrayView bytes);

// The bytes of a path, as the file system calls take them: the inverse of
// PathFromBytes.
QByteArray PathBytes(QStringView path);

// A path for a message of one line: valid text as it is, a byte that is not
// text as \xHH, control characters as \n, \t, \r or \xHH, the line separators
// and the marks that turn the text's direction as \uHHHH, and a backslash
// doubled.
QString ReadableName(QStringView path);

// The local path of a file URL (a drop, a file manager's link) from its
// percent-encoded bytes, or the empty text for any other URL.
QString LocalPathOfUrl(const QUrl& url);

// False when a name chosen in a file dialog may stand for another: the
// dialogs show a byte that is not text as U+FFFD, so a name holding that
// character may name a file other than the one that was shown.
bool IsFaithfulDialogName(QStringView path);

} // namespace kurvix
