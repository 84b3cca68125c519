#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The vector CAD font file "Vovu2d.fnt" as data, and its byte form (see
// graphics/CadFont2D.h for the layout). Each code's glyph is stored on its
// own, so writing what was read gives the same bytes.
namespace tirk::fontgen {

struct VectorGlyph {
  int8_t width = 0;  // advance width less the font's spacing
  int8_t left = 0;   // x at which the glyph's box starts
  // Polylines; the first point of each is a move. At most 255 points each.
  std::vector<std::vector<std::array<int8_t, 2>>> strokes;
  bool operator==(const VectorGlyph&) const = default;
};

struct VectorFont {
  int16_t cellWidth = 0;
  int16_t height = 0;
  int16_t descent = 0;
  int16_t leading = 0;
  int16_t unused = 0;
  std::array<std::optional<VectorGlyph>, 256> glyphs;
  bool operator==(const VectorFont&) const = default;
};

struct VectorFontFile {
  int32_t codePage = 3;  // 1, 2 OEM; 3 ANSI; 4 Central European
  std::vector<VectorFont> fonts;
  bool operator==(const VectorFontFile&) const = default;
};

std::string EncodeVectorFontFile(const VectorFontFile& file);
// False with a reason when the bytes are not a font file or a count runs past them.
bool DecodeVectorFontFile(std::string_view bytes, VectorFontFile& file, std::string& error);

}  // namespace tirk::fontgen
