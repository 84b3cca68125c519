#pragma once

#include <cstdint>

// Small routines over the faces and figures of 3D elements. Every argument
// by reference.

// The plane of an outline as one vector: its unit normal n scaled by minus
// the plane's distance term n . P0 (P0 the first point of the first figure);
// (0, 0, 0) for an outline without a normal. Like FLNORMAL it widens the
// drawing extent and keeps the outline's reference point.
void FLEBENE(const int32_t& outline, double plane[3]);
// 1 when the point lies on the chord of a line or four-point arc (the sum of
// its distances to the two ends equals their distance within 1e-6); 0 for
// any other point or figure.
int32_t PKTAUFSTRECKE(const double& x, const double& y, const double& z, const int32_t& figure);
