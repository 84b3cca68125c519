#pragma once

#include <cstdint>

// The kernel back-ends of the camera path commands (every argument by
// reference). A geometric edit never changes a path in place: it makes new
// line figures (sharing the unchanged points), lets the path's editing
// routine (model/film/FilmPfad.h) write new cameras, stores both in a new
// path with copies of the old name and film settings, and replaces the old
// path by it in one undo step (1900). Points given are view coordinates at
// the height z.

// Inserts a key point at (x, y, z) into the path's segment (a line figure
// of its list).
void FILMPKTEINF(const int32_t& path, const int32_t& segment, const double& x, const double& y, const double& z);
// Moves the key point (a point number of the path's figures) to (x, y, z).
void FILMPKTVERS(const int32_t& path, const int32_t& keyPoint, const double& x, const double& y, const double& z);
// Sets the camera values of the parameters at the key point (5756 = 2: at
// every key point).
void FILMPKTPAR(const int32_t& path, const int32_t& keyPoint);
// Removes the key points of the list (point numbers; the list is freed): a
// removed inner point joins its two segments, a removed end drops its
// segment; removing every point deletes the path (in the same undo step).
void FILMPKTLOES(const int32_t& path, int32_t& keyPoints);
// A new target (x, y, z) and the camera values of the parameters for the
// camera (scope parameter 5578 = 1), or for every camera of the path; the
// cameras keep their object numbers (undo step 5300).
void FILMKAMNEU(const int32_t& path, const int32_t& camera, const double& x, const double& y, const double& z);

// The lines a film command shows while it runs, kept as the running
// input's auxiliary list (kernel state): a new line between two world
// points (pen 7, line type 1) drawn and put in front of the list; all of
// them erased and deleted.
void HILFSLINNEU(const double* point1, const double* point2);
void HILFSLINLOES();
// Moves the end of the first auxiliary line (the camera command's line of
// sight) to the view point (x, y, z) and redraws it: point takes that end's
// number. Nothing without an auxiliary line.
void FILMKAMZIEL(const double& x, const double& y, const double& z, int32_t& point);
