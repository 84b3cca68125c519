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
// Aligns the texture direction of the area's surface material with the
// area's plane: the material's rotation angle taken in the plane seen along
// the area's normal. Nothing for an area without outline or material, or a
// degenerate outline.
void FLMATAUSR(const int32_t& area);
// Each area of the list gets a surface material of the current surface
// colour, transparency and reflection (parameters 104, 105, 106, 126, 710,
// as the surface colour dialog leaves them), unless they are the neutral
// ones (255, 255, 255, 0, 0): the areas then keep no material.
void FLATTSETZ(const int32_t& areas);
// While a macro runs in macro mode 1, FLATTSETZ with the macro's values.
void FLMATMAKRO(const int32_t& unused, const int32_t& areas);
