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
