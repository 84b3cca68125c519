#include "kernel/mesh_building.h"

#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

struct OpenEdge {
  int32_t line = 0;  // 0: a free entry
  int32_t a = 0;
  int32_t b = 0;
};

// The edges made and not yet taken by a second triangle. The table grows
// past its usual 20,000 entries rather than refusing an edge.
struct EdgeTable {
  EdgeTable() { entries.reserve(20000); }
  std::vector<OpenEdge> entries;
  bool fresh = true;
};

EdgeTable& Edges() {
  static EdgeTable table;
  return table;
}

// The line of edge (a, b): a waiting one (which leaves the table), else a
// new one in the highest free entry or after the last.
int32_t EdgeLine(int32_t a, int32_t b, const MeshAttributes& attr) {
  std::vector<OpenEdge>& t = Edges().entries;
  size_t freeSlot = t.size();
  for (size_t i = t.size(); i-- > 0;) {
    OpenEdge& e = t[i];
    if (e.line == 0) {
      if (freeSlot == t.size()) freeSlot = i;
      continue;
    }
    if ((e.a == a && e.b == b) || (e.a == b && e.b == a)) {
      const int32_t line = e.line;
      e.line = 0;
      REFOBJ(line);
      return line;
    }
  }
  PKTREF(a);
  PKTREF(b);
  const int32_t points[2] = {a, b};
  const int32_t line = Records().putLine(attr.pen, attr.lineType, points);
  Services().ZEIGELEM(line, 1);
  const OpenEdge e{line, a, b};
  if (freeSlot < t.size()) {
    t[freeSlot] = e;
  } else {
    t.push_back(e);
  }
  return line;
}

}  // namespace

MeshAttributes& CurrentMeshAttributes() {
  static MeshAttributes attr;
  return attr;
}

void MeshEdgesReset() { Edges().fresh = true; }

int32_t MeshEdgesOpen() {
  int32_t n = 0;
  for (const OpenEdge& e : Edges().entries) n += e.line != 0 ? 1 : 0;
  return n;
}

void NETZDREIECK(int32_t& p1, int32_t& p2, int32_t& p3, int32_t& face) {
  EdgeTable& table = Edges();
  if (table.fresh) {
    table.entries.clear();
    table.fresh = false;
  }
  const MeshAttributes& attr = CurrentMeshAttributes();
  AreaFields f;
  f.type = 3;
  f.material = attr.material > 0 ? Records().copySurfaceMaterial(attr.material) : 0;
  const int32_t corners[4] = {p1, p2, p3, p1};
  for (int i = 0; i < 3; ++i) f.outline = LISPUSH(f.outline, EdgeLine(corners[i], corners[i + 1], attr));
  face = Records().putArea(f);
}
