#pragma once

#include <cstdint>

// The foreground objects of the views in the drawing file (block tag 58).
// Foreground objects (class 6, type 58) stay deactivated in the drawing's
// element list; a view shows the group whose number is the third integer of
// its view-parameter block. Saving writes the objects of every group that a
// stored view or a named view refers to; opening reads them back
// deactivated. Every argument by reference.
//
//   int32 58, one element record per object (its own record tag first), int32 0

// Marks every foreground object of the group (nothing for a group below 1)
// and adds their number to count.
void VGRDMARK(const int32_t& group, int32_t& count);
// Writes the block when some view refers to a group with objects; error 0
// done (also when nothing was written), 1 on a write failure. Objects of a
// shown group are active and go with the element section instead.
void SICHVGRDBL(const int32_t& file, int32_t& error);
// Reads the block after its tag: each object deactivated and appended to the
// element list; error 0 at the end mark, 1 on a read failure (the objects
// read so far stay in the drawing).
void LESVGRDBL(const int32_t& file, int32_t& error);
