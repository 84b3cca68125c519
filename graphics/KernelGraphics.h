#pragma once

#include "geom/Vektor2.h"

#include <cstdint>

class GraphikOutput;

// The kernel's graphic services: previews, markers, helper lines and arcs
// drawn straight onto the current graphic output while a command runs,
// without the display visitors; the exchange of the view's zoom levels with
// the kernel; and small drawing helpers of the object-oriented code.

// The output all GR services draw on: set by the start-up to the active
// view's output, swapped by paint handlers and previews for the duration of
// their drawing. Null at program start; the services do nothing without it.
extern GraphikOutput* g_curOutput;

// Kernel-callable services (every argument by reference). A mode flag of 1
// selects copy (13), any other value XOR (7). Line widths are pen widths in
// pixels: values outside 1..32 draw one pixel wide.
void GRFUELLFARBE(const int32_t& colour);
void GRFARBE(const int32_t& colour, const int32_t& mode, const int32_t& width);
// Fills the whole world window with colour 0 in copy mode.
void GRLOESCHEN(const int32_t& unused);
void GRLINIE(const double& x1, const double& y1, const double& x2, const double& y2);
void GRLINIEFARBE(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& colour,
                  const int32_t& mode, const int32_t& width, int32_t& err);
// Marker kinds 1..6: 1 cross with a square, inverted (drawn twice it is
// gone); 2 and 4 a diagonal cross and a diamond drawn, 3 and 5 the same
// erased in the background colour; 6 a diagonal cross in the marker colour
// in XOR. Other kinds draw nothing and change nothing.
void GRMARKE(const double& x, const double& y, const int32_t& kind);
// kind 3 counter-clockwise, any other clockwise.
void GRBOGEN(const int32_t& kind, const double& cx, const double& cy, const double& sx, const double& sy,
             const double& ex, const double& ey, const int32_t& colour, const int32_t& mode, const int32_t& width);
void GRFLAECHE(const int32_t& n, const double* xs, const double* ys, const int32_t& fill);
// The world length of 10 pixels (10 world units without an output).
double GRPIXEL();
void GRTEXTFONT(const int32_t& font);

// Hands the GR services to the kernel's own drawing of arcs and point
// markers (the kernel sits below the graphics library); the program calls it
// once at start-up.
void InstallKernelDrawHooks();

// Zoom levels: 10 boxes (xmin, ymin, xmax, ymax) one after another; a box
// with xmin > xmax is empty and ends the set. n is 1-based.
void SETZOOMBOXES(const int32_t& n, const double* boxes);
void GETZOOMBOXES(int32_t& n, double* boxes);

// Colour and line type for drawing: -3 (default) gives 1, -1 (by layer) the
// layer's value (the current layer, parameter 5007, when useCurrent is set),
// anything else itself.
int32_t ResolveColour(int32_t value, int32_t layer, int32_t useCurrent);
int32_t ResolveLineType(int32_t value, int32_t layer, int32_t useCurrent);

// The axis points (east, north, west, south of the centre) that the arc from
// start to end passes, in its direction of travel; r gets the radius.
// Returns their number (0..4).
int ArcAxisPoints(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int ccw, Vektor2 out[4], double& r);
// 1 when v turns counter-clockwise from u by more than the tolerance.
int IsLeftTurn(const Vektor2& u, const Vektor2& v);
