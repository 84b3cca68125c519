#pragma once

#include <cstdint>

// The back-ends of the polygon and figure input commands: figures of each
// form added to the command's figure list (newest first), the newest taken
// back, the list cleared or turned into a polygon element, and points given
// in the picture plane. Picked coordinates are taken back from the picture
// plane at the height of the real parameter CBEFEHL.EINGZPAR. Every
// argument by reference; error 1 at entry, 0 when a figure was added.

void EINGLOESCH();
void EINGPUNKT(int32_t& figures, const int32_t& point);
// Check 1 refuses a picked point equal to the current one.
void EINGLINIE(const int32_t& check, int32_t& figures, int32_t& current, const double& x, const double& y,
               int32_t& error);
// Kind 3 or 4: around the second point to the picked one (a full circle
// when it equals the current point); kind 0: through the picked point to
// the second one.
void EINGBOGEN(int32_t& figures, const int32_t& kind, int32_t& current, const int32_t& second, const double& x,
               const double& y, int32_t& error);
// Four lines from the current point to the picked corner, along the axes of
// the coordinate system (angle: real parameter 5, in degrees).
void EINGRECHTECK(int32_t& figures, const int32_t& current, const double& x, const double& y, int32_t& error);
void EINGKREIS(int32_t& figures, const double& x, const double& y, const double& radius, int32_t& error);
void EINGPOLY(int32_t& figures);
void PKTANSICHT(const int32_t& point, double& x, double& y);
void EINGLETZTLOES(int32_t& figures, int32_t& current);
void EINGHOEHE(const int32_t& parameter);
// The view code of integer parameter n: the current view's (top view as 5,
// free views as 0) when it is 2, else 0.
int32_t ANSZUORD(const int32_t& n);
// The 2D view of a new text: ANSZUORD of the texts' switch (5186).
int32_t ANSZUORD2D();
