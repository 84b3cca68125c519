#pragma once

#include <cstdint>

// What the kernel, the views and the height input ask of the current
// storey of the current storey table (g_CurStoreyTable). The kernel's
// routines take every argument by reference and answer through them.

// The current storey's 3D band below and above its section height; a
// reach of 1e-6 or less is reported as 0.
void GESCHSCHNITT(double& below, double& above);
// The current storey's 2D range and section height; zeros without one.
void GESCH2DBEREICH(double& from, double& to, double& section);
// GESCHAKTUELL: the current storey index; bottom and top of the band only
// when one is current. The kernel's GESCHAKTUELL asks it through its
// current-storey hook (SetCurrentStorey).
void CurrentStoreyBand(int32_t& current, double& bottom, double& top);
// Number and heights of the storey at an offset from the current one;
// zeros for "Alles", for indices beyond the table and without a current storey.
void GESCHDATEN(const int32_t& offset, int32_t& number, double& floorLevel, double& floorBuildUp,
                double& wallHeight, double& slabThickness);

// Applies the current storey as the floor plan: 0 without a current storey
// (nothing happens); else the kernel stores its current view, the section
// range becomes the current storey's and the kernel switches to the floor
// plan; 1.
int32_t ApplyCurrentStorey();
// The section range of storey index (0: none) without a change of view or
// of the current storey.
void SetSectionRangeFrom(int32_t index);
// 1 when a storey-relative z applies: a storey is current, parameter 5307
// is 2 (relative) and the view is the top view or the floor plan. Then z
// (when given) is the storey's section height with useSection, else its
// floor level plus its floor build-up while 5308 is 2.
int32_t GetStoreyZ(int32_t useSection, double* z);
