#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace kurvix {

// The picture as a PNG file in memory with a palette of exactly its colours,
// packed to the fewest bits a pixel that hold them (1, 2, 4 or 8), compressed
// lightly and fast with zlib: every pixel as it is, at a fraction of the cost of a
// true-colour file. Nothing when the picture has more than 256 colours or is
// empty. The picture's dots per metre go with it.
std::optional<QByteArray> IndexedPng(const QImage& picture);

} // namespace kurvix
