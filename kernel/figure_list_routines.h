#pragma once

#include <cstdint>

// Figure and object list routines the area back-ends, the element modules
// and the drawing-file layer share, beside the list writers and readers of
// kernel/element_file.h and the exports of kernel/figlist_export.h. Every
// argument by reference.

// The drawing-file tags of the list's objects (their running numbers in
// the file), without kind and end tag; error 1 when a write failed.
void TAGLISSICH(const int32_t& objects, int32_t& error);
// One more use of every figure of the list.
void REFLIS(const int32_t& figures);
// The run of four-point arcs on the circle of the given four-point arc
// (centres from points 1-2-3 and 2-3-4 within 1e-6, every point of a
// neighbour at the radius within 1e-6) around it in the list, in list
// order; 0 when the figure is no four-point arc or has no circle.
int32_t BOG4PKETTE(const int32_t& figures, const int32_t& arc);
// The figures of the list that show in the visible window: lines and
// four-point arcs (by their chords) whose segment the window does not clip
// away, arcs and circles whose box overlaps the window. Mode 1 skips
// figures of pen 0, mode 2 all others. Each figure taken gets one more use;
// the new list holds them in list order.
void FIGLISFENSTER(const int32_t& mode, const int32_t& figures, int32_t& out);
