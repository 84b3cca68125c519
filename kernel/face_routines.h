#pragma once

#include <cstdint>

// Small routines over the faces and figures of 3D elements. Every argument
// by reference.

// The plane of an outline as one vector: its unit normal n scaled by minus
// the plane's distance term n . P0 (P0 the first point of the first figure);
// (0, 0, 0) for an outline without a normal. Like FLNORMAL it widens the
// drawing extent and keeps the outline's reference point.
void FLEBENE(const int32_t& outline, double plane[3]);
// 1 when the point lies on the chord of a line or four-point arc (the sum of
// its distances to the two ends equals their distance within 1e-6); 0 for
// any other point or figure.
int32_t PKTAUFSTRECKE(const double& x, const double& y, const double& z, const int32_t& figure);
// 1 when the plan point (x, y), in view coordinates, lies inside the outline
// of the area element (object class 5) or on it, else 0; 0 for an object
// that is no area and for an outline without vertices.
int32_t FLCHPKTIN(const double& x, const double& y, const int32_t& area);
// The two faces of the element (over all its face lists) that the line
// through the centre of the face's box along the face's normal meets
// highest within their outlines: face 1 the highest, face 2 the next. A
// single face (subtype 3) met alone stands for both. error 1 when the face
// has no normal or either face is missing (both then as far as found).
void FLSTRAHL(const int32_t& element, const int32_t& face, int32_t& face1, int32_t& face2, int32_t& error);
// 1 when the cut by the cutting element touches the element, else 0. The
// cut is the figure that stands for the cutting element (its attribute 18);
// a deduction area is tested by SCHNFLCHTEST. Each figure of the cut that
// has two points is a cut line: it touches the element when its middle lies
// in the plan of the section that the vertical plane through it makes of
// the element's faces. Else the cut touches the element when each of its
// points lies on an edge of the element (in space, within 1e-6). An element
// that cannot be cut (SCHNPRUEF) is never touched. The cut work table is
// used for the test and left as it was.
int32_t SCHNBERUEHR(const int32_t& cutter, const int32_t& element);
