#pragma once

#include <cstdint>

// The perspective views: a view from an eye towards a target, its clip box
// from the opening angle (parameter 5960), and the set-ups of a perspective
// by eye and target, by turning the eye around a centre (parameters 5715 to
// 5720) and by one step of a timed turn. A perspective keeps the target's
// view x and y and the eye distance as its eye in force, the picture plane
// at depth 0. Every argument by reference.

// View kind 5 looking from the eye towards the target, the target moved to
// the centre of window 1 at depth 0.
void ANSAUGZIEL(const double& ex, const double& ey, const double& ez, const double& tx, const double& ty,
                const double& tz);
// The clip box (window 2) of the perspective from the opening angle; it is
// made current when it is smaller than window 1, else it stays empty.
void PERSPFENST();
// The whole perspective set-up: the current view is stored, the view looks
// from the eye at the target at the distance, is made current and shown.
void PERSAUFBAU(const double* eye, const double* target, const double& distance);
// Turns the eye of parameters 5718 to 5720 around the centre of 5715 to
// 5717 by a fraction of a full turn (counter-clockwise in the plan) and sets
// the perspective up, looking at the centre; error 0.
void DREHANS(const double& fraction, int32_t& error);
// One step of a timed turn with the given heights: only the view matrices,
// the projection and the visible window change.
void DREHSCHRITT(const double& fraction, const double& eyeZ, const double& centreZ);
// The first perspective of a drawing: from in front of the drawing's
// extent (before its front edge by its size, raised by half of it) towards
// the extent's middle, with the picture plane 0.1 in front of the eye.
void FirstPerspective();
