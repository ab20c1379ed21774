#pragma once

#include "transfer/minitel/ecranminitel.h"

// What a Videotex character byte is drawn as, and the colours of the
// Videotex colour numbers.
namespace minitel {

// The glyphs the letter set's rules are held as: bytes 0x60 (horizontal
// bar), 0x7B to 0x7D (vertical bar), 0x7E (overline) and 0x5F (low line).
constexpr int glyphHorizontalBar = 196;
constexpr int glyphVerticalBar = 179;
constexpr int glyphOverline = 238;
constexpr int glyphUnderline = '_';

// The palette index (16-colour palette) of a Videotex colour number 0..7:
// black, red, green, yellow, blue, magenta, cyan, white.
int paletteIndexOfColour(int videotexColour);

// The glyph a byte of 32 or more is drawn as in the given set (charset::g0,
// g1 or g2), or null for the G2 accent codes, which draw nothing. A DEL is
// a solid space in the set of the previous character (drawingSet), written
// to del.
const Glyph* glyphOf(int byte, int set, int drawingSet, Glyph& del);

// The six blocks of a mosaic glyph, one bit each: 1 top left, 2 top right,
// 4 middle left, 8 middle right, 16 bottom left, 32 bottom right. Glyphs
// 0x40..0x5E hold the mosaics of bytes 0x21..0x3F, glyphs 0x60..0x7E those
// of bytes 0x60..0x7E, and 0x5F is the full cell; any other glyph is empty.
int mosaicBlocks(int glyph);

} // namespace minitel
