#pragma once

#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"

// The output drawing onto the whole canvas at one pixel a world unit: world
// (x, y) is column x, row Height() - 1 - y.
inline void DrawOntoCanvas(DcOutput& out, RasterCanvas& canvas) {
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, canvas.Width(), canvas.Height());
  out.SetWindow(Box(0, 0, canvas.Width() - 1, canvas.Height() - 1));
}
