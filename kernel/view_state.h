#pragma once

#include <cstdint>

// The kernel's current view as one state that the object-oriented side takes
// out and puts back (named views, sections), and the depth clipping of view
// lines. The depth clip mode TIEFAKT is 0 none, 1 section slab, 2 section
// plane (both limits equal), 3 floor plan. Every argument by reference.

// Copies the current view out: kind, the projection in force, the slot of
// the view in the view store, TIEFAKT, both matrices (16 doubles each),
// the eye point (3 doubles), the depth limits and the reference height.
void GETANSZUST(int32_t& kind, int32_t& projection, int32_t& slot, int32_t& depthMode, double* worldToView,
                double* viewToWorld, double* eye, double& depthMin, double& depthMax, double& refHeight);
// Sets the current view; the projection, the eye point and the reference
// height also go into the values in force. Neither stores nor redraws.
void SETANSZUST(const int32_t& kind, const int32_t& projection, const int32_t& slot, const int32_t& depthMode,
                const double* worldToView, const double* viewToWorld, const double* eye, const double& depthMin,
                const double& depthMax, const double& refHeight);

// TIEFAKT from the view kind and the depth limits; in a section whose lower
// limit is open (-1e10 or less) the lower limit becomes the upper one.
void SETTIEF();
// TIEFAKT 0, and the real-time view's filled areas are made again.
void RESTIEF();
int32_t GETTIEFAKT();

// Clips the segment (view coordinates) in place to zlo <= z <= zhi. State 0
// inside, 1 clipped, -1 rejected (or clipped to one point), -2 rejected
// lying at or above zhi. Draw the segment when state >= 0.
void CLIPLIN3D(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, const double& zlo,
               const double& zhi, int32_t& state);
