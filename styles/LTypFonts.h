#pragma once

#include <cstdint>
#include <string>

// The fonts of symbol texts as the line-type records carry them.
//
// Until the program keeps a font-number table of its own for drawing files,
// a drawing's font numbers are the program's (as the element writers keep
// them) and marking a font as used by a drawing does nothing; these stand in
// for that table's mapping, character set and marks.
int32_t MapDrawingFont(int32_t font);
int32_t MapFileFont(int32_t fileFont);
void MarkDrawingFontUsed(int32_t font);

// The Windows character set of a CAD font (0 for one the table lacks).
int32_t FontCharset(int32_t font);

// A font of the line-type file given by name: a CAD font of that face,
// character set and style; else one this name was given before (up to 256
// names are remembered); else font 1 (the program has no font-mapping
// dialog yet to ask the user for a replacement).
int32_t LTypFontByName(const std::u16string& name, int32_t charset, int32_t style);
