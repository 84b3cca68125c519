#pragma once

#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"

#include <cstdint>
#include <memory>

// What the screen outputs ask of the line-type table: the user's line-type
// display mode (setting Ltype: 0 pen styles, 1 and 2 user-styled pens, 3 the
// program's line patterns), the patterns of the table (1-based) and the pen
// of a line type in that mode.

int GetLineTypeMode();
int GetLinienMusterCount();
GraphikOutput::LinienMuster* GetLinienMuster(int n);
// None when the clamped line type (1..32, else 1) and the colour equal the
// realised ones; otherwise the pen, with both realised values updated.
std::unique_ptr<RasterCanvas::Pen> LineTypePen(int lineType, int colour, int32_t& realisedLineType,
                                               int32_t& realisedColour);

// The line-type table's use marks and renumbering (1-based, 256 entries).
// LTYPUSED marks a line type as used (only 1 to the table's size); LTYPMAP
// gives a line type's number after the table was compacted: 1 to 32 keep
// their number, 33 to 256 take the new number of their entry (1 when that
// is not positive), numbers above 256 become 1 and 0 or less stay.
constexpr int kLineTypeTableSize = 256;
void LTYPUSED(const int32_t& lineType);
int32_t LTYPMAP(const int32_t& lineType);
// Read and reset the use marks; set the new number of an entry.
int32_t LineTypeIsUsed(int32_t lineType);
void ClearLineTypeUsed();
void SetLineTypeMapping(int32_t lineType, int32_t newNumber);
