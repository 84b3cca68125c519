#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

class RasterCanvas;

// The raster canvas on the screen: the view's paint handler blits it into
// the window, printing and picture export take its image.
wxImage CanvasToImage(const RasterCanvas& canvas);
// Blits the whole canvas with its top-left pixel at (x, y) of the context.
void BlitCanvas(wxDC& dc, const RasterCanvas& canvas, int x, int y);
