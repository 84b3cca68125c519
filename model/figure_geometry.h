#pragma once

#include <cstdint>

// Kernel routines that describe a 2D figure in picture coordinates and dump
// it on the kernel's debug file. They read the figure kinds of the model, so
// they sit with them; the kernel reaches the dump through SetFigureDump.
// Every argument by reference.

// The figure's type, kind (1) and points in picture coordinates: a line its
// two ends (the second also as (cx, cy)); a point its position; an arc its
// start and end and its centre as (cx, cy); a four-point arc its first and
// fourth point and the centre of the circle through its points, answered as
// type 3.
void FIGGEOP(int32_t& type, int32_t& kind, double& x1, double& y1, double& x2, double& y2, double& cx, double& cy,
             const int32_t& obj);
// The direction angle of the figure at (px, py), in (-pi/2, pi/2]: a line's
// direction, an arc's tangent; 0 for a line whose ends coincide.
double FIGWINKEL(const int32_t& obj, const double& px, const double& py);
// "Figur: ", "Typ2,Farbe,Ltyp,ipanz: " and the points (every point for
// types below 6, else the first and the last; DUMPFIGALL with flag 1 every point).
void DUMPFIG(const int32_t& obj);
void DUMPFIGALL(const int32_t& obj, const int32_t& all);

// Makes DUMPFIG the kernel's figure dump.
void InstallFigureDump();

// The first face of the list that lies in the plane a x + b y + c z + d = 0:
// its normal is (a, b, c) (for a face of subtype 3 also the negated normal)
// and the first and last point of every figure of its outline lie in the
// plane. 0 when none does.
void FINDFLEBENE(const double& a, const double& b, const double& c, const double& d, const int32_t& faceList,
                 int32_t& face);
// The faces of the list get their subtype by whether they lie in the plane
// of one of the owner's faces (7), else 3 for a single face and 6 for more
// (the area module's typing, which FLATTLIS also calls FLEBENTYP).
void LEERFLKLASS(const int32_t& faceList, const int32_t& owner);
// LEERFLKLASS on the faces of a's representative (attribute 18, then 12) with b.
void FLATTLIS(const int32_t& a, const int32_t& b);

// The arc group of an outline (FLBOGLIS): when the probe is a four-point arc
// of the figure list, a new list of the probe and the four-point arcs next
// to it, on either side and around the end of a closed outline, whose points
// lie on the probe's circle (within the kernel tolerance), in the outline's
// order; 0 when the probe is not a four-point arc of the list.
int32_t FLBOGLIS(const int32_t& figures, const int32_t& probe);
