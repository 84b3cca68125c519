#pragma once

#include <cstdint>

class GraphikOutput;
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
// The outline as the clip region of the output's device context: the first
// contour intersects the region there is, each one starting with kind 14
// toggles it. 0 without a device context or contours.
int32_t ClipOutlineSelectClip(GraphikOutput& out);
// The output's clip region removed.
void ClipOutlineResetClip(GraphikOutput& out);
// The view background painted on the output (limited by the clip region)
// when the outline holds an entry.
void ClipOutlinePaintBackground(GraphikOutput& out);
// Polygon contours in world coordinates as clip paths of the output's
// device context, the first combined by mode (1 intersect, 3 toggle), every
// later one toggling; 0 without a device context. A mode 1 without points
// empties the region.
int32_t SelectClipPolygon(GraphikOutput& out, int mode, const double* xs, const double* ys, const int* counts,
                          int contours);

// Alpha 0 in the pixels of the picture (covering the world box, row 0 at
// the bottom) that lie inside the outline, row by row along the rows'
// centre lines; 1 when at least one row met the outline.
int32_t ClipOutlineMaskPicture(MPic32& picture, const Box& box);
