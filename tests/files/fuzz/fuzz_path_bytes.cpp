// libFuzzer target of the file names as bytes. Any bytes must come back
// exactly from their path, and the path's shown name must be one line of
// printable text.

#include "path_bytes.h"

#include <cstdint>
#include <cstdlib>

using namespace kurvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QString path = PathFromBytes(bytes);
    if (PathBytes(path) != bytes) std::abort();
    const QString shown = ReadableName(path);
    for (const QChar c : shown)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
            c.unicode() == 0x2028 || c.unicode() == 0x2029 ||
            (c.unicode() >= 0x202A && c.unicode() <= 0x202E))
            std::abort();
    // Valid UTF-8 reads as the text it is.
    if (const QString text = QString::fromUtf8(bytes); text.toUtf8() == bytes && text != path)
        std::abort();
    return 0;
}
