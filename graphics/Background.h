#pragma once

class GraphikOutput;
class RasterCanvas;

// The view background painter: fills the view behind the drawing as the
// background parameters say (5217 the kind, 5101 to 5103 the colour of kind
// 2). Background pictures (file, sky, panorama) are not painted yet: their
// place takes the screen palette's first colour, like kind 0.
class BG {
 public:
  // On the output's device context, within its clip; nothing without one.
  static void PaintBackground(GraphikOutput* out);
  // Within the canvas's clip rectangle and clip region.
  static void PaintCanvas(RasterCanvas& canvas);
};
