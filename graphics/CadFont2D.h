#pragma once

#include "graphics/CadFont.h"

#include <array>
#include <cstdint>
#include <string>

class BinFile;

// A stroke font of the font file "Vovu2d.fnt", font numbers 1..9.
//
// The file (little-endian, no padding): "FONT", int32 code-page code (1, 2
// OEM; 3 ANSI; 4 Central European), int32 font count (at most 9), then one
// 18-byte header per font: int16 cell width, height, descent, leading, an
// unused int16, int32 1-based number of the 1024-byte block that holds the
// font's character table, int32 length of the glyph data. At that block: 256
// int32 (1-based offset of each code's glyph in the font's glyph data, 0 for
// none), then the glyph data in whole 1024-byte blocks.
//
// A glyph (int8 values): advance width, left edge, then strokes: a count byte
// k followed by k + 128 points (x, y), y up from the base line; the count
// byte 0x80 ends the glyph. The first point of a stroke is a move.
class CadFont2D : public CadFont {
 public:
  int32_t MapChar(int32_t character) override;
  int32_t Select(int32_t) override { return 0; }
  void Deselect() override {}
  int32_t DrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity, int32_t proportional,
                    double* advance) override;
  double CharWidth(int32_t character, int32_t proportional) override;
  int32_t GetFaceInfo(int32_t fontNumber, char16_t name[kCadFontNameUnits], uint8_t* charset,
                      uint8_t* pitchAndFamily) override;
  int32_t IsTrueType() override { return 0; }
  double StyleFactor(int32_t, int32_t) override { return 1.0; }

  int16_t blankAdvance = 0;  // advance of a code without glyph in proportional text
  int16_t spacing = 0;       // cell width / 10
  // Absolute offset of each code's glyph in CadFontGlyphStore, 0 = none.
  std::array<int32_t, 256> table = {};
};

// Glyph data of all vector fonts, one after the other from offset 1.
inline constexpr int32_t kCadFontGlyphStoreSize = 120000;
// The last offset at which another 1024-byte block may still be read.
inline constexpr int32_t kCadFontGlyphStoreLimit = 118976;
extern std::array<uint8_t, kCadFontGlyphStoreSize> CadFontGlyphStore;
// The font file's character set (0, 238 or 255).
extern uint8_t CadFontFileCharset;

// Loads the font file into font numbers 1..n: 0, or 109 (cannot be opened or
// read, damaged), 110 (bad magic), 111 (bad code-page code), 112 (too many fonts).
int32_t CadFontLoadFile(const std::string& path);
// Reads n fonts whose headers follow at the file's position; a short or
// damaged read throws BinFile::Error. The fonts enter the table only when
// all were read.
void CadFont2DReadFonts(BinFile& file, int32_t n);
