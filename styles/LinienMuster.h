#pragma once

#include "graphics/LinienMuster.h"
#include "graphics/RasterCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>

class BinFile;

// A named line pattern of the line-type table: the pattern record of the
// graphics output with the name that is its key (at most 31 characters,
// compared without regard to case). The fixed slots are named with their
// number ("1" to "32"). Lengths are in centimetres of output.
class LinienMuster : public GraphikOutput::LinienMuster {
 public:
  static constexpr int kNameChars = 32;

  // Recomputes the period, the size and the continuous flag after the
  // elements were set; a pattern whose lengths sum to 0 becomes solid.
  void Finish();
  // Name, counts, lengths, all 20 elements (symbols shared) and the flag.
  LinienMuster& Assign(const LinienMuster& source);
  // The fixed slot the name stands for: 1 to 5 decimal digits of value 1 to
  // 32 give that value, anything else 0.
  int BuiltinNumber() const;
  std::u16string Name() const;
  // The name as it stands in the record, without a copy.
  std::u16string_view NameView() const;
  // Cut to 31 characters.
  void SetName(std::u16string_view text);

  // The pattern record of the line-type file and the drawing files. The
  // file-context switch is on for the line-type file (text fonts by name),
  // off for drawing files (the drawing's font numbers). Read answers 0 or a
  // negative code (-5 version, -9 name length, -10 count, -13 element kind,
  // and the symbol codes); the stream's own failures pass as BinFile::Error.
  void Write(BinFile& file, int fileContext) const;
  int Read(BinFile& file, int fileContext, int version);
  // The pattern of the old block of drawing files: named with the number;
  // int32 count and count float lengths, dash and gap in turn.
  int ReadOld(BinFile& file, int number);
  // Marks the fonts of the symbols' texts as used by the drawing.
  void PrepareWrite() const;

  // One straight line through the middle of the rectangle, drawn with the
  // pattern on a device-context output; the fixed slots share the scale of
  // the reference length.
  void DrawPreview(RasterCanvas& dc, const RasterCanvas::Rect& rect, double referenceLength) const;

  char16_t name[kNameChars] = {};
};

// Fills the pattern with built-in pattern number (1 to 32; other numbers
// give a solid pattern named with the number).
void MakeBuiltinPattern(int number, LinienMuster& pattern);
// 1 when both exist and have the same elements (lengths exactly equal,
// symbols of the same bytes); names are not compared.
int PatternsEqual(const LinienMuster* a, const LinienMuster* b);
// The DXF name of built-in pattern number 1 to 25.
const char* BuiltinDxfName(int number);
