#pragma once

#include <cstdint>
#include <vector>

// The matrix that maps the points of a face to texture coordinates (u, v):
// row-major 4x4, a point p = (x, y, z, 1) maps to p * M. area is the face's
// outline figure list, normal its normal, mapping the texture's mapping
// record (doubles 4 to 8: rotation angle, tile size u and v, offset u and v),
// mode the arrangement 1 to 6 (2 to 6 come back as 1, any other value maps
// the face once), width and height the picture's size in pixels.
void TEXMATRIX(const int32_t& area, const double normal[3], const double* mapping, int32_t& mode, double matrix[16],
               const int32_t& width, const int32_t& height);

// Where the triangles of the section cut go (the scene writer of the photo
// export installs itself); a and b are the caller's, handed on unchanged.
// None installed: the triangles go nowhere.
using SectionTriangleWriter = void (*)(const double p1[3], const double p2[3], const double p3[3], int32_t a,
                                       int32_t b);
SectionTriangleWriter SetSectionTriangleWriter(SectionTriangleWriter writer);

// One triangle of the model (world coordinates) for the writer: outside a
// section view unchanged; in a section only its part at view depth at most
// 0 (from the lower depth limit on while the section is a slab), as a fan of
// triangles from the first remaining corner.
void DREIECKSCHNITT(const double p1[3], const double p2[3], const double p3[3], const int32_t& a, const int32_t& b);

// Clips the closed polygon of count points (world coordinates, three doubles
// each) to lower <= view z <= upper (the lower pass only when the limits
// differ and more than two points remain); out gets the points left, in
// world coordinates.
void POLYTIEFCLIP(const double& upper, const double& lower, const double* polygon, const int32_t& count,
                  std::vector<double>& out);
