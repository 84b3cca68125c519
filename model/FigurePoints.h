#pragma once

#include <cstdint>

#include "model/AObj.h"

class CadFile;

// The life of a figure's points, shared by the line and the point: every
// point holds one reference for as long as the figure exists and one use
// for as long as its activity count is above 0.
namespace Ao::figure {

// Gives up one holder's hold (both counts lowered); 1 when the record may
// be freed. A figure still held is rewritten.
int32_t Release(Geo& figure, const int32_t* points, int count);
// Takes a new holder's hold: both counts raised; the points gain a use when
// the figure becomes active again.
void AddHolder(Geo& figure, const int32_t* points, int count);
// Changes the activity count by step; the points follow the crossing
// between 0 and 1 (step +1 to 1: a use each; step -1 to 0: one use less).
void ChangeActivity(Geo& figure, const int32_t* points, int count, int32_t step);
// Each point gains a reference and a use; both counts 1; stored and entered
// in the object table with class 1, the type code and flag byte 1.
int32_t Insert(Geo& figure, const int32_t* points, int count, int32_t typeCode);
// Both counts 1, stored and entered; takes no point references.
int32_t Create(Geo& figure, int32_t typeCode);
// Writes the figure to the current drawing file: its element code, then the
// tag of this pass when it has one, else a new element number and its fields.
// The file is the writing visitor's; without one, the kernel's drawing file.
// 0, or -1 when the kernel's file reports a write error.
int32_t WriteElement(Geo& figure, int32_t obj, const int32_t* points, int count, int32_t fileCode);
// Reads past a figure record after its element code.
void Skip(CadFile& file, int count);

}  // namespace Ao::figure
