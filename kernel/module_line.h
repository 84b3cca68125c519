#pragma once

#include <cstdint>

#include "kernel/pyramid_clip.h"
#include "kernel/view_state.h"

// The line (object class 1, type code 1): its element operations for the
// dispatchers, the reader of its drawing-file record, and the point and
// display-mode routines the 2D figures share. Every argument by reference.

int32_t KOPLIN(int32_t& obj, int32_t& record, int32_t& typeCode);
void TRAFLIN(int32_t& record);
void ERSLIN(int32_t& obj, int32_t& record);
int32_t TESTERSLIN(int32_t& record);
int32_t GETATTLIN(int32_t& record, int32_t& code);
void PUTATTLIN(int32_t& record, int32_t& code, int32_t& value);
void REVLIN(int32_t& record);
// Reads the record that follows code 21; obj -1 on failure. A number not
// above the record counter is the line read before under it (one more use).
void LESLIN(int32_t& file, int32_t& obj);
// A figure's record (class 1, the type code) as a line's is read: a number
// not above the record counter names the figure read before under it (one
// more use); else pen, line type and count points (at most 4) follow, and
// make creates the figure, which the number then names. obj -1 on failure;
// points read before a failing one are let go.
void ReadFigureRecord(int32_t file, int32_t typeCode, int32_t count,
                      void (*make)(int32_t& obj, int32_t pen, int32_t lineType, const int32_t* points), int32_t& obj);
// One line type, mapped from file version 1500 on; error 0, or -1.
void LESLTYP(int32_t& file, int32_t& lineType, int32_t& error);
// The point through the element placement while it is active, else in view
// coordinates.
void GETPKTM(const int32_t& point, double& x, double& y, double& z);
// The same for world coordinates given as they are.
void GETKOORDM(const double& wx, const double& wy, const double& wz, double& x, double& y, double& z);
// The element placement (a kernel matrix) and its depth count.
void SetElementPlacement(const double* matrix, const int32_t& depth);
// The placement in force (the identity when none) and its depth count.
void GetElementPlacement(double matrix[16], int32_t& depth);
// A new point: while the element placement is active the coordinates go
// through its matrix and are stored as world coordinates (PKTNEU), else
// they are view coordinates (NEWPKT).
void NEWPKTM(const double& x, const double& y, const double& z, int32_t& point);
// Clipping of the segments drawn: against the drawing window (flag 1) or,
// with a depth-clip mode above 0, against the view's depth limits.
struct KernelLineClip {
  int32_t windowClip;
  int32_t depthClip;
};
extern KernelLineClip CLINE;

// End points of a segment for drawing: read (GETPKTM), clipped, projected.
void LINPKTP(const int32_t& p1, const int32_t& p2, double& x1, double& y1, double& z1, double& x2, double& y2,
             double& z2, int32_t& visible);
// As LINPKTP, clipped to the current storey's height range first.
void LINPKTGESCH(const int32_t& p1, const int32_t& p2, double& x1, double& y1, double& z1, double& x2, double& y2,
                 double& z2, int32_t& visible);
// Clipping of given coordinates without projection.
void LINKOORDCLIP(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, double& ox1, double& oy1, double& oz1, double& ox2, double& oy2, double& oz2,
                  int32_t& visible);
// The current storey (0 none) and its height range (GESCHAKTUELL); the
// storey tables sit above the kernel and install it.
using CurrentStoreyFn = void (*)(int32_t& storey, double& lower, double& upper);
void SetCurrentStorey(CurrentStoreyFn fn);
void GESCHAKTUELL(int32_t& storey, double& lower, double& upper);

// The pen and line type of the section lines (integer parameters 79, 80)
// in place of a figure's own when cut is set.
void SectionPenIfCut(int32_t cut, int32_t& pen, int32_t& lineType);

// The line in the current 2D drawing: pen and line type of the section
// lines (integer parameters 79, 80) when the section-style flag is set;
// nothing for pen 0 or an invisible segment. In the floor plan a segment
// outside the visible window is skipped, and the points of a written one
// get their 2D point numbers as tags.
void EXPLIN(const int32_t& record, const int32_t& attributes, const int32_t& sectionStyle);

// The polyline work array of the hidden-line output: point numbers 1..400
// and per entry a pen and a line type (up to 401 entries).
inline constexpr int32_t kPolylineMax = 400;
struct KernelPolyline {
  int32_t points[kPolylineMax + 2];
  int16_t pens[kPolylineMax + 2];
  int16_t lineTypes[kPolylineMax + 2];
};
extern KernelPolyline CPOLYLIN;
// Appends a line (its start only when it differs from the last point);
// nothing once 399 entries are used.
void LINPOLY(const int32_t& record, int32_t& lastPoint, int32_t& count);
// The same for the figure from start to end: the end's entry gets the pen
// and line type resolved by layer, the entry after it pen 0, line type 1.
void AppendPolylineFigure(const int32_t& start, const int32_t& end, int32_t pen, int32_t lineType, int32_t& lastPoint,
                          int32_t& count);

// Display colour and line type of a display mode 0 to 7.
void FARBMODUS(const int32_t& mode, int32_t& colour, int32_t& lineType);
