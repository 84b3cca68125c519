#pragma once

#include <cstdint>

#include "graphics/VisitorExtent.h"
#include "graphics/VisitorLayer.h"

class ALayerTabelle;

// The layers of the floor plan's 2D drawing: every visible element of the
// plan (class 2) whose extent lies in the visible window and in the height
// window of its kind marks its layer used and widens the layer's lowest and
// highest height to its own. Bodies and walls count between the section
// height less the storey's section offset below and plus the one above,
// polygons, texts, dimensions, room areas and formatted texts between the
// view's depth limits, placed symbols between the widest of both.
class VisitorLayerExptGrundrisz : public VisitorLayer {
 public:
  // The windows from the kernel's current view; the table is not owned.
  explicit VisitorLayerExptGrundrisz(ALayerTabelle* table);
  void VisitLayerRef(Ao::OTyp* object, int16_t& layer) override;
  // A wall reports its own layer alone: the figures of its edge lists,
  // which its dump walks too, have no layer.
  void VisitWand(Ao::Wand& object) override;

 private:
  ALayerTabelle* m_table;
  // Measures one element after the other in the view's coordinates.
  VisitorExtent m_extent{0};
  double m_section[2];  // bodies and walls
  double m_depth[2];    // annotations
  // The edge lists of the wall being visited.
  const int32_t (*m_wallEdges)[9] = nullptr;
};

// The box of a wall's edges (their end points as the view shows them):
// false when an edge is not a straight line, which the extent visitor
// measures instead.
bool WallEdgeBox(int32_t record, Box3D& box);
// The same of a wall's nine edge lists.
bool WallEdgeBox(const int32_t (&edgeLists)[9], Box3D& box);

// Runs the visitor over the list on the layer table in use (after its used
// flags were cleared).
void ExportLayerHeights(int32_t list);
