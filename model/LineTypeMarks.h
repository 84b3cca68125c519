#pragma once

#include <cstdint>

// The line-type table's use marks and renumbering (1-based, 256 entries),
// which the element writers and the line-type visitors share. LTYPUSED
// marks a line type as used (only 1 to the table's size); LTYPMAP gives a
// line type's number after the table was compacted: 1 to 32 keep their
// number, 33 to 256 take the new number of their entry (1 when that is not
// positive), numbers above 256 become 1 and 0 or less stay. Until the table
// is compacted every entry keeps its number.
constexpr int kLineTypeTableSize = 256;
void LTYPUSED(const int32_t& lineType);
int32_t LTYPMAP(const int32_t& lineType);
// Read and reset the use marks; set the new number of an entry.
int32_t LineTypeIsUsed(int32_t lineType);
void ClearLineTypeUsed();
void SetLineTypeMapping(int32_t lineType, int32_t newNumber);
