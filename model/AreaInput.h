#pragma once

#include <cstdint>

// The kernel back-ends of the area commands: the entered outline closed,
// a room area made from it with its labels, attribute and hatch records,
// deductions added to a room, the labels placed, the height of an outline
// taken over. Every argument by reference; model changes are undo steps.

// Closes an entered outline (newest figure first or in chain order) into a
// chain in order: joins it when its ends meet, else appends a closing line.
// 0 for an empty list or a single line or point (the list is left as it is).
int32_t CloseAreaOutline(int32_t& outline);
// Closes the entered outline, or deletes its figures and empties the list.
void FLCHPOLYZU(int32_t& outline);
// The hatch record of a new room at the first point of the figure.
void SCRPARNEU(const int32_t& figure, int32_t& hatch);
// A room record for the outline (no deductions yet); label point returned.
void FBVOLLNEU(int32_t& record, int32_t& second, const int32_t& outline, double& x, double& y, double& z);
// A deduction record for the outline, owned by the room; every figure of the
// outline takes colour 1 and line type 1 (an empty list still gets its record).
void FBLEERNEU(int32_t& record, const int32_t& outline, const int32_t& room);
// A room area from the closed outline (arcs broken into chords): its object
// or 0 (the figures deleted); the label point.
void FLCHERZEUG(int32_t& outline, int32_t& obj, double& x, double& y, double& z);
// A deduction from the closed outline added to the room; the list becomes 0.
void FLCHABZUG(const int32_t& room, int32_t& outline);
// Moves the room's labels by the picked point less the reference point and
// stores the room's 2D-view assignment; FLCHTEXTFEST keeps them in place.
void FLCHTEXTSETZ(const int32_t& room, const double& rx, const double& ry, const double& rz, const double& px,
                  const double& py);
void FLCHTEXTFEST(const int32_t& room);
// The height of an element's outline into the parameter; error 153 when the
// outline does not lie in the plane of the current view.
void FLCHHOEHE(const int32_t& obj, const int32_t& parameter, int32_t& error);
// Every room of the list gets a new hatch record from the hatch parameters
// (colour 483, type 504, angle 505, scale 506) at its old hatch origin: in
// the view's plane with the current angle, otherwise along its old axes
// with the new spacing. One undo step; the list is consumed.
void FLCHSCHR(int32_t& list);
// Moves the room's labels by the picked point (x, y) less the reference
// point (rx, ry, rz): only the given label while parameter 486 is 1, else
// the whole label block; one undo step. Nothing for a label that is not the
// room's.
void FLCHTVER(const int32_t& room, const int32_t& label, const double& rx, const double& ry, const double& rz,
              const double& x, const double& y);
