#include "kernel/mesh_building.h"

#include <algorithm>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/terrain_triangulation.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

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
  const int32_t line = NewLineOn(attr.pen, attr.lineType, a, b);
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

namespace {

constexpr int32_t kMeshPoints = 10000;
constexpr int32_t kMeshClass = 2;
constexpr int32_t kMeshType = 19;

int32_t FirstOf(int32_t list) {
  int32_t cursor = list, value = 0;
  return list > 0 && LISNEXT(cursor, value) != 0 ? value : 0;
}

// A mesh record on the faces (reversed into creation order) and their figures.
int32_t MeshRecord(int32_t& faces, const BodyFields& like) {
  REVLIS(faces);
  BodyFields f;
  f.layer = like.layer;
  f.material = like.material;
  f.figures = FLCHFIGLIS(faces);
  f.faces = faces;
  f.number = like.number;
  return Records().putBody(ElementKind::Netz, f);
}

}  // namespace

void NETZATTR(const int32_t& mesh) {
  MeshAttributes& attr = CurrentMeshAttributes();
  attr.pen = Services().IGTPAR(8);
  attr.lineType = Services().IGTPAR(9);
  attr.material = 0;
  if (mesh < 1) return;
  if (const int32_t fig = FirstOf(GETATT(mesh, 11)); fig > 0) {
    int32_t subtype = 0, pts[64] = {};
    Records().getFig(fig, subtype, attr.pen, attr.lineType, pts, 64);
  }
  if (const int32_t face = FirstOf(GETATT(mesh, 12)); face > 0) {
    AreaFields a;
    Records().getArea(face, a);
    attr.material = a.material;
  }
}

void NETZNEU(int32_t& faces, int32_t& other, int32_t& obj) {
  BodyFields like;
  like.layer = Services().IGTPAR(7);
  DELLIS(other);
  const int32_t record = MeshRecord(faces, like);
  NEWOBJ(obj, kMeshClass, kMeshType, 1, record);
}

void NETZPKTE(const int32_t& mesh, int32_t* points, const int32_t& max, int32_t& count) {
  int32_t cursor = GETATT(mesh, 11), fig = 0;
  while (cursor > 0 && LISNEXT(cursor, fig) != 0) {
    if (fig < 1) continue;
    int32_t subtype = 0, pen = 0, lineType = 0, pts[64] = {};
    const int32_t n = std::min(Records().getFig(fig, subtype, pen, lineType, pts, 64), 64);
    for (int32_t i = 0; i < n; ++i) {
      if (count >= max) return;
      if (std::find(points, points + count, pts[i]) == points + count) points[count++] = pts[i];
    }
  }
}

void NETZNEUFL(int32_t& faces, int32_t& other, const int32_t& record, int32_t& result) {
  BodyFields like;
  Records().getBody(ElementKind::Netz, record, like);
  DELLIS(other);
  result = MeshRecord(faces, like);
}

void NETZNEUTRI(const int32_t& mesh, int32_t& result) {
  static int32_t points[kMeshPoints];
  int32_t count = 0;
  NETZPKTE(mesh, points, kMeshPoints, count);
  NETZATTR(mesh);
  MeshEdgesReset();
  int32_t faces = 0, outline = 0, error = 0;
  TRIANGINIT(TerrainScratch(), static_cast<int32_t>(kTerrainScratchBytes));
  TRIANGNETZ(count, points, faces, outline, error);
  DELLIS(outline);
  result = 0;
  // A mesh that cannot be triangulated again keeps its old record.
  if (error != 0) {
    Services().MELDUNG(error);
    return;
  }
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(mesh, cls, type, act, record);
  BodyFields like;
  Records().getBody(ElementKind::Netz, record, like);
  result = MeshRecord(faces, like);
}

void NETZZERLEG(const int32_t& record, int32_t& list) {
  BodyFields mesh;
  Records().getBody(ElementKind::Netz, record, mesh);
  for (int32_t cursor = mesh.faces, face = 0; LISNEXT(cursor, face) != 0;) {
    if (face <= 0) continue;
    AreaFields a;
    Records().getArea(face, a);
    // The outline's corners in order, each with the pen and line type of
    // the edge that leaves it.
    struct Corner {
      int32_t point, pen, lineType;
    };
    std::vector<Corner> corners;
    for (int32_t c = a.outline, figure = 0; LISNEXT(c, figure) != 0;) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
      if (n < 2) continue;
      int32_t from = pts[0], to = pts[n - 1];
      if (corners.empty()) {
        corners.push_back({from, pen, lineType});
        corners.push_back({to, pen, lineType});
        continue;
      }
      // The first edge may run against the outline's direction.
      if (corners.size() == 2 && corners.back().point != from && corners.back().point != to)
        std::swap(corners[0].point, corners[1].point);
      if (corners.back().point == to) std::swap(from, to);
      if (corners.back().point != from) continue;
      corners.back().pen = pen;
      corners.back().lineType = lineType;
      corners.push_back({to, pen, lineType});
    }
    if (corners.size() > 1 && corners.front().point == corners.back().point) corners.pop_back();
    if (corners.size() < 3) continue;
    std::vector<int32_t> fresh;
    for (const Corner& k : corners) {
      double x = 0, y = 0, z = 0;
      PKTGET(k.point, x, y, z);
      int32_t n = 0;
      PKTNEU(x, y, z, n);
      fresh.push_back(n);
    }
    int32_t outline = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
      const int32_t from = fresh[i], to = fresh[(i + 1) % fresh.size()];
      PKTREF(from);
      const int32_t ends[2] = {from, to};
      outline = LISPUSH(outline, Records().putLine(corners[i].pen, corners[i].lineType, ends));
    }
    REVLIS(outline);
    AreaFields f;
    f.type = 3;
    f.outline = outline;
    f.material = a.material > 0 ? Records().copySurfaceMaterial(a.material) : 0;
    const int32_t copy = Records().putArea(f);
    BodyFields body;
    body.layer = mesh.layer;
    body.material = mesh.material;
    body.faces = LISPUSH(0, copy);
    body.figures = FLCHFIGLIS(body.faces);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 7, 1, Records().putBody(ElementKind::EFl, body));
    list = LISPUSH(list, obj);
  }
}
