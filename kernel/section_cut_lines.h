#pragma once

#include <cstdint>

// The line in which a cutting height passes through a face outline held in
// entries of six doubles (x, y, z first; usually the section buffer), and
// the clipping of the section buffer's top polygon at the current storey's
// height limits. Every argument by reference.

// The cut points of entries first..last with the plane z = h, projected
// and sorted along the cut line, drawn as the segments 1-2, 3-4, ... by
// mode: 1 on the screen, 2 as lines of the 2D drawing (Export2D's ZNGLINIE
// on layer value), 3 appended to the temporary line file of the hidden-line
// output (LINDATSCHR); other modes draw nothing.
void SCHNHOEHE(const double& h, const int32_t& colour, const int32_t& lineType, const double (*entries)[6],
               const int32_t& first, const int32_t& last, const int32_t& mode, const int32_t& value);
// The same cut points (x, y pairs) into points[0 .. 2 capacity - 1]; count 0
// when fewer than two were found.
void SCHNHOEHEPKT(const double& h, const double (*entries)[6], const int32_t& first, const int32_t& last,
                  double* points, const int32_t& capacity, int32_t& count);
// Clips the top polygon of n entries at the current storey's lower and
// upper height, the cut edges taking the section line colour and line type
// (integer parameters 302, 303); nothing without a current storey.
void ZCLIPPOLY(int32_t& n);
void ZCLIPPOLY2(int32_t& n, const int32_t& cutColour, const int32_t& cutLineType);
