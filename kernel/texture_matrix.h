#pragma once

#include <cstdint>

// The matrix that maps the points of a face to texture coordinates (u, v):
// row-major 4x4, a point p = (x, y, z, 1) maps to p * M. area is the face's
// outline figure list, normal its normal, mapping the texture's mapping
// record (doubles 4 to 8: rotation angle, tile size u and v, offset u and v),
// mode the arrangement 1 to 6 (2 to 6 come back as 1, any other value maps
// the face once), width and height the picture's size in pixels.
void TEXMATRIX(const int32_t& area, const double normal[3], const double* mapping, int32_t& mode, double matrix[16],
               const int32_t& width, const int32_t& height);
