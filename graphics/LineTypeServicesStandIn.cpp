#include "graphics/LineTypeServices.h"

#include "app/Settings.h"
#include "graphics/DcOutput.h"

// Until the line-type table exists: no patterns, and every line type is
// drawn with the pen style of its number (the user-styled pens of modes 1
// and 2 need the table's dash lengths, so they fall back to the same).

int GetLineTypeMode() {
  static const int mode = [] {
    const int m = IniReadAllgemeinInt("Ltype", 3);
    return m < 0 || m > 3 ? 3 : m;
  }();
  return mode;
}

int GetLinienMusterCount() { return 0; }

GraphikOutput::LinienMuster* GetLinienMuster(int) { return nullptr; }

std::unique_ptr<RasterCanvas::Pen> LineTypePen(int lineType, int colour, int32_t& realisedLineType,
                                               int32_t& realisedColour) {
  if (lineType < 1 || lineType > 32) lineType = 1;
  if (lineType == realisedLineType && colour == realisedColour) return nullptr;
  auto pen = std::make_unique<RasterCanvas::Pen>();
  pen->style = DcOutput::PenStyleForLineType(lineType);
  pen->colour = DcOutput::ColourRefFromIndex(colour);
  realisedLineType = lineType;
  realisedColour = colour;
  return pen;
}

namespace {

// Until the table is compacted every entry keeps its number.
struct LineTypeMarks {
  LineTypeMarks() {
    for (int32_t i = 0; i <= kLineTypeTableSize; ++i) mapping[i] = i;
  }
  bool used[kLineTypeTableSize + 1] = {};
  int32_t mapping[kLineTypeTableSize + 1] = {};
};

LineTypeMarks& Marks() {
  static LineTypeMarks marks;
  return marks;
}

}  // namespace

void LTYPUSED(const int32_t& lineType) {
  if (lineType >= 1 && lineType <= kLineTypeTableSize) Marks().used[lineType] = true;
}

int32_t LTYPMAP(const int32_t& lineType) {
  if (lineType <= 32) return lineType;
  if (lineType > kLineTypeTableSize) return 1;
  const int32_t mapped = Marks().mapping[lineType];
  return mapped > 0 ? mapped : 1;
}

int32_t LineTypeIsUsed(int32_t lineType) {
  return lineType >= 1 && lineType <= kLineTypeTableSize && Marks().used[lineType] ? 1 : 0;
}

void ClearLineTypeUsed() {
  for (bool& used : Marks().used) used = false;
}

void SetLineTypeMapping(int32_t lineType, int32_t newNumber) {
  if (lineType >= 1 && lineType <= kLineTypeTableSize) Marks().mapping[lineType] = newNumber;
}
