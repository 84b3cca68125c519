#pragma once

#include <cstdint>

// Measuring routines of the kernel over faces, figure lists and outlines:
// body volumes from face lists, the length of a figure list, the spatial
// area of a face, the normal of an outline. They read the model only
// (FLNORMAL also widens the drawing extent and keeps the outline's
// reference point). Every argument by reference.

// Signed volume of the body bounded by the faces of one list, or of n lists
// taken together: the fan tetrahedra of every face with the first point of
// the first face as apex. Faces running counter-clockwise seen from outside
// give a positive volume.
double KOERPERVOL1(const int32_t& faces);
double KOERPERVOLN(const int32_t* faceLists, const int32_t& n);
// The same by the names the object information knows them under: one face
// list; the first of count face lists (0 when count is below 1).
double VOLUMEN(const int32_t& faces);
double VOLUMENN(const int32_t& firstList, const int32_t& count);
// (V1 x V2) . V3 / 6.
double TETRAVOL(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                const double& z2, const double& x3, const double& y3, const double& z3);
// Sum of the distances between each figure's first and last point (an arc
// counts with its chord).
double FIGLISLAENGE(const int32_t& figures);
// Spatial area of a face's outline polygon (half the Newell vector's length).
double FLCH3DFLAECHE(const int32_t& face);
// Unit normal of an outline in view coordinates (projected onto the picture
// plane when project is 1); error 0 when found, else 1 and the unnormalised
// sums. Widens the drawing extent by the vertices and stores the last vertex
// (unprojected) as the outline reference point.
void FLNORMAL(const int32_t& figures, double& nx, double& ny, double& nz, const int32_t& project, int32_t& error);
// The outline reference point FLNORMAL stored last (x, y, z).
const double* FlaechenBezugspunkt();
// Volume enclosed by the faces of a 3D element (its attribute 12); 0 without faces.
double VOLUMENELE(const int32_t& element);
