#pragma once

#include "platform/ui/displaylist.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// Qt side of the font mapping, for the painting code of platform/ui and
// platform/print. Not a public header.
namespace platform::ui::fonts {

struct QtFont
{
    QFont font;
    QFontMetricsF metrics;
    // Widths in pixels of the texts measured in this font, by the bytes and
    // the character set they were shown in: screens measure the same labels
    // at every redraw, and shaping a text is the dearest step of drawing it.
    mutable std::unordered_map<std::string, double> widths;
};

// The Qt font standing for a named font at a pixel size; cached.
const QtFont& qtFont(const FontChoice& font);
// The Unicode text a run of bytes shows in a font: Windows letters, or the
// OEM box and suit glyphs for the OEM character set and the symbol fonts.
QString displayText(const FontChoice& font, std::string_view bytes);
// The installed family that stands for a font name ("courier new" gives
// Liberation Mono).
QString familyFor(std::string_view name);

} // namespace platform::ui::fonts
