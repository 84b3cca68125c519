#pragma once

#include <cstdint>

class CadFile;

namespace Ao {

// Reads past one element of the 3D drawing file after its element code:
// the kinds of the model know their own records (model/ModelKinds); any
// other code goes to the drawing reader's skip (ModelVisitorOps::skipObject). A code nobody knows
// writes "Fehler bei SkipObjekt: %d, %d\n" to the debug log and raises the
// drawing-file error with the value code + 22000.
void SkipElement(CadFile& file, int32_t code);
// An area record (code 24): element number, type, area number (files above
// 1001), the surface-material record, the outline's figure records, the
// point numbers up to 0.
void SkipArea(CadFile& file);
// Reads element codes up to a 0 and skips each element.
void SkipObjectList(CadFile& file);

}  // namespace Ao
