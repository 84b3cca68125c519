#pragma once

#include <cstdint>

// Outline routines of areas (class 5). Every argument by reference.

// Newell normal of the area's outline points (projected with flag 1),
// widening the global bounding box; error 1 for a degenerate outline.
void FLNORMALF(const int32_t& area, const int32_t& project, double& nx, double& ny, double& nz, int32_t& error);
// Mode 0 reverses the outline's order, mode 1 also each line's and
// four-point arc's direction, mode 2 rotates it so that it starts at an arc
// run's first arc; the area is always written back.
void REVFLA(const int32_t& area, const int32_t& mode);
