#include "transfer/minitel/videotexglyphs.h"

#include <optional>

namespace minitel {
namespace {

// Letters as they come, except the few G0 codes that the Videotex set
// draws differently from ASCII.
Glyph letterGlyph(int byte)
{
    switch (byte) {
    case 0x60:
        return {glyphHorizontalBar};
    case 0x7B:
    case 0x7C:
    case 0x7D:
        return {glyphVerticalBar};
    case 0x7E:
        return {glyphOverline};
    default:
        return {byte};
    }
}

// G2 codes as code page 437 glyphs.
std::optional<Glyph> supplementaryGlyph(int byte)
{
    switch (byte) {
    case 0x41: // grave
    case 0x42: // acute
    case 0x43: // circumflex
    case 0x48: // diaeresis
    case 0x4B: // cedilla
        return std::nullopt;
    case 0x23:
        return Glyph{156}; // pound
    case 0x24:
        return Glyph{'$'};
    case 0x26:
        return Glyph{'#'};
    case 0x27:
        return Glyph{'&'};
    case 0x2C:
        return Glyph{27}; // arrows left, up, right, down
    case 0x2D:
        return Glyph{24};
    case 0x2E:
        return Glyph{26};
    case 0x2F:
        return Glyph{25};
    case 0x30:
        return Glyph{248}; // degree
    case 0x31:
        return Glyph{241}; // plus-minus
    case 0x38:
        return Glyph{'/'};
    case 0x3C:
        return Glyph{172}; // one quarter
    case 0x3D:
        return Glyph{171}; // one half
    case 0x6A:
    case 0x7A:
        return Glyph{' '}; // the OE ligatures have no glyph
    case 0x7B:
        return Glyph{225}; // sharp s
    default:
        return Glyph{byte};
    }
}

Glyph mosaicGlyph(int byte)
{
    if (byte >= 0x21 && byte <= 0x3F) {
        return {byte + 31, charset::g1};
    }
    if (byte >= 0x40 && byte <= 0x5E) {
        return {byte + 32, charset::g1};
    }
    if (byte == 0x5F) {
        return {' ', charset::g1, true};
    }
    return {byte, charset::g1};
}

// Every byte of every set, worked out once: a glyph, or none for the G2
// accents.
struct GlyphTable
{
    GlyphTable()
    {
        for (int set = charset::g0; set <= charset::g2; ++set) {
            for (int byte = 0; byte < 256; ++byte) {
                const std::optional<Glyph> glyph = set == charset::g1 ? mosaicGlyph(byte)
                    : set == charset::g2                              ? supplementaryGlyph(byte)
                                                                      : std::optional<Glyph>(letterGlyph(byte));
                entries[set][byte] = glyph.value_or(Glyph{});
                drawn[set][byte] = glyph.has_value();
            }
        }
    }
    Glyph entries[3][256];
    bool drawn[3][256];
};

const GlyphTable glyphTable;

} // namespace

int paletteIndexOfColour(int videotexColour)
{
    static constexpr int indexes[8] = {0, 4, 2, 14, 9, 5, 3, 15};
    return indexes[videotexColour & 7];
}

const Glyph* glyphOf(int byte, int set, int drawingSet, Glyph& del)
{
    if (byte == 0x7F) {
        del = Glyph{' ', set == charset::g2 ? charset::g0 : drawingSet, true};
        return &del;
    }
    const int b = byte & 0xFF;
    const int s = set < charset::g0 || set > charset::g2 ? charset::g0 : set;
    return glyphTable.drawn[s][b] ? &glyphTable.entries[s][b] : nullptr;
}

int mosaicBlocks(int glyph)
{
    int byte = 0;
    if (glyph >= 0x40 && glyph <= 0x5E) {
        byte = glyph - 31;
    } else if (glyph == 0x5F) {
        return 63;
    } else if (glyph >= 0x60 && glyph <= 0x7E) {
        byte = glyph;
    } else {
        return 0;
    }
    // Bits 0 to 4 of the byte are the first five blocks, bit 6 the last.
    return (byte & 0x1F) | ((byte & 0x40) ? 32 : 0);
}

} // namespace minitel
