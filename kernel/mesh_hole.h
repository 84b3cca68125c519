#pragma once

#include <cstdint>

// Cutting a hole (an excavation outline) into a terrain mesh: every face an
// edge of the outline crosses is split along that edge's line, the faces
// inside the outline are dropped, the rest share their edge figures, and a
// new mesh of these faces replaces the old one (journal step 1900). Every
// argument by reference.

// The hole figures (in, taken over and released) cut out of the mesh; the
// new mesh, 0 after message 47 when the figures give no area or a face
// cannot be traced.
void NETZLOCH(const int32_t& mesh, int32_t& holeList, int32_t& newMesh);
// Appends to the cut work table's figures the face's outline figures that
// the line through (x1, y1) and (x2, y2) meets (mode 2: only when the stretch
// between the two points passes through the face); the face's vertices
// within the tolerance of the line are moved onto it. 1 when the face is
// touched (also when one of its figures is in the table already).
int32_t FLCHKANTE(const int32_t& mode, const int32_t& face, const double& x1, const double& y1, const double& x2,
                  const double& y2);
// A face touched at one point only: a copy with the one split figure
// replaced by its two parts (in list, the only entry), else nothing.
void FLCHPKTTEIL(const int32_t& face, int32_t& list, int32_t& error);
// The faces made to share one figure per edge (by the edge's two points).
void KANTENTEIL(const int32_t& faces);
