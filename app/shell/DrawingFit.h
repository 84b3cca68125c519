#pragma once

#include "geom/Box.h"

// Fitting the drawing window to the drawing. An opened drawing must be
// found: when the window it was stored with shows nothing of it, the window
// moves to the drawing's extent.

// The window that shows the extent whole, with a twentieth of its size as
// margin on every side (an extent without width or height gets one unit).
Box FittedWindow(const Box& extent);
// Whether the window and the extent share no point; an empty extent is
// never hidden.
bool ShowsNothingOf(const Box& window, const Box& extent);
// The model's extent in the current view's coordinates (empty without elements).
Box DrawingExtentInView();
// The same for a drawing just read whose file brought the extent of its
// elements (fileExtent, as the extents section holds it): that box, when
// the current view shows the model untransformed and the box is a real one,
// else the measured extent.
Box ReadDrawingExtentInView(const double fileExtent[6]);
// ShowsNothingOf(window, DrawingExtentInView()), measuring only until an
// element brings the extent into the window; when the answer is true,
// extent is the whole extent.
bool WindowShowsNothingOfDrawing(const Box& window, Box& extent);
