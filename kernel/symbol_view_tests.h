#pragma once

#include <cstdint>

// The view tests of placed symbols and of the lines their dimensions
// export, and the storey filter of the 2D export. Every argument by
// reference.

// The storey filter of the 2D export: whether it is on, with its lower and
// upper height. The display side installs it (none: the filter is off).
using ExportStoreyFilter = bool (*)(double& low, double& high);
ExportStoreyFilter SetExportStoreyFilter(ExportStoreyFilter filter);
// 1 when the filter is off, or when the heights z1 (lower) to z2 (upper)
// meet its range: z2 above its lower limit and z1 below its upper limit, a
// flat extent on either limit included, all within 1e-6 (the view's test of
// a block's heights, VisitorView::HeightsInRange); else 0.
int32_t EXPHOEHETEST(const double& z1, const double& z2);

// 1 when an element spanning the heights is drawn in the current view:
// with window clipping only an element that does not rise above 0, with
// depth clipping one that meets the depth limits; in a view other than the
// top view every one, in the top view those the storey filter lets pass.
int32_t HOEHESICHTBAR(const double& lower, const double& upper);

// A line of a dimension's frame (the work block's local x, y) as drawn: its
// ends in the world, through the symbol placement or the view, clipped to
// the window or the depth limits and projected; visible 0 when nothing of
// it is left.
void EXPLINIEP(const double& x1, const double& y1, const double& x2, const double& y2, double& ox1, double& oy1,
               double& ox2, double& oy2, int32_t& visible);

// The selection test of a symbol block record: 0 when its layer (its first
// field) is switched off or its view code is not the current view's; else 1
// when no selection layer is set or the layer is that one, and 0 otherwise.
int32_t WAHLTSTBLOCK(const int32_t& record, const int32_t& viewCode);
