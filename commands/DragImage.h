#pragma once

#include <cstdint>

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"

class CursorTrack;
class GraphikInput;
class GraphikOutput;

// The outline that follows the cross-hair while an element is moved or
// placed: quadrilaterals and lines given relative to a reference point,
// drawn in XOR at the effective cursor point by the cursor feedback (the
// same calls draw and erase), or a rectangle. One store for the program; a
// filler fills it, an installer makes it the view's cursor feedback.
struct DragImageStore {
  static constexpr int kQuads = 16;
  static constexpr int kLines = 32;
  Vektor2 rectangle[4];
  Vektor2 quads[kQuads][4];
  Vektor2 lines[kLines][2];
  Vektor2 baseQuads[kQuads][4];
  Vektor2 baseLines[kLines][2];
  Vektor2 reference;
  // 1 the rectangle follows the cursor, 2 it stands where it was built.
  int32_t rectangleMode = 0;
  // 0 a plain image; 1 and 2 dimension images (without, with reference point).
  int32_t kind = 0;
  int32_t quadCount = 0;
  int32_t lineCount = 0;
};
DragImageStore& DragImage();

// The boxes of a room's label texts relative to the point (x, y, z), at
// most 16, as the room's kernel routine gives them (FLCHTEXTBOX).
void DragImageFromAreaLabel(int32_t area, double x, double y, double z);
// The boxes relative to one label text of the room: mode 1 that label's
// box alone, else those of the whole label block (FLCHTEXTBOX1).
void DragImageFromAreaText(int32_t area, int32_t label, int32_t mode);
// The boxes of the text being placed (object obj), at most five, relative
// to its first line's anchor.
void DragImageFromText(int32_t obj);
// The frame (and a height mark label's symbol) of the dimension text picked
// into textList, relative to its anchor. With a reference point the image
// moves by whole steps about it (kind 2), else it follows the cursor (1).
void DragImageFromDimension(int32_t textList, const Vektor2* reference);
// One quadrilateral p1..p4 relative to p0 (x and y are used).
void DragImageFromCorners(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, const Punkt3D& p3,
                          const Punkt3D& p4);
// Installs the filled image as the view's cursor feedback (the plain
// cross-hair first); 0 and nothing installed when the image is empty.
int32_t ShowDragImage(GraphikInput& view);
// The rectangle spanned by p1 and p2 relative to p0, scaled by (sx, sy)
// and turned by the angle (radians), installed at once; 1.
int32_t ShowRectangleDragImage(GraphikInput& view, Punkt3D p0, Punkt3D p1, Punkt3D p2, double sx, double sy,
                               double angle);
// The cursor-feedback callbacks of the two images.
void DrawDragImage(GraphikOutput& output, CursorTrack& track, int32_t draw);
// The quads and lines of the image placed at (x, y).
void DrawDragImageAt(GraphikOutput& output, double x, double y);
void DrawRectangleDragImage(GraphikOutput& output, CursorTrack& track, int32_t draw);
