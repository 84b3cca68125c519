#pragma once

#include <cstdint>

// The view block of the drawing file (tag 2): every stored view of the view
// store, field by field, and which of them was current. Errors: 0 done,
// 92 a damaged block (or a failed read), 90 a failed write. Every argument
// by reference.
//
//   int32 2, int32 count, int32 current slot, count records, int32 0
//   record: kind (int32; before version 2000 a 12-character name),
//   projection, slot, world-to-view and view-to-world (16 doubles each),
//   eye (3 doubles), reference height (a perspective's eye height),
//   lower and upper depth limit, reserved int32, the ten windows (40
//   doubles), the window number, from version 2203 a count of extra
//   doubles (written 0), from version 1800 the view's background block.

// Writes the block; the current view is the same afterwards.
void SICHANSBL(const int32_t& file, int32_t& error);
// Reads the block after its tag into a new view store and makes its current
// view current: mode 0 a drawing opened, mode 1 inserted (every view keeps
// window 0 only, and the top view's slot becomes current).
void LESANSBL(const int32_t& file, const int32_t& mode, int32_t& error);
// Reads past the block after its tag.
void UEBANSBL(const int32_t& file, int32_t& error);

// Windows of files up to version 1230: window 0 from the reference, every
// other window kept when it is a proper rectangle, else emptied.
void ALTFENSTKONV(const double reference[10][4], double windows[10][4]);
