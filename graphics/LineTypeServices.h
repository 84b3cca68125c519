#pragma once

#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "model/LineTypeMarks.h"

#include <cstdint>
#include <memory>

// What the screen outputs ask of the line-type table: the user's line-type
// display mode (setting Ltype: 0 pen styles, 1 and 2 user-styled pens, 3 the
// program's line patterns), the patterns of the table (1-based) and the pen
// of a line type in that mode. The table's use marks and renumbering are
// the model's (model/LineTypeMarks.h).

int GetLineTypeMode();
int GetLinienMusterCount();
GraphikOutput::LinienMuster* GetLinienMuster(int n);
// None when the clamped line type (1..32, else 1) and the colour equal the
// realised ones; otherwise the pen, with both realised values updated.
std::unique_ptr<RasterCanvas::Pen> LineTypePen(int lineType, int colour, int32_t& realisedLineType,
                                               int32_t& realisedColour);
