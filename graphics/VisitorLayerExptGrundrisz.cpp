#include "graphics/VisitorLayerExptGrundrisz.h"

#include <algorithm>

#include "graphics/VisitorExtent.h"
#include "graphics/VisitorView.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "store/MemMem.h"
#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"

namespace {

// The height window of an element kind: 1 bodies and walls, 2 annotations,
// 3 placed symbols, 0 none.
int HeightClass(int32_t type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 7: case 19: case 20: case 61:
      return 1;
    case 5: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 64:
      return 2;
    case 6:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

bool WallEdgeBox(int32_t record, Box3D& box) {
  WallFields f;
  Records().getWall(record, f);
  static_assert(sizeof f.edges == 9 * sizeof(int32_t));
  return WallEdgeBox(f.edges, box);
}

bool WallEdgeBox(const int32_t (&edgeLists)[9], Box3D& box) {
  box = Box3D();
  // The edges share their corners: each point is measured once (the first
  // points met are remembered; a wall of more is measured in full).
  constexpr int kRemembered = 64;
  int32_t seen[kRemembered];
  int seenCount = 0;
  const auto measured = [&](int32_t point) {
    for (int i = 0; i < seenCount; ++i)
      if (seen[i] == point) return true;
    if (seenCount < kRemembered) seen[seenCount++] = point;
    return false;
  };
  for (const int32_t edges : edgeLists)
    for (int32_t cursor = edges, edge = 0; LISNEXT(cursor, edge) != 0;) {
      if (edge <= 0) continue;
      const ObjEntry e = ReadObj(edge);
      if (e.cls != 1 || e.type != 1) return false;
      int32_t pen = 0, lineType = 0, points[2] = {};
      Records().getLine(e.rec, pen, lineType, points);
      for (const int32_t point : points) {
        if (measured(point)) continue;
        Punkt3D p;
        GETPKTM(point, p.x, p.y, p.z);
        box.Add(p);
      }
    }
  return true;
}

VisitorLayerExptGrundrisz::VisitorLayerExptGrundrisz(ALayerTabelle* table) : m_table(table) {
  AView view;
  view.SyncFromKernel();
  m_section[0] = view.depthRef - view.sectionBelow;
  m_section[1] = view.depthRef + view.sectionAbove;
  m_depth[0] = view.depthLow;
  m_depth[1] = view.depthHigh;
  m_extent.LoadViewMatrices();
}

void VisitorLayerExptGrundrisz::VisitLayerRef(Ao::OTyp* object, int16_t& layer) {
  if (!m_table || layer < 0 || layer >= m_table->GetLayerCount()) return;
  const ObjRef* r = object ? object->ref : nullptr;
  if (!r || r->objClass != 2) return;
  const int kind = HeightClass(r->typeCode);
  if (kind == 0) return;
  double bottom = m_section[0], top = m_section[1];
  if (kind == 2) bottom = m_depth[0], top = m_depth[1];
  if (kind == 3) bottom = std::min(m_section[0], m_depth[0]), top = std::max(m_depth[1], m_section[1]);
  // A wall of straight edges is measured by its edges' points, as its
  // drawing would measure it.
  Box3D wallBox;
  const bool byEdges =
      r->typeCode == 61 && (m_wallEdges ? WallEdgeBox(*m_wallEdges, wallBox) : WallEdgeBox(r->recordHandle, wallBox));
  if (!byEdges) {
    m_extent.extent = Box3D();
    m_extent.fillPointCount = 0;
    m_extent.VisitObject(r->objectNumber, 0);
  }
  const Box3D& e = byEdges ? wallBox : m_extent.extent;
  const double x0 = e.xmin, y0 = e.ymin, z0 = e.zmin, x1 = e.xmax, y1 = e.ymax, z1 = e.zmax;
  const double* w = CKONST.window;
  if (x0 > w[2] || y0 > w[3] || w[0] > x1 || w[1] > y1) return;
  if (z0 > top || bottom > z1) return;
  const ALayer* stored = m_table->GetLayer(layer);
  if (!stored) return;
  ALayer copy = *stored;
  if (copy.IsUsed()) {
    copy.zMin = std::min(copy.zMin, z0);
    copy.zMax = std::max(copy.zMax, z1);
  } else {
    copy.zMin = z0;
    copy.zMax = z1;
    copy.SetUsed(1);
  }
  m_table->SetLayer(layer, copy);
}

void VisitorLayerExptGrundrisz::VisitWand(Ao::Wand& object) {
  int16_t layer = object.layer;
  // The wall's edge lists as the visit loaded them.
  m_wallEdges = &object.edges;
  VisitLayerRef(&object, layer);
  m_wallEdges = nullptr;
}

void ExportLayerHeights(int32_t list) {
  VisitorLayerExptGrundrisz visitor(&LayerTableInUse());
  visitor.Run(list, 0);
}
