#pragma once

#include <cstdint>

// Operations on the face lists of bodies and walls: a face is an area
// (object class 5, type code = area type) whose outline is a chain of 2D
// figures, each taking one reference on its outline figures. Every argument
// by reference.

// The kernel polygon arrays hold at most this many vertices.
inline constexpr int32_t kMaxOutline = 400;

// An area of type t from n figures (arcs broken into chords); error 1 and
// the figures deleted when the outline has more than 400 entries.
void FLFGLIS(const int32_t& areaType, const int32_t* figures, const int32_t& n, int32_t& count, int32_t& area,
             int32_t& error);
// The copies of a face list under the current manipulation, in its order.
int32_t FLKOP(const int32_t& faces, const int32_t& reverse);
// Re-link with (FLERS) and without (FLERS2) surface-material remapping.
void FLERS(const int32_t& faces, const int32_t& reverse);
void FLERS2(const int32_t& faces, const int32_t& reverse);
// The switch of surface-material remapping (MATUMSCHALT): while it is on,
// FLERS gives each face whose texture placement the manipulation changes a
// new material and records the previous one for the running move
// (RecordAreaMaterial).
void SetMaterialRemap(const int32_t& on);
// The face record (code 24): 0 written, -1 on a write error.
int32_t SICHFL(const int32_t& face);
// Reads the face record after its code; face -1 on failure.
void LESFL(int32_t& file, int32_t& face);
void FLNEUNR(const int32_t& face);
int32_t FLFIND(const int32_t& faces, const int32_t& probe);
void FLWAHLTST(const int32_t& faces, int32_t& probes);
void FLWAHLTSTN(const int32_t* faceLists, const int32_t& count, int32_t& probes);
// One vertex per figure of a closed outline into points[1..max]; in modes 1
// and 2 the pen and line type of the edge ending at each vertex into a1 and
// a2 (mode 2: line type + 512 for four-point arcs). Returns the first
// figure's line type.
int32_t FIGLISPKT(const int32_t& outline, const int32_t& mode, int32_t* points, int32_t* a1, int32_t* a2,
                  const int32_t& max, int32_t& count);
// Unit Newell normal of points[1..n]; error 1 for a degenerate polygon.
void PKTNORMAL(const int32_t* points, const int32_t& n, double& nx, double& ny, double& nz, const int32_t& project,
               int32_t& error);
// The plane of points[1..n] (PKTNORMAL) as the matrices of its own view
// (ANSMATRIX): m from the world into it, mi back; false when the points span
// no plane.
bool PlaneViewOfPoints(const int32_t* points, int32_t n, double m[16], double mi[16]);
// The world direction of the angle (radians, from the x axis of the plane's
// own view) in the plane of points[1..n]; false when they span no plane.
bool AngleDirectionInPlane(const int32_t* points, int32_t n, double angle, double direction[3]);
void FLDUMP(const int32_t& face, const int32_t& mode);

// The global bounding box the normals widen (xmin, ymin, zmin, xmax, ymax,
// zmax) and its reset.
double* GlobalBox();
void ResetGlobalBox();
