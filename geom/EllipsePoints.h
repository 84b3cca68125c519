#pragma once

#include "geom/Vektor2.h"

// Points of an ellipse c + cos t * u + sin t * v (u and v conjugate
// semi-diameters, not necessarily perpendicular); an arc runs in the
// direction of increasing t.

// The four extreme points: right (largest x), top, left, bottom.
void EllipseExtremePoints(const Vektor2& c, const Vektor2& u, const Vektor2& v, Vektor2 out[4]);

// The extreme points that lie on the arc from start to end, in the order in
// which the arc passes them; their count (0 to 4).
int EllipseArcPoints(const Vektor2& c, const Vektor2& start, const Vektor2& end, const Vektor2& u, const Vektor2& v,
                     Vektor2 out[4]);

// Where the horizontal line at height y meets the ellipse, x1 <= x2. A line
// that misses the ellipse is not reported (see the source for what it gives).
void EllipseLineXRange(const Vektor2& c, const Vektor2& u, const Vektor2& v, double y, double& x1, double& x2);
// The parameter t of a point p of the ellipse (0 for degenerate axes), the
// point at t, and the sweep of the arc from p to q in (0, 2 pi].
double EllipseParameter(const Vektor2& c, const Vektor2& u, const Vektor2& v, const Vektor2& p);
Vektor2 EllipsePointAt(const Vektor2& c, const Vektor2& u, const Vektor2& v, double t);
double EllipseArcSweep(const Vektor2& c, const Vektor2& u, const Vektor2& v, const Vektor2& p, const Vektor2& q);
