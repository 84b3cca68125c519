#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GraphikOutput;
class RasterCanvas;
class Stil_Text;
struct Box;

// What the small picture buttons of the dialogs draw: the picture of a
// compiled macro, a level of a mip-mapped texture file and the sample of a
// text style. Files that cannot be read draw nothing over the background.

// The picture records of a compiled macro file (magic "M3E ", "M2E " or
// "MBE ", the records' offset at bytes 8 to 11): byte triples (code, a, b),
// 1 and 2 the corners of the picture box, 3 the line colour a, 4 a move to
// (a, b), 5 a line to (a, b); any other code ends them. The box is fitted
// into the output's window and centred; lines before the first move start
// at (0, 0).
void DrawMacroPicture(GraphikOutput& output, const std::string& path);

// The largest level of a texture file (magic "AMIP") that fits width x
// height, as a bottom-up device-independent bitmap with rows padded to
// four bytes; false when the file cannot be read.
struct MipMapLevel {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitCount = 24;
  std::vector<uint8_t> bits;
};
bool ReadFittingMipMapLevel(const std::string& path, int32_t width, int32_t height, MipMapLevel& level);
// The texture preview over the canvas: grey without a file or while it is
// not shown, else white with the fitting level centred, pixel for pixel.
void DrawMipMapPreview(RasterCanvas& canvas, const std::string& path, bool show);

// The picture box of the text sample and the sample itself, "Dazizodu" in
// the style's font, slant, extension, spacing, flags and colour (-2 the
// current colour 5008), made smaller when it would pass the window's right
// edge.
Box TextStylePreviewBox();
void DrawTextStylePreview(GraphikOutput& output, const Stil_Text& style);
