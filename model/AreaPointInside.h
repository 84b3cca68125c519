#pragma once

#include <cstdint>

// 1 when the plan point (x, y), in view coordinates, lies inside the outline
// of the area element (object class 5) or on it (within 1e-6), else 0; 0
// for an object that is no area and for an outline without vertices. Every
// argument by reference.
int32_t FLCHPKTIN(const double& x, const double& y, const int32_t& area);
