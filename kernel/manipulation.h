#pragma once

#include <cstdint>

// The kernel side of the move, copy and mirror commands: the reference
// point kept as a marker point, the mirror axis as a temporary line, the
// transformation read from the parameter bar (rotation 5024, scales 5025 and
// 5026, mirroring 5027, layer offset 5060) and the undo steps around the
// copy and move routines. Every argument by reference.

// 3 x 3 matrices by columns: element (i, j) at i + 3j, for column vectors
// (x, y, 1). The helpers write only their own elements.
void MATMUL3(const double* a, const double* b, double* c);
void DREHMAT2D(const double& angle, double* m);
void SKALMAT2D(const double& sx, const double& sy, double* m);
// The plane transformation from P1 to P2: scale, mirror (0 none, 1 y
// negated, 2 x negated, 3 both, 4 about the line P1-P2), rotation, then the
// move to P2 (back to P1 for mode 4). Scales that are not positive become 1
// in the caller's variables too. identity 1 when nothing changes.
void TRAF2DMAT(const double& x1, const double& y1, const double& x2, const double& y2, const double& angle,
               double& scaleX, double& scaleY, const int32_t& mirror, double* matrix, int32_t& identity);

// The reference marker (slot number, 0 none).
int32_t ManipulationMarker();
void MANPREFSETZ(const double& x, const double& y);
// Leaves x and y unchanged when there is no marker.
void MANPREFHOLE(double& x, double& y);
void MANPREFLOES();
void MANPPARINIT();

void MANPVERAUSF(int32_t& list, const double& x, const double& y);
void MANPKOPAUSF(int32_t& list, const double& x, const double& y);
void MANPACHSE(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error);
void MANPACHSELOES();
void MANPSVERAUSF(int32_t& list);
void MANPSKOPAUSF(int32_t& list);
