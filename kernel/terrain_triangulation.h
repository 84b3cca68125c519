#pragma once

#include <cstddef>
#include <cstdint>

// Plan triangulation of terrain points for the kernel (the work itself is
// geom/TerrainTriangulation). Kernel-callable: arguments by reference,
// failures as error numbers (message 10000 + number).

// The kernel's scratch block for the triangulation and its size.
inline constexpr size_t kTerrainScratchBytes = 480000;
void* TerrainScratch();

// Prepares the work area in the block (size in bytes).
void TRIANGINIT(void* block, const int32_t& size);

// Triangulates the plan positions of the n point numbers: one mesh face per
// triangle (NETZDREIECK) pushed onto `triangles`, the newest first; the
// final front's point numbers pushed onto `outline`. error: 0, 102 (fewer
// than 3 points) or 101 (all points on one line). While it works every point
// carries a screen mark, which a successful run takes away again.
void TRIANGNETZ(const int32_t& n, const int32_t* points, int32_t& triangles, int32_t& outline, int32_t& error);
