/*
 * Carries file names between raw bytes and QString without loss, and makes them readable for
 * messages. PathFromBytes decodes valid UTF-8 and turns every other byte into a lone low
 * surrogate, which valid UTF-8 cannot produce; PathBytes recognises those units and gives the
 * bytes back. ReadableName goes one way, for display, and its result must not be used as a path.
 * File URLs are decoded to bytes first and then take the same way in as other names.
 */
#include "path_bytes.h"

#include <QUrl>

namespace kurvix {
namespace {

// Bytes below 0x80 are valid UTF-8 by themselves, so the escapes in use run from U+DC80 to U+DCFF:
// byte 0xCF becomes U+DCCF.
constexpr char16_t EscapedByte = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0. Overlong forms,
// encoded surrogates and values above U+10FFFF are not valid.
int ValidSequence(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    if (lead < 0x80) return 1;
    int length;
    // Four lead bytes narrow this range: E0 and F0 to shut out overlong forms, ED to shut out
    // surrogates, F4 to stay within U+10FFFF. Later bytes have the full range 80 to BF.
    uchar low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the bytes is not valid, and the check keeps the reads below
    // within bounds.
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// The marks that turn the direction of the text that follows, with which a
// name could make the rest of its line read otherwise than it is.
bool IsDirectionControl(char16_t unit) {
    return unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

} // namespace

QString PathFromBytes(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = ValidSequence(bytes, i);
        if (length == 0) {
            // Escapes one byte and tries again at the next, so a broken sequence does not swallow
            // what follows: 41 E2 82 42 becomes "A", U+DCE2, U+DC82, "B".
            path += QChar(char16_t(EscapedByte + uchar(bytes[i])));
            ++i;
        } else {
            path += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        }
    }
    return path;
}

QByteArray PathBytes(QStringView path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        if (unit >= EscapedByte + 0x80 && unit <= EscapedByte + 0xFF) {
            bytes += char(unit - EscapedByte);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
                   path[i + 1].isLowSurrogate()) {
            bytes += path.sliced(i, 2).toUtf8();
            // The low half must be skipped, since it can look like an escaped byte: U+1F480 is
            // D83D DC80, and DC80 alone would add a stray byte 0x80.
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            bytes += "\xEF\xBF\xBD"; // no byte stands for it: U+FFFD, as Qt encodes it
        } else {
            bytes += QString(path[i]).toUtf8();
        }
    }
    return bytes;
}

// Tests each unit for the escapes first and copies it as it stands only at the end. A byte 0x85
// that is not text and the control character U+0085 both show as \x85, so the result does not lead
// back to one path.
QString ReadableName(QStringView path) {
    const auto escaped = [](char kind, uint value, int width) {
        return u'\\' + QString(QChar(kind)) +
               QString::number(value, 16).toUpper().rightJustified(width, u'0');
    };
    QString shown;
    shown.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        const bool pair =
            QChar::isHighSurrogate(unit) && i + 1 < path.size() && path[i + 1].isLowSurrogate();
        if (unit >= EscapedByte + 0x80 && unit <= EscapedByte + 0xFF)
            shown += escaped('x', unit - EscapedByte, 2);
        else if (unit == u'\\')
            shown += u"\\\\";
        else if (unit == u'\n')
            shown += u"\\n";
        else if (unit == u'\r')
            shown += u"\\r";
        else if (unit == u'\t')
            shown += u"\\t";
        else if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            shown += escaped('x', unit, 2);
        else if (unit == 0x2028 || unit == 0x2029 || IsDirectionControl(unit) ||
                 (QChar::isSurrogate(unit) && !pair))
            shown += escaped('u', unit, 4);
        else if (pair) {
            shown += path.sliced(i, 2);
            ++i;
        } else
            shown += path[i];
    }
    return shown;
}

QString LocalPathOfUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    const QString host = url.host();
    // A file URL that names another host does not mean a file of this machine.
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0) return {};
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing. The percent codes are
    // undone as bytes, not as text, which keeps names that are not UTF-8: "%CF%F0" gives U+DCCF
    // U+DCF0.
    return PathFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// A name that really holds U+FFFD is turned down as well, since it cannot be told from a replaced
// byte.
bool IsFaithfulDialogName(QStringView path) {
    return !path.contains(QChar::ReplacementCharacter);
}

} // namespace kurvix
