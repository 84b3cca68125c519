#pragma once

#include <cstdint>

class MPic32;
class Umriss;
struct Box;

// The outline of the foreground objects drawn over a rendered picture: one
// program-wide outline of their contours (the first restricts, every later
// one toggles), in view coordinates once transformed. It masks rendered
// pictures: their pixels inside it become transparent.

// The outline, or null before the first document exists.
Umriss* ClipOutline();
// A new outline of 8000 entries, or the present one emptied.
void ClipOutlineCreate();
void ClipOutlineDelete();
void ClipOutlineClear();
// Appends the chain of figures of the kernel list as one contour: start
// kind 15 when notFirst <= 0, else 14.
void ClipOutlineAddChain(int32_t& notFirst, int32_t& listHead);
// Every entry through the kernel's current view matrix.
void ClipOutlineTransform();
// Alpha 0 in the pixels of the picture (covering the world box, row 0 at
// the bottom) that lie inside the outline, row by row along the rows'
// centre lines; 1 when at least one row met the outline.
int32_t ClipOutlineMaskPicture(MPic32& picture, const Box& box);
