#pragma once

#include <cstdint>

// The kernel's access to the shared points of the point store: points read
// and written in the coordinates of the current view, the point copies and
// replacements of one copy, move or mirror operation with their journal, and
// the point records of the 3D drawing file. Every argument by reference.

// Points in view coordinates (the store holds world coordinates).
void NEWPKT(const double& x, const double& y, const double& z, int32_t& n);
// A mapped z within the coordinate tolerance of 0 becomes exactly 0.
void GETPKT(const int32_t& n, double& x, double& y, double& z);
void PUTPKT(const int32_t& n, const double& x, const double& y, const double& z);
// GETPKT, then the projection onto the picture plane.
void GETPKTP(const int32_t& n, double& x, double& y, double& z);
// As NEWPKT and GETPKT, through the grid's own coordinate system when it is active.
void NEWPKTRAST(const double& x, const double& y, const double& z, int32_t& n);
void GETPKTRAST(const int32_t& n, double& x, double& y, double& z);
// Pushes onto the pairs (point, replacement) of a point swap (ERSPKTTAUSCH)
// the point with a new copy of it moved by dx, dy in view coordinates.
void PushMovedPointPair(int32_t& pairs, int32_t point, double dx, double dy);

// Manipulation state.
void MANPINIT();
int32_t KOPOBJLIS0(const int32_t& list);
// Copies under a matrix; orientation -1 is computed from the matrix (4 when
// it mirrors, else 0).
int32_t KOPOBJLISM(const int32_t& list, const double* matrix, const int32_t& orientation,
                   const int32_t& patternFlag);
// KOPOBJLISM's set-up before its walk and its clean-up after, for a caller
// that walks the objects itself.
void BeginMatrixCopy(const double* matrix, const int32_t& orientation, const int32_t& patternFlag);
void EndMatrixCopy();
// The point's copy for the current operation (made once; later requests
// take one more reference on it).
int32_t KOPPKTTRAF(const int32_t& n);
// The point's transformed replacement, made once and recorded in the journal.
void MANPPKTTRAF(const int32_t& n);
// Follows the point's replacement (references move with it).
void ERSPKT(int32_t& n);
void SETERSPKT(const int32_t& n, const int32_t& replacement);
// Installs a journal and returns the one that was current.
int32_t SETERSJOUR(const int32_t& journal);
int32_t GETSPIEGMOD();
// Whether the current manipulation mirrors: GETSPIEGMOD 1, 2 or 4.
bool MirroringManipulation();
int32_t GETMUSTMOD();
// Length scale of the current manipulation (1 for modes other than 3 and 4).
double MANPFAKTOR();
void LOESOBJLIS2(int32_t& list);
// 4 when the 3 x 3 part of the kernel matrix has a negative determinant, else 0.
int32_t MirrorModeOf(const double* matrix);

// Point records of the 3D drawing file (the file of the drawing-file
// context; its point counter numbers the points of one file). A point whose
// coordinates are not all finite numbers is not written (the reader refuses
// it): -1, and its file number is noted for the writer's message.
int32_t SICHPKT(const int32_t& n);
// The file number the last refused point would have had, 0 when none was
// refused since the last call of ForgetUnwritablePoint.
int32_t UnwritablePoint();
void ForgetUnwritablePoint();
// -1 on a read error or a damaged record (a number that never introduced a
// point, or one the point store cannot hold).
int32_t PKTLESEN(int32_t& n);
int32_t PKTLESENN(int32_t& n);
int32_t PKTLESEN0(int32_t& n);
void PKTSKIP(int32_t& error);
void DUMPPKT(const int32_t& n);
// One more reference on each of the n points, then the figure.
int32_t PUTFIGPKT(const int32_t& typeCode, const int32_t& pen, const int32_t& lineType, const int32_t* points,
                  const int32_t& n);
