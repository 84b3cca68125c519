#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DxfGroups;

// Line types in DXF files: the names under which the export writes each
// line-type number, one LTYPE entry per line type, and the patterns made
// from a DXF file's LTYPE definitions.

// The names of this export: the built-in DXF names for 1 to 25,
// "LINIENTYP26" to "LINIENTYP32", the patterns' own names from 33 on.
void LTypDxfNamesInit();
// A name line of the export mapping file's line-type block (index from 0)
// renames line type index + 1 for indexes 1 to 31; "BYLAYER" and "BYBLOCK"
// are ignored.
void LTypSetDxfName(int32_t index, std::u16string_view name);
// The DXF name of line type number (1 to the table's count); any other
// number gives line type 1's.
std::u16string LTypDxfName(int32_t number);
// The LTYPE entry of line type number (nothing outside 1 to the count):
// its dashes and gaps, symbols left out.
void LTypWriteDxfEntry(DxfGroups& dxf, int32_t number);
// A pattern named name from a DXF definition of n lengths (dashes positive,
// gaps negative) put into the table (a namesake is replaced); its number,
// or 1 (solid) for fewer than 2 or more than 19 lengths, a first length
// below 0, a length that is no finite number, or a full table.
int32_t LTypFromDxf(const double* values, int32_t n, std::u16string_view name);
