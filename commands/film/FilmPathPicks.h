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

// The selection merge of the pick commands: the found elements E go into
// the selection list L shown in marker slot `slot`: mode 1 adds those not
// in L yet (highlighted), mode 2 takes those in L out of it (drawn normal);
// E is used up (with an empty L in mode 1 it becomes L).
void MARKLISSETZ(int32_t& list, int32_t& found, const int32_t& slot, const int32_t& mode);
// The element at (x, y) through the snap filter kind as a new list (0 when
// none; x, y become the snapped point). Kinds whose picks need more than
// the filter (43 to 45, 65) and kinds without an element pick find nothing.
void SUCHELEM(const int32_t& kind, const int32_t& modeParam, const int32_t& list, double& x, double& y,
              int32_t& found);
// SUCHELEM, then MARKLISSETZ into slot 4 in the mode of parameter 5000 +
// modeParam (1, adding, for modeParam < 1).
void WAHLELEM(const int32_t& kind, const int32_t& modeParam, int32_t& list, double& x, double& y);
