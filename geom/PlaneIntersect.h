#pragma once

#include "geom/Box.h"
#include "geom/Vektor2.h"

// Plane solvers on Vektor2 values. They allocate nothing and report no
// errors: each returns a count or a code, degenerate input a fixed result.

// Real roots of a t^2 + b t + c = 0 without tolerance; t1 is the larger root.
int SolveQuadratic(double a, double b, double c, double& t1, double& t2);

// Flags bit 0 limits line 1 to the segment a-b, bit 1 line 2 to c-d. out is
// written whenever the lines are not parallel, also when a limit fails.
int IntersectLinesVektor2(const Vektor2& a, const Vektor2& b, const Vektor2& c, const Vektor2& d, Vektor2& out,
                          int flags);

// Point 1 lies farther along a->b. Flags bit 0 counts only points of the segment.
int IntersectLineCircle(const Vektor2& a, const Vektor2& b, const Vektor2& centre, double radius, Vektor2& p1,
                        Vektor2& p2, int flags);

// 0 (apart, nested, concentric), 1 (touching; both points the same) or 2.
int IntersectCircles(const Vektor2& c1, double r1, const Vektor2& c2, double r2, Vektor2& p1, Vektor2& p2);

// The two arcs run counter-clockwise from s to e about c; equal start and
// end make a full circle. q1 and q2 start as e1; count 0, 1 or 2 points on both.
void IntersectArcs2D(const Vektor2& c1, const Vektor2& s1, const Vektor2& e1, const Vektor2& c2, const Vektor2& s2,
                     const Vektor2& e2, Vektor2& q1, Vektor2& q2, int& count);

// Drops points off the arc s->e (counter-clockwise), q2 before q1; a dropped
// q1 is replaced by a remaining q2.
void RestrictToArc2D(const Vektor2& s, const Vektor2& e, Vektor2& q1, Vektor2& q2, int& count);

// Cohen-Sutherland: 0 outside, else 1 + 2 (first point moved) + 4 (second moved).
int ClipSegmentToBox(Vektor2& a, Vektor2& b, const Box& box);
int ClipSegmentToBoxXY(double& x1, double& y1, double& x2, double& y2, const Box& box);

// 1 and the centre of the circle through a, b, c; 0 for collinear points.
int Kreismittelpunkt3P(const Vektor2& a, const Vektor2& b, const Vektor2& c, Vektor2& centre);

// The parts of a segment, circle or counter-clockwise arc that lie strictly
// right of the directed line p->q (a point on the line counts as left).
// Segment: 1 and the kept part in place, 0 when nothing is right. Circle: 0
// dropped, 1 kept whole, 2 cut, the counter-clockwise arc out1->out2 kept.
// Arc: 0 nothing, 1 whole, 2 one piece (piece 1), 3 two pieces.
int ClipSegmentToRight(Vektor2& a, Vektor2& b, const Vektor2& p, const Vektor2& q);
int ClipCircleToRight(const Vektor2& centre, const Vektor2& pointOnCircle, const Vektor2& p, const Vektor2& q,
                      Vektor2& out1, Vektor2& out2);
int ClipArcToRight(const Vektor2& centre, const Vektor2& start, const Vektor2& end, const Vektor2& p,
                   const Vektor2& q, Vektor2& piece1Start, Vektor2& piece1End, Vektor2& piece2Start,
                   Vektor2& piece2End);
