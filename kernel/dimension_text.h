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

// Along and across the dimension direction (c, s) of the work block:
// along = x c + y s, across = -x s + y c; values within the tolerance of 0
// become 0.
void BEMVEKDREH(const double& x, const double& y, double& along, double& across);

// Default text position of an opening dimension whose line runs from
// (x1, y1) to (x2, y2): the middle of the line, moved along the line by
// `along` and away from it by the gap plus `across`; a text the
// readable-text rule turns also moves by its height, so that it stays on
// the same side. Out: the position and the text direction (also stored in
// the work block); code 3 when the text was turned, else 1.
void FKTEXTPOS(const double& x1, const double& y1, const double& x2, const double& y2, const double& height,
               const double& gap, const double& along, const double& across, double& ox, double& oy, double& dx,
               double& dy, int32_t& code);
// An opening dimension's text read from a 2D drawing holds an absolute
// position: it becomes offsets along and across the dimension from the
// default position. Nothing for a dimension without text.
void FKTEXTREL(const int32_t& obj);
// Text position of a dimension segment (x1, y1)-(x2, y2): its middle, or
// its start (side 1) or end (side 3), moved by height times factor along
// the normal and by the offsets along and across. A text the readable-text
// rule turns takes alignment 7, 4, 1 for 1, 2, 3.
void BEMTEXTPLATZ(const double& x1, const double& y1, const double& x2, const double& y2, const double& height,
                  const double& factor, const double& along, const double& across, const int32_t& side,
                  int32_t& alignment, double& ox, double& oy);
// Start and end of an angle dimension's extension line along the leg
// (x1, y1)-(x2, y2) for the arc radius, as distances from the leg's start:
// from the gap to the radius plus the overhang, ended at the leg's end when
// the limit word is set. Mode 2 gives the leg unchanged (0 to its length).
void WKSCHENKEL(const double& x1, const double& y1, const double& x2, const double& y2, const double& radius,
                double& start, double& end, int32_t& mode);
// Text point of an angle dimension: the point plus along times the first
// and across times the second column of the placement matrix; code 2; the
// text box (xmin, ymin, xmax, ymax) of n characters with the block's text
// height, width factor and slant.
void WKTEXTPKT(const double& x, const double& y, const double& along, const double& across, double& ox, double& oy,
               const int32_t& n, double box[4], int32_t& code);
// The angle text with the work block's angle parameters (see AngleText).
// Count: characters; length: the array's entries used, with the ending 0
// (out holds at least 64 entries).
void WKTEXT(const double& angle, char16_t* out, int32_t& count, int32_t& length);
// Reads an angle-dimension parameter block into the work block: count 13
// to 15 (older layouts widened), font number mapped back; error 1 for a
// failed read or another count, the block unchanged then.
void LESWKPAR(const int32_t& file, int32_t& error);
// Widens the work block's angle parameters of layout 13 or 14 to 15.
void WKPARNEU(const int32_t& count);
// The same on words 1 to 15 of an array of 16 (word 0 unused) holding
// `count` words of an older layout; other counts leave them as they are.
void WidenAngleParams(int32_t* words, int32_t count);

// Texture direction of a surface material brought into the plane of a face
// (projected along the face's normal); nothing for a material without a set
// direction or a degenerate face.
void FLMATFLAECHE(const int32_t& material, const int32_t& face);
// The same for every face of a face list, each with its own material.
void FLMATPKT(const int32_t& faces);
