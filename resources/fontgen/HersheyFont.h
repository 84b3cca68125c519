#pragma once

#include "resources/fontgen/VectorFontFile.h"

#include <string>
#include <string_view>

// Builds a vector CAD font from a Hershey stroke font in the JHF text form
// (one glyph per line for the codes 32 upwards: five columns of number,
// three of vertex count, then coordinate pairs as letters offset from 'R';
// " R" lifts the pen; the first pair is the glyph's left and right bound).
// The letters of the ANSI code page beyond ASCII (German umlauts and sharp s,
// the other accented Latin-1 letters, quotes, dashes and signs) are composed
// from the base glyphs and marks.
namespace tirk::fontgen {

// slant: how far the font's letters lean right per unit of height (0 for
// upright fonts), so that marks sit over the top of slanted letters.
// False with a reason when the text is not a Hershey font.
bool BuildHersheyFont(std::string_view jhf, double slant, VectorFont& font, std::string& error);

}  // namespace tirk::fontgen
