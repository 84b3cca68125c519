#pragma once

#include <cstdint>

// The kernel's generic figure interface: reads, creates and changes any 2D
// figure (line 1, point 2, arcs 3 to 5, four-point arc 10; texts 11 are read
// only) by its subtype, without knowing the classes. Every argument by
// reference; a subtype that is not a figure gives a message box and a
// debug-log line and changes nothing.

// Subtype, pen, line type, flag (always 1), point numbers and their count.
void GETFIG(int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t& flag, int32_t* points, const int32_t& ignored,
            const int32_t& obj, int32_t& count);
// A new figure of the subtype on the given points (no point references
// taken); the object number, also through the last argument (0 on failure).
int32_t PUTFIG(const int32_t& subtype, const int32_t& pen, const int32_t& lineType, const int32_t* points,
               const int32_t& ignored, int32_t& obj);
// Replaces the figure's point numbers and rewrites it.
void PKTFIG(const int32_t& obj, const int32_t* points);
// The figure's reference and activity counts.
void FGVER2(const int32_t& obj, int32_t& refs, int32_t& active);
int32_t IFGVER(const int32_t& obj);
