#pragma once

#include <cstdint>

#include "kernel/dispatch.h"

// The kernel's element module for polygons (Ao::Poly, object class 2, type
// code 5, drawing-file record 20): the record in drawing files and the
// generic element operations, which hand the figure list on; the kernel
// reaches them through the kind's table. Every argument by reference.

// The polygon's lines in the hidden-line source file, as one face of loose
// edges that hides nothing, and its four-point arcs handed to the hidden-line
// output's arcs (HiddenLineArcs, kernel/hidden_line_file.h): only in the
// hidden-line display with 2D figures (kernel integer parameter 157 at 3),
// on a layer switched on, in the polygon's own view. The stretches are cut at
// the stored drawing window's plane when it is active, else at the view's
// depth limits.
void HDLPOLY(int32_t& record);

// Enters the module's routines in the kind's table; its other routines stay.
void AddPolyModuleRoutines(KindRoutines& r);
