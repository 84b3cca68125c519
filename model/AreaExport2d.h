#pragma once

#include <cstdint>

// The room areas of the 2D drawing export: the filled-body record (class 3,
// kind 8) with its hatch entry, attribute values, label texts, deductions
// and outline. Every argument by reference.

// The hatch entry of a filled area in the 2D drawing being exported: the
// element header (kind 10, the hatch colour as pen, the hatch type in the
// line-type field, the layer), then three numbered points outside the
// extents: the hatch origin shifted by the window corner and the two axis
// vectors from it, unshifted. error 0, or -1 when a write failed.
void SCRPAREXP(const int32_t& hatch, const int32_t& layer, int32_t& error);

// The figures of the list as polylines of the group type (mode) in the 2D
// drawing being exported: the active figures chained, a figure of pen 0
// ending a polyline unless penZero is set; arcs keep their circles (line
// type + 512). In mode 8, the outlines of room areas, every figure is
// written with pen 0 and line type 1. error 0, or 90 after a failed write.
void FIGLISPOLYEXP(const int32_t& figures, const int32_t& layer, const int32_t& mode, const int32_t& penZero,
                   int32_t& error);

// A room area (Ao::FBVoll record) as filled body; nothing in a central or
// oblique projection, for a room switched off, of another view, not parallel
// to the drawing plane or without an active label. The point collector is
// left as it was found; a failed write ends the record.
void ZNGFBVOLL(const int32_t& record);

// A block's macro record (AoPar::Atm handle) as the block of kind 56: its
// number, its name, its points (numbered records, shifted, extending the
// extents, not collected), its values and its texts, closed by -1; for
// handle 0 the word 0 alone. A point without a number in this export takes
// the number of the first numbered point of the figure list's figures at its
// place (within 1e-6), else the next number, which it keeps. 0, or 90 when
// a write failed.
int32_t ZNGATM(const int32_t& handle, const int32_t& figures);
