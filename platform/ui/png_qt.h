#pragma once

#include "platform/basic/result.h"

#include <QImage>

#include <string>

// The snapshots' PNG files, for platform/ui. Not a public header.
namespace platform::ui::detail {

// Writes an opaque image as an 8-bit RGB PNG file, its rows unfiltered and
// compressed at zlib's fastest level. The script runner writes one at every
// script's end; the general PNG writer tries every row filter on every row
// and takes several times as long for a larger file on the screens' flat
// colours. An image with transparency goes through the general writer.
Status writePng(const QImage& image, const std::string& path);

} // namespace platform::ui::detail
