#pragma once

#include <cstdint>

// The placement transform of a library symbol: the map from the symbol's
// own extent box onto the cuboid of a placed symbol. Matrices are the
// kernel's 4 x 4 doubles, column by column (translation in 12 to 14).
// Every argument by reference.

// The affine matrix that maps the box [q1, q2] onto the parallelepiped
// spanned at p1 by p2 - p1, p3 - p1 and p4 - p1. An extent of 0 in x or y
// counts as 1; an extent of 0 in z makes the third column the unit normal
// of the first two.
void MATBOX(const double p1[3], const double p2[3], const double p3[3], const double p4[3], const double q1[3],
            const double q2[3], double matrix[16]);
// The corners c1, c2, c4, c5 of a placed symbol (point numbers), taken
// through the incoming matrix, and the symbol's extent corners (point
// numbers): the matrix becomes the placement (composed with the incoming
// one for a nested symbol).
void BSYMTRAF(const int32_t& c1, const int32_t& c2, const int32_t& c4, const int32_t& c5, const int32_t& lower,
              const int32_t& upper, double matrix[16]);
