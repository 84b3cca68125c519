#pragma once

#include <cstdint>

class GraphikOutput;
class CursorTrack;

// The cross-hair feedback a command asks for: a plain cross-hair, a rubber
// band from a base point (line, rectangle, circle, or a figure the command
// draws itself) and an optional placement marker. Copied as a whole: the
// dispatcher keeps the mode of an interrupted command and restores it word for
// word when the command resumes.
struct CursorTrackMode {
  // 0 plain cross-hair; 1, 2 line from the base point; 3 rectangle; 4 circle
  // on the diameter base point - effective point; 5 to 9 drawn by the callback.
  int32_t kind = 0;
  double baseX = 0.0;
  double baseY = 0.0;
  // -1 inverts the pixels, -2 draws colour -2 in XOR, 0 or more two XOR passes.
  int32_t colour = -1;
  int32_t lineType = 1;
  double placementX = 0.0;
  double placementY = 0.0;
  // 0 to 3; 4 only in a requested mode (keep an active placement).
  int32_t placementMode = 0;
  // The mouse cursor shown over the view in this mode; null hides it.
  const void* mouseCursor = nullptr;
  // Draws (flag 1) or erases (flag 0) the figure of kinds 5 to 9.
  void (*callback)(GraphikOutput& output, CursorTrack& track, int32_t draw) = nullptr;
  // 1: the cross-hair and the rectangle follow the coordinate-system rotation.
  uint8_t aligned = 1;

  // Kinds 0 and 8 have no base point.
  bool HasBasePoint() const { return kind != 0 && kind != 8; }
};
