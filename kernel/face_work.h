#pragma once

#include <cstdint>
#include <vector>

#include "kernel/element_records.h"

// Small helpers of the routines that rebuild face outlines (roof body,
// topology clean-up, bodies between two areas). An outline "in array
// order" is what LIS2ARR makes of its list: the value pushed first comes
// first; ToList gives the same list back. The arrays grow as needed, so no
// outline is too long for them.
namespace facework {

std::vector<int32_t> Outline(int32_t list);
int32_t ToList(const std::vector<int32_t>& figures);

// A figure's subtype, pen, line type and point numbers.
struct Fig {
  int32_t sub = 0, pen = 1, lineType = 1, count = 0;
  int32_t p[4] = {0, 0, 0, 0};
  int32_t First() const { return p[0]; }
  int32_t Last() const { return count > 0 ? p[count - 1] : 0; }
};
Fig ReadFig(int32_t obj);
// The figure's points replaced by first and last (a line; references stay
// with the caller).
void SetEnds(int32_t obj, const Fig& f, int32_t first, int32_t last);

AreaFields ReadArea(int32_t obj);
// A new area of the type on the outline (array order) and material handle.
int32_t NewArea(int32_t type, const std::vector<int32_t>& outline, int32_t material);
// The area's outline replaced (array order), type and material kept.
void Rewrite(int32_t area, const std::vector<int32_t>& outline);

struct Xyz {
  double x = 0, y = 0, z = 0;
};
Xyz At(int32_t point);
// The point in the current view's coordinates, as GETPKT gives it.
Xyz ViewAt(int32_t point);
bool Same(const Xyz& a, const Xyz& b);
bool SamePoint(int32_t a, int32_t b);
// A new line between two existing points, each gaining a reference.
int32_t NewLine(int32_t pen, int32_t lineType, int32_t from, int32_t to);
// Point b takes a's place: one reference to b, then one less on a.
void MovePointRef(int32_t from, int32_t to);

}  // namespace facework
