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

// A room area (Ao::FBVoll record) as filled body; nothing in a central or
// oblique projection, for a room switched off, of another view, not parallel
// to the drawing plane or without an active label. The point collector is
// left as it was found; a failed write ends the record.
void ZNGFBVOLL(const int32_t& record);
