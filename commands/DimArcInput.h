#pragma once

#include <cstdint>

// The arc dimension input (type 14): the dimension arc lies about the centre
// of a picked circle or arc, at the radius of its position pick; every
// further picked element point is projected radially onto it. A point
// outside the arc makes it grow by parameter 5436 ("Vor" 1: a new start,
// "Nach" 2: a new end). The entries live in the dimension work block with
// the packed start and end entry of the arc as it stood after each entry
// (low 16 bits start, high 16 bits end) in their marker words. Every argument
// by reference; err is 0 on success.

// The ends of a picked arc: start, centre (or third point) and end point
// numbers, counter-clockwise, and the figure kind of its first piece (3 to 5
// or 10). A list of several pieces gives the start of its first piece and
// the end of its last, ordered so that the pieces run on in one sense.
void BOGENPKTE(const int32_t& arcList, int32_t& start, int32_t& third, int32_t& end, int32_t& kind);
// The pieces of a picked arc through four points: where it is an edge of a
// 3D element, the run of pieces on its circle in the outline of the
// element's face that holds it (the longest where several faces hold it),
// in outline order, also where the outline starts inside the run; else the
// arc alone. A new list.
int32_t ArcPiecesRun(int32_t object3D, int32_t arc);
// Orders the ends s and e of a run of pieces through four points about the
// centre M so that the run goes counter-clockwise from s to e: a point
// inside the first piece lies on that way. A single piece is left as it is.
void RunCounterClockwise(int32_t list, double mx, double my, int32_t& s, int32_t& e);
// The centre of a picked arc list in the plan: an arc's centre point, or for
// an arc through four points the centre of the circle through three of its
// points; false when they span no circle.
bool PickedArcCentre(int32_t arcList, double& mx, double& my);
// Picks the circle or arc under (x, y) (z parameter 5332 tested first): the
// arc list holds it, highlighted in marker-list slot 4; picked is the
// figure, -1 when nothing usable lies there.
void BKWAHLBOGEN(const double& x, const double& y, int32_t& arcList, int32_t& picked);
// Takes the position of the dimension arc for the picked arc list.
void BKEINGBOGEN(const double& x, const double& y, const int32_t& arcList, int32_t& err);
// One more picked element point; the step list receives 1.
void BKEINGPKT(const double& x, const double& y, int32_t& steps);
// Takes back the last step; with no step left the arc position goes.
void BKEINGVORSCH(int32_t& steps);
// Creates the arc dimension (one undo step) and clears the input.
void BKERZEUG(int32_t& arcList, const int32_t& picked, int32_t& steps);
// Clears the input without creating anything.
void BKEINGRESET(int32_t& arcList, int32_t& steps);
// The position at the set distance from the arc point A (on the picked arc
// about M) towards the cursor: 5329, or 5330 beyond the farthest arc
// dimension about M between the arc and the cursor.
void BKABSTPOS(const double& mx, const double& my, const double& ax, const double& ay, const double& cx,
               const double& cy, double& px, double& py);
// Appends point p (test 1: refused when the growth rule does not allow it again).
void BKPKTNEU(const int32_t& p, const int32_t& test, int32_t& err);
// 1 when point p may be added to an arc from entry a to entry b.
int32_t BKPKTERLAUBT(const int32_t& p, const int32_t& a, const int32_t& b);
// Splits a packed word into its low 16 bits (signed) and its high 16 bits.
void BEMAPAAR(const int32_t& word, int32_t& low, int32_t& high);
// The preview of the arc dimension being entered (exclusive-or).
void BKVORSCHAU();
