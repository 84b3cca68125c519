#pragma once

#include <cstdint>
#include <vector>

class VisitorGraf;

// Bodies in the storey section view: the kernel's plan cuts of solids,
// roofs, older wall bodies, single faces, meshes and voids, drawn through
// the drawing visitor at the current storey's section height. The cut
// outline is drawn as lines at that height, the voids of a body taken out
// of it; the parts of a body that the cut misses are drawn as seen from
// above (below the cut with their own line type, above it dashed).

// A solid or a roof by its fields (the draw mode of the visitor as kind).
void DrawSolidSection(VisitorGraf& visitor, int32_t layer, int32_t material, int32_t edges, int32_t faces,
                      int32_t attached, int32_t kind);
// An older wall body (Ao::Wand3) by its record handle.
void DrawOldWallSection(VisitorGraf& visitor, int32_t record, int32_t kind);
// The faces of a single-face element or a mesh: open section lines.
void DrawAreaListSection(VisitorGraf& visitor, int32_t figures, int32_t faces, int32_t layer, int32_t kind);
// A void by its record handle: its jambs, the part of its cut inside its
// owner's cut, and its parts above or below the cut.
void DrawVoidSection(VisitorGraf& visitor, int32_t record, int32_t kind);

// The cut of a body given by its face lists (all taken together), at the
// visitor's cut height: the outline only.
void DrawBodyCut(VisitorGraf& visitor, const int32_t* faceLists, int32_t count);

// The edges of the faces' outlines within the current depth limits
// (CALLG.view), as seen from above: with kind 7 (above the cut) dashed,
// else in their own line type; nothing of a body outside the depth range
// of the visitor's view.
void DrawFacesInDepth(VisitorGraf& visitor, const int32_t* faceLists, int32_t count, int32_t kind);

// A closed outline in plan (x, y), as a cut leaves it; drawn false where
// the edge that starts at the point bounds the outline without being drawn.
struct PlanPoint {
  double x, y;
  bool drawn = true;
};
using PlanLoop = std::vector<PlanPoint>;

// The cut of a void at the section height (cut at its middle height when
// the section misses it), as closed outlines; nothing for a void on a
// switched-off layer. Used by the walls' floor plan for their openings.
std::vector<PlanLoop> VoidCutLoops(int32_t voidObj, int32_t record);

// Draws the segment a-b at height h through the visitor, without the
// pieces that lie inside one of the holes or on a hole's border.
void DrawOutsideHoles(VisitorGraf& visitor, PlanPoint a, PlanPoint b, double h, const std::vector<PlanLoop>& holes);
// Draws the borders of the holes at height h where they run inside the
// owner's outlines (and outside the other holes): the jambs of openings.
void DrawHoleBorders(VisitorGraf& visitor, const std::vector<PlanLoop>& owner, const std::vector<PlanLoop>& holes,
                     double h);

// The cut height a snap of a void uses in place of the storey's section
// height while it is set (the snap's own view only); the current one.
void SetPlanCutHeight(const VisitorGraf* visitor, double height);
void ClearPlanCutHeight();
double PlanCutHeight(const VisitorGraf& visitor);
