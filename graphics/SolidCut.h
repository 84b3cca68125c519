#pragma once

#include <cstdint>
#include <functional>

class Umriss;
class VisitorGraf;

// Cut lines of solids (walls, roofs, voids, solid elements, library quads)
// in plan and section views. The element's faces are collected into the
// shared face outline of the section caps (HSchnitt::FaceOutline) and cut
// with horizontal planes of the view; the section output (HSchnittDraw)
// adds the storey's section while the storey display is on.

// Appends, for every area of the face lists whose kind is not 2, its point
// chain as a contour; the kind of the last area appended (0 when none).
int32_t CollectSolidFaces(Umriss& outline, const int32_t* faceLists, int32_t count);

// The outline cut at height z contour by contour: each pair of sorted
// crossings (2i, 2i + 1) is one line at height z, handed to the visitor's
// clip stage (the outline is in view coordinates) with the attributes
// (-2, -2). The number of lines.
int32_t DrawCutLines(VisitorGraf& visitor, Umriss& outline, double z);

// What a section plane z (view coordinates) meets of the faces outline:
// reach (the faces reach the plane), front (parts lie below it), back
// (parts lie above it) and area (the cut encloses more than 1e-6). All 0
// when the outline lies outside the visitor's clip box.
struct SolidSectionClass {
  int32_t reach = 0, front = 0, back = 0, area = 0;
};
SolidSectionClass ClassifySolidAtSection(const VisitorGraf& visitor, Umriss& outline, double z);

// Draws the element's edges; the default visits the edge lists with the
// element as context.
using SolidEdgeDrawer = std::function<void()>;

// The element drawn by its view state: view mode 3 (a section at value 0)
// the section, else the plan with the cut heights (mode 1 both heights and
// the edges between them, mode 2 the lower height only, without edges,
// mode 0 the edges only).
void DrawSolidCut(VisitorGraf& visitor, int32_t element, const int32_t* faceLists, int32_t faceListCount,
                  const int32_t* edgeLists, int32_t edgeListCount, const SolidEdgeDrawer& drawEdges = {});
void DrawSolidCutSection(VisitorGraf& visitor, const int32_t* faceLists, int32_t faceListCount,
                         const SolidEdgeDrawer& drawEdges);
void DrawSolidCutPlan(VisitorGraf& visitor, const int32_t* faceLists, int32_t faceListCount,
                      const SolidEdgeDrawer& drawEdges);
