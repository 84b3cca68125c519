#pragma once

#include <cstdint>

// The angle dimension input (type 13): two lines, or one arc, then the
// radius of the dimension arc, then the text position, which creates the
// dimension (one undo step). The picked figures lie in the caller's list,
// highlighted in marker-list slot 4; while the radius is being chosen the
// dimension arc is shown in exclusive-or mode. Every argument by reference;
// err is 0 on success.

// First pick: kind 0 nothing usable, 1 a line, 2 an arc through four
// points, 3 or 4 an arc.
void WKEINGFIG1(const double& x, const double& y, int32_t& list, int32_t& kind);
// Second line: err 0 when it crosses the first away from both picks.
void WKEINGFIG2(const double& x, const double& y, int32_t& list, int32_t& err);
// Radius of the dimension arc between two lines; the side of the pick
// chooses which of the angles is dimensioned.
void WKEINGPKT(const double& x, const double& y, int32_t& list, int32_t& err);
// Radius of the dimension arc of a picked arc, about its centre point or,
// for an arc through four points, the centre of its circle.
void WKEINGBOG(const double& x, const double& y, int32_t& list, int32_t& err);
// Text position; creates the dimension (two lines, and an arc). An arc
// through four points has no centre point: the dimension's own vertex is
// the common point of its legs, and goes with it.
void WKERZEUG(const double& x, const double& y, int32_t& list, int32_t& err);
void WKERZEUG2(const double& x, const double& y, int32_t& list, int32_t& err);
// Takes back the step of the given command state (1 to 5).
void WKEINGZURUECK(const int32_t& state, int32_t& list);
// Clears the input.
void WKEINGRESET(int32_t& list);
// Fills the angle dimension's style words from the parameters 5395 to 5417.
void WKSTILPAR();
