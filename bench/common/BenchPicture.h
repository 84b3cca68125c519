#pragma once
// Our side of the drawing benchmarks: a raster canvas drawn on by an output
// whose window is the canvas pixel for pixel, in the copying pen with solid
// lines.
#include "geom/Box.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"

namespace tirk::bench {

template <class Output = DcOutput>
struct BenchPicture {
  BenchPicture(int width, int height) : canvas(width, height) {
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, width, height);
    out.SetWindow(Box(0, 0, width - 1, height - 1));
    out.SetDrawMode(13);
    out.SetLineType(1);
  }
  RasterCanvas canvas;
  Output out;
};

}  // namespace tirk::bench
