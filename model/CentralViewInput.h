#pragma once

#include <cstdint>

// The kernel back-ends of a perspective given in the plan by an eye point
// and a target point, and of a walk step from one picked point to the next.
// While the user picks, the input keeps three temporary lines on its first
// auxiliary element list: R->E, L->R and E->L (E->L at the head), where L
// and R are the ends of the picture's width at the target for the opening
// angle of parameter 5960. Eye and target heights are parameters 5037 and
// 5038. Every argument by reference; error words start at 1.

// Second point of the perspective input: error 1 (nothing made) when eye
// and target coincide.
void PERSLINIEN(const double& ex, const double& ey, const double& tx, const double& ty, int32_t& error);
// Takes back the perspective input (its lines go).
void PERSLOES();
// Makes the pending perspective the current view: error 1 (nothing
// changed) without the three lines of PERSLINIEN.
void PERSENDE(int32_t& error);
// A walk step: the perspective from (x1, y1) towards (x2, y2) at the eye height.
void GEHANS(const double& x1, const double& y1, const double& eyeZ, const double& x2, const double& y2,
            int32_t& error);
