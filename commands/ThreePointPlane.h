#pragma once

#include <cstdint>

// The kernel back-ends of a view or section plane given by three points of
// the model. Each pick snaps to an existing point element and keeps a new
// point on the input's picked point list (the auxiliary point list, newest
// at its head); the third step makes the plane's two auxiliary lines, as the
// line input does, so that the finishing routines (ANSIENDE, SCHNENDE) take
// them: L1 horizontal, L2 rising in the plane, from their common corner.
// Parameters written: 5446 the plane angle, 5035 its base height. Every
// argument by reference; error words start at 1.

// One plane point: error 0 when a point element was found (else message 25).
void ANSI3PPKT(const double& x, const double& y, int32_t& error);
// Takes back the newest plane point.
void ANSI3PZURUECK();
// The plane through the three points: error 0; 1 (message 1, nothing
// shown) with fewer than three points; 26 (message 26) when the three lie
// on one vertical, and then the third is taken back.
void ANSI3PEBENE(int32_t& error);
