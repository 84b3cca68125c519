#pragma once

#include <cstdint>

// The view state a stored 2D drawing remembers, so that the drawing can be
// made again from the view it was made from: taken out of the current view
// and given back to it. Every argument by reference.

// The ten boxes of the window set (40 doubles) and the window number.
void ZOOMLISHOL(double* boxes, int32_t& state);
// Sets them and hands them to the active view.
void ZOOMLISSETZ(const double* boxes, const int32_t& state);
// The active projection takes the stored one (with the eye point and the
// plane of a central projection).
void ZNGFENSTSICH();
// The current view: projection kind, both matrices, the stored eye point
// (window, 3 doubles), the depth limits, the stored plane (fourth window
// value) and the 2D generation code (3 for the floor plan).
void ANSDATENHOL(int32_t& projection, double* worldToView, double* viewToWorld, double* window, double& depthMin,
                 double& depthMax, double& fourth, int32_t& code);
// Restores such a view state and derives the view kind from the generation
// code (1 or 2 a section, 3 the floor plan, else a perspective for the
// central projection and an elevation otherwise); a view code of 0 to 4
// sets that standard view, 5 the floor plan, 6 and above a section and makes
// the named section of that number current; below 0
// the derived kind stays.
void ANSDATENSETZ(const int32_t& projection, const double* worldToView, const double* viewToWorld,
                  const double* window, const double& depthMin, const double& depthMax, const double& fourth,
                  const int32_t& code, const int32_t& viewCode);
