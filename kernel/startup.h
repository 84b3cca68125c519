#pragma once

#include <cstdint>

class Visitor3D;

// Kernel start-up, drawing reset and shut-down, and the small routines on the
// general state that they own. Every argument by reference.

// Program start-up; error 0 on success, else the pending message is set
// (226 debug file, 10227/10229 menu file, hatch files, 8 view store).
void INITPROGDATEN(int32_t& error);
// Reset for a new or emptied drawing; keep 0 also reloads line types and fonts.
void INITZNGDATEN(const int32_t& keep);
// The style part of the drawing reset alone.
void INITSTILDATEN(const int32_t& keep);
// Applies the settings after they were loaded or changed.
void INITEINSTELL();
// Shut-down; deleteFile 1 deletes the debug file.
void ENDEPROGDATEN(const int32_t& deleteFile);

void GETVERSION(int32_t& fileVersion, int32_t& programVersion);
// Version of the drawing being read; below 1501 sets the old-file flag.
void SETZNGVERS(const int32_t& version);
// The auxiliary element list becomes a one-element list of the object.
void SETHILFSGEO(const int32_t& obj, const int32_t& show);
void RESHILFSGEO();
void RESZAEHLER();
// Hands the auxiliary geometry to a snapping visitor.
void VISHILFSGEO(Visitor3D* visitor);
// Redraws the kernel's overlays after a full redraw.
void NEUZEIGHILFS();
int32_t GETZEIGSPERRE();
int32_t GETMAKROSTAT();
void BILDNEUOBJ(const int32_t& obj, const int32_t& mode);
void ZEIGOBJ(const int32_t& obj, const int32_t& mode);
// Deletes the element record of the object; the table entry stays.
void DELRECOBJ(const int32_t& obj);
// One more use of a 2D figure.
void REFOBJ(const int32_t& obj);

// Resets of kernel state that other modules' routines name.
// Record-kind codes of the drawing-file context.
void SATZARTINIT();
// View codes 1 to 100 free, show-all flag 0.
void RESANSFLAGS();
// Marker points and marker lists emptied, highest marker-list slot 10.
void RESMARKZUST();
// Clears the macro run state as the kernel keeps it.
void RESMAKRO();
// Unit matrices in a kernel matrix.
void KernelIdentity(double m[16]);
