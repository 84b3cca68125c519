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

// The area element's services for the bodies, until the area element is in.
namespace Ao::standin {

// Gives up one use of every line, arc and four-point arc of the list (a
// figure no longer used is freed with its object-table entry); point figures
// and other objects are skipped. The list ends 0.
void ReleaseFigurList(int32_t& list);
// One use of an area less (DELFLCH of the area element); until that is in,
// through a hook that the area element's owner installs (nothing without).
void DropAreaUse(int32_t obj);
void SetDropAreaUseHook(void (*hook)(int32_t obj));

}  // namespace Ao::standin
