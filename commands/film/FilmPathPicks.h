#pragma once

#include <cstdint>

// The picks of the camera path editing (every argument by reference, as the
// kernel passes them): key points of film paths found through the snap
// kind 54, the path highlighted in marker slot 4 and the points picked for
// removal marked in slot 1.

// A key point for removal. The first pick (path 0) finds the path and
// highlights it; later ones take points of that path only. A point already
// picked (or one at the same place) is taken once; each new one goes in
// front of the list and is marked.
void FILMPKTLWAHL(const double& x, const double& y, int32_t& path, int32_t& list, int32_t& count);
// Takes the last pick back; the last one also ends the path's highlighting.
void FILMPKTLZUR(int32_t& path, int32_t& list, int32_t& count);
// Drops the picks and the highlighting.
void FILMPKTLABBR(int32_t& list);
// The key point to move: x, y, z become its coordinates; previous and next
// are the key points before and after it (0 at an end). path < 1 when none.
void FILMPKTVWAHL(double& x, double& y, double& z, int32_t& path, int32_t& keyPoint, int32_t& previous,
                  int32_t& next);
// The key point for camera values, with the film sequence and the camera
// that sit there (a segment's first camera at its start, the last
// segment's second camera at the path's end).
void FILMPKTPWAHL(double& x, double& y, int32_t& path, int32_t& keyPoint, int32_t& sequence, int32_t& camera);

// The film path picked at the point through kind 54 added to the selection
// list and highlighted in slot 4 (the list holds it once).
void WAHLELEM(const int32_t& kind, const int32_t& modeParam, int32_t& list, double& x, double& y);
