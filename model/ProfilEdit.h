#pragma once

#include <cstdint>
#include <vector>

// The back-ends of the profile commands that rebuild or dissolve the
// selected profiles. Every argument by reference.

// The selection (marker slot 4) rebuilt with the current profile type's
// section: an error of its file is shown and nothing changes. One undo step.
void PROFNEUWAHL(int32_t& selection);
// The selection dissolved into the bodies of each profile. One undo step.
void PROFLOESEN(int32_t& selection);

// The vertices of a profile's path: the first point of every figure, then
// the last point of the last figure.
std::vector<int32_t> PathVertices(int32_t path);
// Deleting path points: points lists the chosen vertices of the profile
// (no references held, each shown as a point marker). PROFPDELENDE replaces
// the profile by one along the remaining vertices, or takes it away when
// fewer than two remain; one undo step. PROFPDELZURUECK takes the last point
// back (the profile too when none is left); PROFPDELRESET gives all up.
void PROFPDELZURUECK(int32_t& profile, int32_t& points, int32_t& count);
void PROFPDELRESET(int32_t& points);
void PROFPDELENDE(int32_t& profile, int32_t& points, int32_t& count);

// Adding path points: points lists the new points (newest first, one
// reference each, each shown as a point marker). PROFPEINENDE puts every new
// point that lies on a segment of the path into it, in the order of its
// distance from the segment's start, and replaces the profile by one along
// the longer path; one undo step. PROFPEINZURUECK takes the newest point
// back (the profile too when none is left); PROFPEINRESET gives all up.
void PROFPEINZURUECK(int32_t& profile, int32_t& points, int32_t& count);
void PROFPEINRESET(int32_t& points);
void PROFPEINENDE(int32_t& profile, int32_t& points, int32_t& count);
// The profile's replacement by one along the path (an empty path: none);
// the profile leaves the drawing, the new one comes in; one undo step.
void ReplaceProfilePath(int32_t profile, const std::vector<int32_t>& vertices);

// A new end closure of a profile. The cut line is a temporary line in the
// view (PROFSCHNLIN, two distinct points; else none is made), taken away by
// PROFSCHNLINLOES. PROFABSCHLRES drops the end marker, the cut line and the
// choice of the profile. PROFABSCHLENDE replaces the chosen profile (the
// head of list) by one with the new closure at its start (side 1) or end:
// square without a cut line, else the end segment ends where its carrier
// meets the cut line and the closure runs along the line; when they do not
// meet (or the end segment would vanish or turn back) message 10016 is
// shown and nothing changes. One undo step.
void PROFSCHNLIN(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& line);
void PROFSCHNLINLOES(int32_t& line);
void PROFABSCHLRES(int32_t& list, int32_t& endMarker, int32_t& line);
void PROFABSCHLENDE(int32_t& list, const int32_t& endFigure, const int32_t& endSide, const int32_t& line);
