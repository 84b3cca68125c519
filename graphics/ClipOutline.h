#pragma once

#include <cstdint>

class GraphikOutput;
class MPic32;
class Umriss;
struct Box;

// The outline of the foreground objects drawn over a rendered picture: one
// program-wide outline of their contours (the first restricts, every later
// one toggles), in view coordinates once transformed. It becomes the clip
// region of the current output's device context, so that the background is
// repainted only inside the foreground objects, and it masks rendered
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
// The outline's contours as the clip region of the output's device
// context: the first contour of kind 15 intersects the clip, one of kind 14
// toggles it. 1 when a region was selected; nothing without a device
// context or with an empty outline.
int32_t ClipOutlineSelectClip(GraphikOutput& out);
// Removes the clip region of the output's device context.
void ClipOutlineResetClip(GraphikOutput& out);
// The view background repainted on the output (limited by the clip
// selected before), when the outline holds entries.
void ClipOutlinePaintBackground(GraphikOutput& out);
// Polygon contours in the output's world coordinates as clip paths of its
// device context, in order: the first combined by mode (1 intersection,
// 3 exclusive or), every later one by exclusive or. Mode 1 without a point
// makes the clip region empty. 0 without a device context, else 1.
int32_t SelectClipPolygon(GraphikOutput& out, int32_t mode, const double* xs, const double* ys, const int* counts,
                          int32_t contours);
// Alpha 0 in the pixels of the picture (covering the world box, row 0 at
// the bottom) that lie inside the outline, row by row along the rows'
// centre lines; 1 when at least one row met the outline.
int32_t ClipOutlineMaskPicture(MPic32& picture, const Box& box);
