#pragma once

#include <cstdint>

// The kernel's light-source routines behind the light commands of the render
// menu: a spot, point or area light from picked points and the current light
// parameters, new parameters for existing lights, and lights switched on and
// off. Each new light is drawn, appended to the drawing and recorded for
// undo. Every argument by reference.
//
// Parameters read: 5007 the layer, 5494 the kind (1 spot, 2 point, 3 area),
// 5495 to 5498 intensity, red, green, blue, 5499 and 5509 the spot's opening
// angle and radius, 5500 and 5510 the point light's, 5735 and 5736 the area
// light's length and width, 5501 the height of the position, 5502 the
// inclination of the axis above the horizontal (-90 degrees: straight
// down), 5513 and 5514 whether a change takes the new colours and shape,
// 5128 switch on (1) or off (2).

// A spot or point light from its position and a point in its direction.
// With the two points equal the direction point is still missing (done 0),
// unless the axis is upright (inclination +-90 degrees), when one point
// makes the light. done 1 ends the input cycle (also when no record could
// be stored).
void LQUSPEING(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& done);
// An area light centred at the first point, its length along the direction
// to the second point and tilted by the inclination.
void LQUFLEING(const double& x1, const double& y1, const double& x2, const double& y2);
// Every light of the list replaced by one with the current colours and
// shape (undo 1900); message 6 for an empty list. The list is consumed.
void LQUNEU(int32_t& list);
// The area-light part of LQUNEU for one object; 0 when it is no area light.
void LQUFLNEU(const int32_t& obj, int32_t& made);
// The listed lights that are off (5128 = 1) or on switched over, redrawn
// and recorded for undo (9010) when there was one. The list is consumed.
void LQUEINAUS(int32_t& list);
// The undo and redo of a switch: every light of the list turned over.
void LQUEINAUSUNDO(const int32_t& list);

// The picked light position adjusted for the kernel's projection mode; no
// mode is built, so the point stays as it is (and is kept as the last one).
void LQUPKTPROJ(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz);

// Whether a light-source input is running (from its start to its end, also
// while another command interrupts it): only then does the light input
// offer its construction points and lines to the intersection and midpoint
// snaps.
void SetLightInputRunning(int32_t running);
int32_t LightInputRunning();
