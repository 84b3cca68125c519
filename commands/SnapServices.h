#pragma once

#include <cstdint>

#include "geom/Box.h"
#include "geom/Punkt3D.h"

class VisFilter;
class Visitor3D;
class VisitorSnap;

// One call each for what lies under a picked point: the nearest snap point,
// the picked element, the centre or midpoint of a picked figure, the
// intersection of two figures. Every service builds its visitor and filter
// for the call only, runs it over the model and the kernel's temporary
// lists, and hands back what it found; nothing is reported, and a result that
// nothing was found for keeps its preset value (-1, or 0 where noted).

// The visible world window of the active view's drawing output (the
// kernel's window without one).
Box ActiveWindowBox();

// Hooks of kernel modules; each does nothing until its module installs it
// (visitExtras: the kernel's own walk when unset), except the points and
// the lines, which offer the drawing grid's nearest crossing and line.
struct SnapKernelHooks {
  // Replaces the visit of the kernel's temporary lists (VISHILFSGEO) when set.
  void (*visitExtras)(Visitor3D& visitor) = nullptr;
  // A point and a line of the kernel near the search point (the grid, for
  // the snap commands); 1 when it reports one.
  int32_t (*onePoint)(double x, double y, Punkt3D& point) = nullptr;
  int32_t (*twoPoints)(double x, double y, Punkt3D& a, Punkt3D& b) = nullptr;
  // The construction point and line of a running light-source input (its
  // grid crossing and grid line), for the intersection and midpoint snaps;
  // 0 while no light-source input runs.
  int32_t (*inputPoint)(double x, double y, Punkt3D& point) = nullptr;
  int32_t (*inputLine)(double x, double y, Punkt3D& a, Punkt3D& b) = nullptr;
  // The dimension-chain input's hit handler (MKSCHNTREFFER): one model
  // segment cut by the chain's section line, by its two point numbers.
  void (*dimChainHit)(int32_t first, int32_t second) = nullptr;
};
SnapKernelHooks& GetSnapKernelHooks();

// ---- the snap and pick runs of the kernel glue

// Attaches filter (may be null) and visitor to each other, reads the
// display options, snaps at the point within the window with GETFENST10,
// resets the path and visits the model and the kernel's further objects.
void RunVisitorFiltered(VisitorSnap& visitor, VisFilter* filter, const Punkt3D& point, const Box& window);
// Resets the path and visits the model and the kernel's further objects.
void RunVisitor(VisitorSnap& visitor);
// A plain pick over the objects of one list; 1 with the last 2D figure of
// the path and the snapped point, else 0 and the outputs untouched.
int32_t PickFigure(int32_t list, const Punkt3D& point, double tolerance, int32_t& figure, Punkt3D& out);
int32_t PickFigureAt(int32_t list, const Punkt3D& point, int32_t& figure, double& x, double& y);
// The nearest stored point; with the flag the kernel may offer one more.
int32_t SnapPointAt(const Punkt3D& point, Punkt3D& out, int32_t withKernel);
int32_t SnapPointAtXY(const Punkt3D& point, double& x, double& y, int32_t withKernel);
int32_t SnapIntersectionAtXY(const Punkt3D& point, double& x, double& y, int32_t flag);
int32_t SnapBisectorAtXY(const Punkt3D& point, double& x, double& y, int32_t flag);
// In a section or plan view, a result without the wanted detail is looked
// for again on the outermost element alone, at the snapped point with
// unlimited heights; returns that element (or the path's first entry).
int32_t RevisitSnappedElement(VisitorSnap& visitor);
// The kernel's point(s) near the visitor's search point offered as drawn geometry.
void CmdTwoPointsFromKernel(VisitorSnap& visitor);
void CmdOnePointFromKernel(VisitorSnap& visitor);
// The running light-source input's construction line or point near the
// visitor's search point offered as drawn geometry (a point as a line of
// zero length); nothing while no light-source input runs.
void SnapKernelInputLine(VisitorSnap& visitor);
void SnapKernelInputPoint(VisitorSnap& visitor);

// ---- the two core routines that commands also call directly

// The intersection of the figure nearest to s with another figure, else the
// nearest stored point; 1 and r on success, else 0 with r untouched.
int32_t SnapIntersection(const Punkt3D* s, Punkt3D* r, int32_t flag);
// The midpoint of the nearest line, four-point arc or arc (halfway along
// the arc); 0 for full circles and when nothing is near.
int32_t SnapMidpoint(const Punkt3D* s, Punkt3D* r, int32_t flag);

// ---- kernel-callable services (every argument by reference)

void KernelSnapTypedPoint(const int32_t& kind, const double& x, const double& y, double& ox, double& oy, double& oz,
                          int32_t& point);
void KernelSnapDimPoint(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& point);
void KernelSnapDimFigure(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& object3D,
                         int32_t& figure2D);
void KernelMacroSnap(const double& x, const double& y, double& ox, double& oy, int32_t& object3D,
                     int32_t& figure2D);
// The trim, corner and wall-end picks: the point, then the picked figure,
// its element and group from the path (-1 where none).
void PickTrimFigure(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                    int32_t& element3D, int32_t& group);
void PickTrimBoundary(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                      int32_t& element3D, int32_t& group);
void PickWallEnd(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& figure2D,
                 int32_t& element3D, int32_t& group);
void KernelPickAngleFigure(const double& x, const double& y, const int32_t& mode, double& ox, double& oy,
                           int32_t& element, int32_t& object3D);
void KernelPickLineOrArc(const double& x, const double& y, double& ox, double& oy, int32_t& element,
                         int32_t& object3D);
void KernelPickArcCentre(const double& x, const double& y, double& ox, double& oy, double& oz, int32_t& element);
void KernelSnapIntersection(const double& x, const double& y, double& ox, double& oy, int32_t& flag);
void KernelSnapMidpoint(const double& x, const double& y, double& ox, double& oy, int32_t& flag);
void KernelFindListPoint(const int32_t& list, const double& x, const double& y, const double& z, double& ox,
                         double& oy, double& oz, int32_t& point);
void KernelPickElementEdge(const int32_t& element, const double& x, const double& y, double& ox, double& oy,
                           double& oz, int32_t& figure2D);
// Cuts the drawing along the line (x1, y1)-(x2, y2) and hands every cut
// segment to the dimension-chain input.
void KernelDimLineCuts(const double& x1, const double& y1, const double& x2, const double& y2);
void KernelSnapElementPoint(const int32_t& element, const double& x, const double& y, double& ox, double& oy,
                            double& oz, int32_t& point);
