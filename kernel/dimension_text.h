#pragma once

#include <cstdint>

// Angle and direction routines of the dimension texts and surface
// materials. Every argument by reference.

// Counter-clockwise angle at P0 from P0P1 to P0P2 in (0, 2 pi]; equal
// directions give 2 pi.
double WINKELCCW(const double& x0, const double& y0, const double& x1, const double& y1, const double& x2,
                 const double& y2);
// x' = m0 x + m3 y + m6, y' = m1 x + m4 y + m7 (3 x 3, column by column).
void TRAFPKT2D(const double& x, const double& y, double& ox, double& oy, const double* m);
// A direction under the current manipulation without its translation;
// mirroring manipulations negate it.
void FLMATVEKTRAF(double& x, double& y, double& z);
// A surface-material record of a file older than version 1005 in the
// current layout, in place: six words more. The words come from the file,
// so a record whose offset word points outside it, or that would not fit
// the capacity, is left as it is (result 0; 1 when converted).
int32_t FLMATALT(int32_t* words, const int32_t& capacity, int32_t& count);

// The angle text of an angle dimension: the angle in degrees (unit 1) or
// gon, rounded to `decimals` (rounding 2: to halves of the last decimal),
// trailing zeros dropped; in the small-decimals mode the last kept decimal
// is raised (marker character 1 before it) unless it is 0; then the unit
// sign (degrees: the first sign, gon: marker 1 and the second). Returns the
// count of characters; the text ends with 0.
int32_t AngleText(double angle, int32_t unit, int32_t decimals, int32_t rounding, int32_t smallDecimals,
                  const char16_t signs[2], char16_t* out, int32_t capacity);
