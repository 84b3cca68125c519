#pragma once

#include <cstdint>
#include <string>

// The fonts of symbol texts as the line-type records carry them. In drawing
// files they are the drawing's font numbers, mapped as every element's
// (store/FontNumbers.h).

// The Windows character set of a CAD font (0 for one the table lacks).
int32_t FontCharset(int32_t font);

// A font of the line-type file given by name: a CAD font of that face,
// character set and style; else one this name was given before (up to 256
// names are remembered; font 1 once 256 are); else the font FindOrAddFont
// gives with asking, which lets the user pick a replacement (font 1 when
// none).
int32_t LTypFontByName(const std::u16string& name, int32_t charset, int32_t style);
