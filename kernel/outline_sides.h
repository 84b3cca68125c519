#pragma once

#include <cstdint>

// The two long sides of a cut outline in the section buffer's lower stack
// (entries 1 .. DBUFUNT - 1, closed, entry i's pair for the edge i -> i+1,
// line types above 256 for arc edges), and the voids cut into them: the
// void's cut polygon (top region, entries DBUFANZ + 1 .. DBUFOFS, lowest
// marked z = 1.0) spliced onto the sides. Every argument by reference.

// flag 0 when two sides [s1, e1] and [s2, e2] were found (a rectangle: [1, 2]
// and [3, 4]; else two arc runs that make up the outline but its two end
// edges); otherwise flag 1 and the whole outline as one side.
void BOGSEITEN(int32_t& s1, int32_t& e1, int32_t& s2, int32_t& e2, int32_t& n, int32_t& flag);
// flag 0 when both sides are arcs about one centre (cx, cy), each of one
// radius, or both single straight edges; else 1.
void BOGGLEICH(const int32_t& s1, const int32_t& e1, const int32_t& s2, const int32_t& e2, double& cx, double& cy,
               int32_t& flag);

// Splices the void polygon into the sides: every void edge that lies on a
// body edge in its direction becomes invisible there, the body edge is
// split at its ends and the covered stretch marked (0, -2), then resolved by
// AUSSPMARK. The void polygon's points take z = -k. s1 .. last grow with
// the inserted points; flag 1, or 0 when a covered stretch was opened.
void LEERAUSSP(int32_t& s1, int32_t& e1, int32_t& s2, int32_t& e2, int32_t& last, const int32_t& k, int32_t& flag);
// Resolves the covered marks of one side: its first run opens (line type
// 0), the others stay drawn (line type 1), as do the void edges on them.
void AUSSPMARK(const int32_t& s, const int32_t& e, int32_t& flag);
// 1 when the segment A-B lies on the segment P-Q in its direction, else 0.
int32_t STRECKEIN(const double& ax, const double& ay, const double& bx, const double& by, const double& px,
                  const double& py, const double& qx, const double& qy);
// 1 when (x, y) lies in the box of the two points widened by the tolerance.
int32_t PKTZWISCHEN(const double& x1, const double& y1, const double& x, const double& y, const double& x2,
                    const double& y2);
// Removes repeated and collinear middle points of the void polygon, also
// across its closing point.
void DBUFKOLLIN();
