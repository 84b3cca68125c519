#pragma once

#include <cstdint>

class CadFile;

// The element file numbers and 3D point records of the drawing file for the
// model objects' writers and skips, on the kernel's counters: the record
// counter that the kernel's element writers and readers use in the same
// file, and the highest point number read.

// Raises the counter, writes it and tags the object with it (object above 0).
void CadWriteElementNumber(CadFile& file, int32_t obj);
// Reads an element file number; isNew 1 when it exceeds the highest so far,
// which it then becomes.
int32_t CadReadElementNumber(CadFile& file, int32_t& isNew);
// Reads past a 3D point record (number, then x, y, z when new).
void CadSkipPunkt3D(CadFile& file);
