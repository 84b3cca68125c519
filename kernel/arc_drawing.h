#pragma once

#include <cstdint>

// The kernel's direct drawing of arcs as polylines and of point markers on
// the current graphic output. The graphic services sit above the kernel, so
// their owner installs them here (SetKernelDrawHooks); an unset hook draws
// nothing, and without a pixel length the chord tolerance is 1 world unit.
struct KernelDrawHooks {
  double (*pixels10)() = nullptr;  // world length of 10 pixels (GRPIXEL)
  void (*begin)() = nullptr;       // GRBEGINPRIM
  void (*end)() = nullptr;         // GRENDPRIM
  // A plan line in export coordinates (EXPLINIE) and a plain output line (GRLINIE).
  void (*exportLine)(double x1, double y1, double x2, double y2) = nullptr;
  void (*line)(double x1, double y1, double x2, double y2) = nullptr;
  void (*marker)(double x, double y, int32_t kind) = nullptr;  // GRMARKE
  // Colour and line type of the following plain output lines (GRFARBE).
  void (*pen)(int32_t colour, int32_t lineType) = nullptr;
  // An arc of kind 3 (counter-clockwise) or 4 about (cx, cy) from s to e in
  // the colour (GRBOGEN).
  void (*arc)(int32_t kind, double cx, double cy, double sx, double sy, double ex, double ey,
              int32_t colour) = nullptr;
  // A closed polygon filled in the colour (GRFARBE, GRFUELLFARBE, GRFUELLXY).
  void (*fill)(int32_t n, const double* xs, const double* ys, int32_t colour) = nullptr;
};
void SetKernelDrawHooks(const KernelDrawHooks& hooks);

// A plain output line and its pen through the hooks.
void KernelLine(double x1, double y1, double x2, double y2);
void KernelPen(int32_t colour, int32_t lineType);
void KernelArc(int32_t kind, double cx, double cy, double sx, double sy, double ex, double ey, int32_t colour);
void KernelFill(int32_t n, const double* xs, const double* ys, int32_t colour);

// Kernel-callable (every argument by reference).
// The arc from s counter-clockwise to e about m as segments within a tenth
// of the 10-pixel length of the arc, at most 2000; equal ends draw the circle.
void ZEIGBOGEN(const double* m, const double* s, const double* e);
// The same in fixed steps of 5 degrees on plain output lines.
void ZEIGBOGEN5(const double* m, const double* s, const double* e);
// A marker of the kind at the projected view point, unless drawing is suppressed.
void MARKPKT(const double& x, const double& y, const double& z, const int32_t& kind);

// The corner count of ZEIGBOGEN's polyline for a sweep, radius and chord
// tolerance (the segments are this count plus one).
int32_t ArcSteps(double sweep, double radius, double tolerance, double& step);
