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
// Starts a file: no element numbers yet.
void ResetElementNumbers();
// Reads past a 3D point record (number, then x, y, z when new).
void SkipPunkt3D(CadFile& file);

}  // namespace Ao::standin

