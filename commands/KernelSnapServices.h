#pragma once

#include <cstdint>

class VisFilter;
class VSnapInfo;

// The snap and selection services for kernel routines: a kernel routine
// names a selection filter by its kind number and gets plain numbers back.
// Every argument by address, as the kernel passes them.

// The process-wide kernel filter kind (0 none).
void SetKernelSnapFilter(const int32_t& kind);
void ClearKernelSnapFilter();
int32_t KernelSnapFilter();
// The filter of a kind on the heap with no owner, or null for a kind
// without one; extra is the keep mode of the colour and line-type filter.
VisFilter* CreateKernelFilter(int32_t kind, const int32_t* extra);

// The element at (x, y) through the kernel filter kind; element -1 and the
// input point with z 0 when nothing is found.
void KernelSnapAt(const double& x, const double& y, double& outX, double& outY, double& outZ, int32_t& element);
// The element at (x, y) through the filter kind, set for this snap only;
// -1 when nothing is found.
int32_t KernelSnapElementOfKind(int32_t kind, double x, double y);
// A point of the given object only (its figures included) at (x, y),
// through the kernel filter kind: its coordinates and point number; point
// -1 when none is near.
void KernelSnapObjectPoint(const int32_t& object, const double& x, const double& y, double& outX, double& outY,
                           double& outZ, int32_t& point);
// The same, texts only; the figure is the picked 2D figure or the part number.
void KernelSnapText(const double& x, const double& y, double& outX, double& outY, double& outZ,
                    int32_t& element, int32_t& figure);
// The objects of the window (turned by the coordinate angle, parameter
// 5005) through the kernel filter kind for the mode; the caller owns the list.
void KernelSelectWindow(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& mode,
                        int32_t& list);
// A command's pick through a filter kind, inside blocks and on locked layers
// and without the current-layer restriction; -1 when nothing is found.
int32_t SnapElementOfKind(double x, double y, int32_t kind);
// The text frames (at most three, four corners each) of one part of a
// dimension, relative to (x0, y0): frame i fills reals 8i to 8i + 7.
void KernelDimTextBoxes(const double& x0, const double& y0, const int32_t& element, const int32_t& part,
                        double* corners, const int32_t& capacity, int32_t& count);
// The text frames of one part of a dimension as new polylines of four lines
// each; each polyline's number is pushed onto the list.
void KernelDimTextOutlines(const int32_t& element, const int32_t& part, int32_t& list);
// The copy of the last kernel snap result.
const VSnapInfo& KernelSnapResult();

// In a view other than the top view and the floor plan: the body whose face
// lies front-most at (x, y) when the filter kind admits it; -1 otherwise.
int32_t PickBodyInView(int32_t kind, double x, double y);

// Installs the pick and window runs the kernel's selection routines use,
// and the 3D pick.
void InstallKernelSelectionRuns();
