#pragma once

#include <cstdint>

// The figures of bodies in the floor-plan export that the plan cut does not
// produce itself: the parts of a body below and above the cut in their
// display kind, and the plan outline of a body of upright faces; and the
// hidden-line registration of the export rows (rows 10001 - n to 10000 of
// the section buffer, kernel/section_buffer.h) as a face or a polyline of
// the hidden-line source file (kernel/hidden_line_file.h). Every argument by
// reference.

// The active lines and four-point arcs of the list that are not marked,
// within the current depth limits (CALLG.view.lowerLimit .. upperLimit), in
// the display kind (FARBMODUS: 6 below, 7 above the cut) as lines and arcs
// of the open 2D drawing; a segment that lies on one written since the
// last FIGANSICHTANF (the top and bottom edges of an upright side, which
// may sit in different lists) is written once. Nothing without an open
// drawing or for write flag 0.
void FIGANSICHT(const int32_t& figures, const int32_t& kind, const int32_t& write, const int32_t& layer);
// Starts the parts of one element: forgets the segments written.
void FIGANSICHTANF();
// The outline of the face as plan outline: its lines and four-point arcs
// clipped at the storey, in the section pen and line type (integer
// parameters 79, 80) when the body is cut, else in their own; an edge that
// falls on one written before (an upright face's top and bottom) once.
void FLUMRISS2D(const int32_t& face, const int32_t& layer, const int32_t& cut);
// The cut outline of the export polygon descriptor (rows first .. last) as
// a polyline of the current layer in the display kind's pens and line
// types (FARBMODUS); the rows keep their own. No record is kept: record 0.
void SCHNPOLYFL(const int32_t& kind, int32_t& record);

// The export rows as a hidden-line face: cut at the depth limits, turned
// towards the viewer (flag 1) or dropped as a back face, clipped, projected
// and tidied into entries 1 .. DBUFANZ - 1 (FLVORB). result 1 when a face
// is left, its normal in nx, ny, nz.
void HDLEBENE(const int32_t& n, const int32_t& flag, const int32_t& first, int32_t& result, double& nx, double& ny,
              double& nz);
// Writes the face HDLEBENE left as the points first .. last of the file.
void HDLPOLYSICH(const int32_t& first, const int32_t& last, const double& nx, const double& ny, const double& nz);
// The export rows as an open polyline: each segment cut at the depth limits
// (or the plane z = 0 of a perspective) and projected, written as one face
// of loose edges (zero normal) that hides nothing.
void HDLLINIE(const int32_t& n);
