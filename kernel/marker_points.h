#pragma once

#include <cstdint>

// The kernel's marker points: up to ten temporary points that input commands
// show on the screen (the start of a polygon, an arc's centre). Each slot
// holds one reference to an ordinary point of the point store; the count is
// the highest slot handed out and not given back from the top. Every
// argument by reference.

inline constexpr int32_t kMarkerPointLimit = 10;

// Takes the lowest empty slot among 1..count, or count + 1; draws the marker
// and stores a new point at the view coordinates there. The slot is 0 when
// all ten slots are in use (nothing is drawn or stored then).
void MARKPKTSETZ(const double& x, const double& y, const double& z, int32_t& slot);
// Erases the marker of a slot above 0, releases its point, empties the slot
// (lowering the count when it was the highest) and sets the caller's slot to
// 0; returns the count. A slot of 0 or below changes nothing.
int32_t MARKPKTLOES(int32_t& slot);
// The point number of a slot; 0 for an empty or unknown slot.
void GETMARKPKT(const int32_t& slot, int32_t& point);
// For a slot above 0: the old point loses its reference, the new one gains one.
void PUTMARKPKT(const int32_t& slot, const int32_t& point);

// Draws the marker of slot n once more (exclusive-or: a marker drawn twice
// is gone), or that of every filled slot when n is above the count (999).
// A full redraw calls it with kEveryMarkerSlot to bring the markers back.
void ZEIGMARKPKT(const int32_t& n);
// The slot number that stands for every filled slot (ZEIGMARKPKT, ZEIGMARKLIS).
inline constexpr int32_t kEveryMarkerSlot = 999;

// Draws one entry in the style of a marker-list slot: slot 1 a point marker,
// slots 2 to 6 and 9, 10 the element; highlighted for a nonzero flag, normal
// for 0. Other slots draw nothing. Returns the slot.
int32_t ZEIGMARKELEM(const int32_t& n, const int32_t& slot, const int32_t& flag);
