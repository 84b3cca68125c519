#pragma once

#include <cstdint>

// One face of the hidden-line source file built contour by contour in the
// section buffer: its points put as top polygon, the outer contour prepared
// as the face of a solid and the holes as outlines after it. Every argument
// by reference.

// Empties the section buffer; first = the running number of the face's
// first point in the hidden-line file.
void FLHDLANF(int32_t& first);
// Point count (0 .. 9999) of the top polygon: entry 10000 - count takes the
// point and its pair, and the count goes up by one.
void FLHDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& colour,
              const int32_t& lineType);
// The top polygon of n points as outer contour: with depth limits of at most
// a slab (TIEFAKT <= 1), clipped at the storey and prepared as a face
// (turned when the subtype is 3). kept as FLVORB; last = the running number
// of the buffer's last entry when kept.
void FLHDLAUSS(const int32_t& subtype, const int32_t& n, int32_t& kept, int32_t& last, double& nx, double& ny,
               double& nz);
// The top polygon of n points as a hole of an outer contour that was kept;
// last = DBUFANZ.
void FLHDLLOCH(const int32_t& n, const int32_t& outerKept, int32_t& last);
