#pragma once

#include <cstdint>

class CadFile;

// Element file numbers and 3D point records of the drawing file, for the
// model objects' writers and skips, until the kernel's own services are in.
namespace Ao::standin {

// Writes the next element file number and tags the object with it.
int32_t CadWriteElementNumber(CadFile& file, int32_t obj);
// Reads an element file number; isNew 1 when it exceeds the highest so far.
int32_t CadReadElementNumber(CadFile& file, int32_t& isNew);
// Starts a file: no element numbers yet (the kernel's record counter 0).
void ResetElementNumbers();
// Reads past a 3D point record (number, then x, y, z when new).
void SkipPunkt3D(CadFile& file);

}  // namespace Ao::standin

// Area and figure-list services of the kernel's element modules for the
// wall's completion (through the kernel's element record table, so the
// model's records must be installed there).
namespace Ao::standin {

// An area of the subtype on the figures (FLFGLIS); more than 400 make none
// and answer 0, and the figures stay as they are.
int32_t AreaFromFigures(int32_t subtype, const int32_t* figures, int32_t count);
// Reverses the order of the area's outline figures (REVFLA, mode 0).
void ReverseAreaOutline(int32_t area);
// Replaces the arcs of a figure list by lines of their subdivision: the
// list is left as it is here, so curved walls keep their arcs.
void SubdivideArcs(int32_t& list);
// Gives the areas of a list the current surface material: nothing here
// (the neutral setting).
void ApplyCurrentMaterial(int32_t areaList);

}  // namespace Ao::standin
