#pragma once

#include <cstdint>

struct KernelView;

// The view state of a new drawing: the view store holds one record for each
// standard view (top, back, front, right, left, floor plan, in this order)
// with the drawing limits (parameters 5040, 5041) as its window, and the
// top view is current. The first argument is not read; result 0.
void ANSICHTRESET(const int32_t& unused, int32_t& result);

// The window set a new drawing gives every view: window 1 the drawing limits
// (parameters 5040, 5041), every later window empty, window number 1.
void NewDrawingWindows(KernelView& view);

// The world-to-view matrix of the rotations a about x, then b about y, then
// c about z, and its transpose, the view-to-world matrix.
void EULERMAT(double* worldToView, double* viewToWorld, const double& a, const double& b, const double& c);

// The matrices of a standard view (0 top, 1 left, 2 right, 3 back, 4 front,
// 8 floor plan); false for any other kind.
bool StandardViewMatrices(int32_t kind, double* worldToView, double* viewToWorld);
