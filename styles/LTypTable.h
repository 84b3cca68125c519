#pragma once

#include "graphics/RasterCanvas.h"
#include "styles/LinienMuster.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One entry of the line-type table.
struct LTypTableEntry {
  // Bit 0: the drawing uses the line type (the use mark); the dialog's
  // working copies use further bits.
  int16_t flags = 0;
  // Renumbering value: the file number while a drawing is written, the
  // table number of a file's number after one was read, the new number
  // after the table changed.
  int16_t map = 0;
  std::unique_ptr<LinienMuster> muster;
};

// The line-type table: entry i holds line-type number i + 1. Entries 0 to
// 31 are the fixed slots with the built-in patterns, always present; from
// 32 on further patterns follow in table order (from drawings, DXF files,
// library symbols and the line-type file). Indexes here are 0-based.
class LTypTable {
 public:
  static constexpr int32_t kSize = 256;
  static constexpr int32_t kFixed = 32;

  LTypTableEntry entries[kSize];
  int32_t count = 0;
  // The largest size among the patterns with symbols.
  double symbolExtent = 0.0;

  void Clear();
  // Entries 0 to 31 get the built-in patterns, the others go; count 32.
  void InitBuiltins();
  // Entries 0 to the patterns' count get copies of the patterns (an entry
  // already holding the same is left as it is), the others go; marks and
  // maps cleared. The table is then as it was when the patterns were taken
  // from it (after InitBuiltins and the line-type file, say).
  void Restore(const std::vector<LinienMuster>& patterns);
  // A pattern of the same name (without regard to case) is overwritten,
  // else the pattern is appended; its index, or -6 when the table is full.
  int32_t Add(const LinienMuster& pattern);
  // The index of the pattern of that name, -17 when none.
  int32_t Find(std::u16string_view name) const;
  // The pattern with its lengths scaled; its element count, or 0 when the
  // index is empty or outside, the pattern has no elements or its scaled
  // size is below the minimum (the caller then draws solid).
  int32_t GetScaled(int32_t index, double scale, double minimumExtent, GraphikOutput::LinienMuster& out) const;
  // The name with all but its first character lower-cased; "???" for an
  // index outside the table or an empty entry.
  std::u16string GetDisplayName(int32_t index) const;
  // 1.5 times the longest period of the fixed slots (1 when none is positive).
  double PreviewLength() const;
  void UpdateSymbolExtent();
  // The widening of a display's clip box for the symbols at a line-width scale.
  double SymbolMargin(double scale) const;
  // Use marks cleared, the fixed slots mapped to themselves, others to 0.
  void ResetMarks();
  // The map value of line type number (1 to 256).
  void SetMap(int32_t number, int32_t value);
  // The pattern at an index (null outside or empty).
  LinienMuster* At(int32_t index) const;
};

// The one table of the program.
LTypTable& GetLTypTable();

// The table's count, number of choices and sample scale handed to the
// line-type parameters, and the symbol extent recomputed: after every
// change of the table's count or patterns.
void LTypTableRefresh();

// A name looked up upper-cased: its number, or 1 when the table lacks it.
int32_t LTypFindNumber(std::u16string_view name);
// The display name of line type number (1 to the count), else empty.
void LTypGetName(int32_t number, std::u16string& out);
// The same for the macro run time: "???" outside the table.
const char16_t* LTypNameForMacro(int32_t number);
// The preview of line type number into the rectangle (nothing outside the table).
void DrawLTypPreview(int32_t number, RasterCanvas& dc, const RasterCanvas::Rect& rect, double referenceLength);
// The symbol library marks the count before it reads symbols for previews
// and takes the patterns they brought away again afterwards.
void LTypTableMark();
void LTypTableRestore();

// The screen pens of the fixed slots: mode 0 pen styles, 1 cosmetic and 2
// geometric pens styled from the patterns, 3 the program's patterns for
// every line type (the default, and what a setting outside 0..3 gives).
// (GetScreenLineStyleMode and CreateLinePen of graphics/LineTypeServices.h
// reach them once the table is installed.)
void InitScreenLineStyles();
// The same for a value of the setting.
void InitScreenLineStylesFor(int setting);
int LTypScreenMode();
// The screen's millimetres per pixel, as the pens are scaled at start-up
// (the device's physical pixel size; 1 when none is known).
void SetScreenPixelSize(double millimetresPerPixel);
// The pixel lengths of a fixed slot's user style (count 0: none).
int32_t ScreenDashes(int32_t number, uint32_t lengths[20]);
std::unique_ptr<RasterCanvas::Pen> LTypCreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                     int32_t& cachedColour);
