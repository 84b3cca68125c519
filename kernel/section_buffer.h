#pragma once

#include <cstdint>

// The section buffer: the kernel's one work record in which faces are cut at
// the depth limits, turned towards the viewer, clipped to the window or the
// view pyramid and tidied before the hidden-line writers take them, and in
// which the floor-plan cuts of bodies build their outlines.
//
// Entries are numbered 1..10000. A face arrives as the top polygon: point k
// of n at entry 10001 - k. The clippers build their output in the open range
// start..DBUFANZ-1 (ascending). The pair of an entry (colour, line type)
// belongs to the edge that starts at its point; (-1, 1) ends a polygon.
// Every argument by reference.

inline constexpr int32_t kSectionBufferEntries = 10000;

struct KernelSectionBuffer {
  // x, y, z in view coordinates, then the arc data of the segment that
  // starts here (centre x, centre y, radius; radius <= 0 a straight one).
  double DBUF[kSectionBufferEntries + 1][6];  // entry 0 unused
  int16_t DBUFATT[kSectionBufferEntries + 1][2];
  int32_t DBUFANZ;  // next free entry from the bottom; 1 empty
  int32_t DBUFOFS;  // entries already written to the hidden-line file
  int32_t DBUFUNT;  // next free entry from below in the floor-plan cuts
};
static_assert(sizeof(KernelSectionBuffer) == (kSectionBufferEntries + 1) * (6 * 8 + 2 * 2) + 3 * 4);
extern KernelSectionBuffer CDBUF;

// Entry k of the top polygon.
inline constexpr int32_t DBUFTOP(int32_t k) { return kSectionBufferEntries + 1 - k; }

// Appends one point with its pair at DBUFANZ; status 0, or -20 when the
// buffer is full ("DBUFFER OVERFLOW!" on the debug file, the point dropped).
void DBUFANH(const int32_t& colour, const int32_t& lineType, const double& x, const double& y, const double& z,
             int32_t& status);
// Cuts the top polygon of n points at the depth plane z = c: s = +1 keeps
// z <= c, s = -1 keeps z > c. The result becomes the top polygon (n its
// count, 0 and the top region untouched when fewer than two points remain);
// edges along the cut take the cut pair.
void DBUFSCHNITT(const double& c, const int32_t& cutColour, const int32_t& cutLineType, int32_t& n,
                 const int32_t& start, const int32_t& s);
// Cuts the top polygon of n points at the view's depth limits, or at the
// plane z = 0 of a perspective (open range from start; n the count left).
void CutAtDepthLimits(const int32_t& start, int32_t& n);
// Unit normal (Newell) of the projected top polygon; zero for n < 3.
void DBUFNORMAL(const int32_t& n, double& nx, double& ny, double& nz);
// The same over the entries first, first + step, ... up to last.
void DBUFNORMBER(const int32_t& first, const int32_t& last, const int32_t& step, double& nx, double& ny, double& nz);
// Projects the top polygon and clips it to the visible window; the result
// stays in the open range from start, n = its count.
void DBUFFENSTER(const int32_t& start, int32_t& n);
// Clips the top polygon to the view pyramid of the central projection and
// projects the result (open range from start).
void DBUFPYRAMIDE(const int32_t& start, int32_t& n);
// Removes coincident consecutive points of the open range from start (the
// last of a run kept) and closes it with a copy of its first point (pair
// (-1, 1)); nothing for fewer than three entries.
void DBUFBEREIN(const int32_t& start);
// Reverses the n entries below + 1 .. below + n; the pairs follow so that
// each edge of a top polygon keeps its colour and line type.
void DBUFUMKEHR(const int32_t& below, const int32_t& n);
// Entry copy: all six doubles and the pair.
void DBUFKOPIE(const int32_t& from, const int32_t& to);

// Prepares the top polygon of n points as the face of a solid: cut at the
// depth limits (or the plane z = 0 of a perspective), its normal, a back
// face turned (turn 1) or dropped, clipped, projected and tidied. kept 1
// when a polygon is left in the open range from the old DBUFANZ.
void FLVORB(const int32_t& turn, const int32_t& n, int32_t& kept, double& nx, double& ny, double& nz);
// The same for an outline without a side: no normal, no back-face test.
void FLVORB2(const int32_t& n);
