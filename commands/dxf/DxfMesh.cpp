// The 3D bodies of the DXF export as polyface meshes: one vertex record for
// each distinct corner point, one face record for each triangle of the
// body's faces (edges that lie on no drawn outline edge invisible).
#include "commands/dxf/DxfExport.h"

#include "geom/Punkt3D.h"
#include "geom/TessPoly.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/face_lists.h"
#include "kernel/face_polygons.h"
#include "kernel/geometry.h"
#include "kernel/object_table.h"
#include "model/AoFlaeche.h"
#include "model/AoProfil.h"
#include "kernel/profile_sweep.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kMaxVertices = 10000;
constexpr int32_t kMaxEntries = 5000;

struct Segment {
  int32_t pen;
  double p[3];
};

// Working storage of one body.
struct MeshWork {
  // Vertex n at n - 1; room for the largest body and what its
  // triangulations add, made once.
  std::vector<Punkt3D> vertices = std::vector<Punkt3D>(kMaxVertices + 1);
  int32_t count = 0;
  bool overflow = false;
};

MeshWork g_mesh;

// A face record of the mesh: its three vertex numbers, negated where the
// edge that starts there is drawn on no outline, and its pen and line type.
struct FaceRecord {
  int32_t corners[3];
  int32_t colour;
  int32_t lineType;
};
std::vector<FaceRecord> g_faceRecords;

void AddPoint(int32_t point) {
  if (point <= 0 || PKTGETTAG(point) != 0) return;
  ++g_mesh.count;
  PKTSETTAG(point, g_mesh.count);
  if (g_mesh.count > kMaxVertices) {
    g_mesh.overflow = true;
    return;
  }
  Punkt3D& p = g_mesh.vertices[static_cast<std::size_t>(g_mesh.count - 1)];
  PKTGET(point, p.x, p.y, p.z);
}

void AddFigureEnds(int32_t figure) {
  int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, points[8] = {}, count = 0;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(figure, cls, type, act, rec);
  if (cls != 1 || act <= 0) return;
  subtype = type;
  GETFIG(subtype, pen, lineType, flag, points, 0, figure, count);
  if (count <= 1) return;
  AddPoint(points[0]);
  AddPoint(points[count - 1]);
}

void AddFigureList(int32_t list) {
  for (int32_t cursor = list, figure = 0; LISNEXT(cursor, figure) != 0;) AddFigureEnds(figure);
}

int32_t OutlineOf(int32_t area) {
  const int32_t o = GETATT(area, 18);
  return o > 0 ? o : area;
}

int32_t AreaSubtype(int32_t area) {
  int32_t type = 0, figs = 0, material = 0;
  GETFLCH(type, figs, material, area);
  return type;
}

// The outline of an area as vertex numbers (less one) with pens and line
// types of its edges.
struct Outline {
  std::vector<int32_t> points;
  std::vector<int32_t> pens, lineTypes;
};

// Into o, whose storage is kept from area to area.
void AreaOutline(int32_t area, Outline& o) {
  o.points.clear();
  o.pens.clear();
  o.lineTypes.clear();
  int32_t type = 0, figs = 0, material = 0;
  GETFLCH(type, figs, material, area);
  int32_t n = 0;
  FIGLISPOLY(figs, n);
  for (int32_t i = 1; i <= n; ++i) {
    o.points.push_back(CPOLYG.POLYPKT[i]);
    o.pens.push_back(CPOLYG.POLYFARB[i]);
    o.lineTypes.push_back(CPOLYG.POLYLTYP[i]);
  }
}

// The unit normal of an area from its outline's vertices, as the kernel
// takes it from the same chain of the outline's figures.
bool OutlineNormal(const Outline& o, double n[3]) {
  static std::vector<int32_t> points;
  points.assign(1, 0);
  points.insert(points.end(), o.points.begin(), o.points.end());
  const int32_t count = static_cast<int32_t>(o.points.size());
  int32_t error = 0;
  PKTNORMAL(points.data(), count, n[0], n[1], n[2], 0, error);
  return error == 0;
}

// The faces of a body's openings that can cut holes into its faces: their
// normals and outlines, found once per body (every vertex of them is one of
// the body's).
struct Hole {
  double n[3];
  Outline outline;
};
std::vector<Hole> g_holes;

void FindHoles(int32_t areaList) {
  g_holes.clear();
  for (int32_t cursor = areaList, opening = 0; LISNEXT(cursor, opening) != 0;) {
    if (!OBJAKTIV(opening)) continue;
    const int32_t o = OutlineOf(opening);
    if (!OBJAKTIV(o)) continue;
    for (int32_t fc = GETATT12(o), area = 0; LISNEXT(fc, area) != 0;) {
      if (AreaSubtype(area) == 6) continue;
      Hole hole;
      AreaOutline(area, hole.outline);
      if (hole.outline.points.size() < 3 || !OutlineNormal(hole.outline, hole.n)) continue;
      bool complete = true;
      for (int32_t p : hole.outline.points) complete = complete && PKTGETTAG(p) > 0;
      if (complete) g_holes.push_back(std::move(hole));
    }
  }
}

bool OnDrawnSegment(const std::vector<Segment>& segments, const Punkt3D& a, const Punkt3D& b) {
  const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    if (segments[i].pen < 1) continue;
    if (ZWEIPKTAUFSTR(pa, pb, segments[i].p, segments[i + 1].p)) return true;
  }
  return false;
}

}  // namespace

namespace {

// The triangulations already made, by the shape of their contours: the
// normal and, per record, its flag and its point's place relative to the
// first point. Bodies repeat (walls of one kind along a facade): a shape
// met again takes the triangles of its first triangulation, as positions in
// its record list, and the points that triangulation made (at the crossings
// of the contours) at the same places relative to its first point.
class TriangulationCache {
 public:
  // The key of the records' shape into key_.
  void MakeKey(const TessRecord* entries, int32_t count, const double normal[3]) {
    key_.assign(reinterpret_cast<const char*>(normal), 3 * sizeof(double));
    const Punkt3D& o = g_mesh.vertices[static_cast<std::size_t>(entries[0].index)];
    for (int32_t i = 0; i < count; ++i) {
      const Punkt3D& p = g_mesh.vertices[static_cast<std::size_t>(entries[i].index)];
      const double d[3] = {p.x - o.x, p.y - o.y, p.z - o.z};
      key_.append(reinterpret_cast<const char*>(&entries[i].flag), sizeof(int32_t));
      key_.append(reinterpret_cast<const char*>(d), sizeof d);
    }
  }
  // The triangles of the shape in key_ written over entries, its made
  // points appended to the body's; false when the shape is not known or
  // its points find no room.
  bool Take(TessRecord* entries, int32_t& count) {
    const auto it = shapes_.find(key_);
    if (it == shapes_.end()) return false;
    const Shape& shape = it->second;
    const int32_t made = static_cast<int32_t>(shape.made.size());
    if (g_mesh.count + made > kMaxVertices) return false;
    input_.assign(entries, entries + count);
    const Punkt3D o = g_mesh.vertices[static_cast<std::size_t>(entries[0].index)];
    const int32_t base = g_mesh.count;
    for (int32_t j = 0; j < made; ++j) {
      const Punkt3D& d = shape.made[static_cast<std::size_t>(j)];
      g_mesh.vertices[static_cast<std::size_t>(base + j)] = Punkt3D(o.x + d.x, o.y + d.y, o.z + d.z);
    }
    g_mesh.count = base + made;
    const std::vector<TessRecord>& t = shape.records;
    for (std::size_t k = 0; k < t.size(); ++k) {
      const int32_t at = t[k].index;
      entries[k] = {t[k].flag,
                    t[k].flag < 0 ? 0 : at >= kMade ? base + at - kMade : input_[static_cast<std::size_t>(at)].index};
    }
    count = static_cast<int32_t>(t.size()) - 1;
    return true;
  }
  // Keeps the triangles (entries, count, and the end record) of the input
  // records `input` under key_; the body's points from `firstMade` on are
  // the triangulation's own.
  void Keep(const std::vector<TessRecord>& input, const TessRecord* entries, int32_t count, int32_t firstMade) {
    if (shapes_.size() >= kMaxShapes) shapes_.clear();
    Shape shape;
    shape.records.reserve(static_cast<std::size_t>(count) + 1);
    const Punkt3D o = g_mesh.vertices[static_cast<std::size_t>(input[0].index)];
    for (int32_t j = firstMade; j < g_mesh.count; ++j) {
      const Punkt3D& p = g_mesh.vertices[static_cast<std::size_t>(j)];
      shape.made.emplace_back(p.x - o.x, p.y - o.y, p.z - o.z);
    }
    for (int32_t k = 0; k <= count; ++k) {
      if (entries[k].flag < 0) {
        shape.records.push_back({-1, 0});
        break;
      }
      const int32_t index = entries[k].index;
      int32_t at = index >= firstMade ? kMade + index - firstMade : -1;
      for (std::size_t i = 0; i < input.size() && at < 0; ++i)
        if (input[i].index == index) at = static_cast<int32_t>(i);
      if (at < 0) return;
      shape.records.push_back({entries[k].flag, at});
    }
    if (shape.records.empty() || shape.records.back().flag >= 0) return;
    shapes_.emplace(key_, std::move(shape));
  }

 private:
  static constexpr std::size_t kMaxShapes = 4096;
  // Positions from kMade on stand for made points.
  static constexpr int32_t kMade = 1 << 24;
  struct Shape {
    std::vector<TessRecord> records;
    std::vector<Punkt3D> made;
  };
  std::string key_;
  std::unordered_map<std::string, Shape> shapes_;

 public:
  void Clear() { shapes_.clear(); }
  std::vector<TessRecord> input_;
};

TriangulationCache g_triangulations;

}  // namespace

// Triangulates the contours of one face; on return entries hold the
// triangles (vertex numbers less one) and created vertices are appended.
void TESSPOLYK(TessRecord* entries, int32_t& entryCount, const double normal[3]) {
  const int32_t inputCount = entryCount;
  if (inputCount <= 0) return;
  // Contours of more than one ring go to the tessellator; their shapes are
  // kept.
  int32_t rings = 0;
  bool inside = true;
  for (int32_t i = 0; i < inputCount; ++i) {
    rings += entries[i].flag == 0;
    inside = inside && entries[i].index >= 0 && entries[i].index < std::min(g_mesh.count, kMaxVertices);
  }
  const bool cached = rings > 1 && inside;
  static std::vector<TessRecord> input;
  if (cached) {
    g_triangulations.MakeKey(entries, inputCount, normal);
    if (g_triangulations.Take(entries, entryCount)) return;
    input.assign(entries, entries + inputCount);
  }
  const char* errorText = nullptr;
  int32_t points = g_mesh.count;
  const Punkt3D n{normal[0], normal[1], normal[2]};
  TessPoly::Tessellate(entries, kMaxEntries, entryCount, g_mesh.vertices.data(), kMaxVertices, points, n, nullptr,
                       errorText);
  const int32_t firstMade = g_mesh.count;
  g_mesh.count = points;
  if (errorText) {
    entryCount = 0;
    return;
  }
  if (cached && points <= kMaxVertices) g_triangulations.Keep(input, entries, entryCount, firstMade);
}

namespace {

// Mode 1 adds the vertices the triangulation creates; mode 2 also writes the
// face records.
void DXFFLAECHE(int32_t mode, int32_t face, int32_t holes) {
  static Outline outerStorage;
  AreaOutline(face, outerStorage);
  const Outline& outer = outerStorage;
  double n[3];
  if (!OutlineNormal(outer, n)) return;
  const int32_t count = static_cast<int32_t>(outer.points.size());
  if (count < 3) return;
  int32_t colour = 1, lineType = 1;
  {
    for (int32_t i = 0; i + 1 < count; ++i) {
      if (outer.pens[i] >= 1) {
        colour = outer.pens[i];
        lineType = outer.lineTypes[i] >= 1 ? outer.lineTypes[i] : 1;
        break;
      }
    }
  }
  // Working storage kept from face to face.
  static std::vector<TessRecord> entries(kMaxEntries + 1);
  static std::vector<Segment> segments;
  segments.clear();
  int32_t used = 0;
  auto segment = [&](int32_t pen, int32_t point) {
    Segment s{pen, {0, 0, 0}};
    PKTGET(point, s.p[0], s.p[1], s.p[2]);
    segments.push_back(s);
  };
  for (int32_t i = 0; i < count; ++i) {
    const int32_t tag = PKTGETTAG(outer.points[i]);
    if (tag <= 0) return;  // a point the body's vertices lack
    entries[static_cast<std::size_t>(used++)] = {i + 1 < count ? 1 : 0, tag - 1};
    segment(outer.pens[i], outer.points[i]);
  }
  segment(0, outer.points[0]);
  if (holes != 0) {
    for (const Hole& hole : g_holes) {
      if (!KOORDGLEICH(hole.n[0], hole.n[1], hole.n[2], n[0], n[1], n[2])) continue;
      const Outline& h = hole.outline;
      const int32_t m = static_cast<int32_t>(h.points.size());
      if (used + m > kMaxEntries) continue;
      for (int32_t i = m - 1; i >= 0; --i) {
        entries[static_cast<std::size_t>(used++)] = {i > 0 ? 1 : 0, PKTGETTAG(h.points[i]) - 1};
        segment(h.pens[i], h.points[i]);
      }
      segment(0, h.points[0]);
    }
  }
  int32_t entryCount = used;
  TESSPOLYK(entries.data(), entryCount, n);
  if (entryCount < 2) return;
  // The face records, kept for the writing run: writing them again from the
  // same outlines would make the same vertices and triangles.
  (void)mode;
  for (int32_t t = 0; t + 2 < entryCount && entries[t].flag >= 0 && entries[t + 2].flag >= 0; t += 3) {
    const int32_t v[3] = {entries[t].index, entries[t + 1].index, entries[t + 2].index};
    FaceRecord r{{0, 0, 0}, colour, lineType};
    for (int k = 0; k < 3; ++k) {
      const Punkt3D& a = g_mesh.vertices[static_cast<std::size_t>(v[k])];
      const Punkt3D& b = g_mesh.vertices[static_cast<std::size_t>(v[(k + 1) % 3])];
      const int32_t index = v[k] + 1;
      r.corners[k] = OnDrawnSegment(segments, a, b) ? index : -index;
    }
    g_faceRecords.push_back(r);
  }
}

void WriteFaceRecords(int32_t layer) {
  for (const FaceRecord& r : g_faceRecords) {
    DxfStartEntity("VERTEX");
    DXFEBENE(layer, r.colour, r.lineType);
    DxfGroupReal(10, 0.0);
    DxfGroupReal(20, 0.0);
    DxfGroupReal(30, 0.0);
    DxfGroupInt(70, 128);
    for (int k = 0; k < 3; ++k) DxfGroupInt(71 + k, r.corners[k]);
  }
}

// Every face of the body, in the order of both runs.
void EachFace(int32_t mode, const int32_t* faceLists, int32_t faceListCount, int32_t areaList) {
  for (int32_t l = 0; l < faceListCount; ++l)
    for (int32_t cursor = faceLists[l], face = 0; LISNEXT(cursor, face) != 0;)
      if (OBJAKTIV(face)) DXFFLAECHE(mode, face, areaList);
  for (int32_t cursor = areaList, opening = 0; LISNEXT(cursor, opening) != 0;) {
    if (!OBJAKTIV(opening)) continue;
    const int32_t o = OutlineOf(opening);
    if (!OBJAKTIV(o)) continue;
    for (int32_t fc = GETATT12(o), face = 0; LISNEXT(fc, face) != 0;)
      if (OBJAKTIV(face) && AreaSubtype(face) == 6) DXFFLAECHE(mode, face, 0);
  }
}

void DxfWritePolyfaceHeader(int32_t layer, int32_t colour, int32_t lineType) {
  if (layer < 0) layer = ~layer;
  DxfStartEntity("POLYLINE");
  DxfLayerGroups(layer, colour, lineType);
  DxfGroupInt(66, 1);
  DxfGroupInt(70, 64);
  for (int32_t i = 0; i < g_mesh.count; ++i) {
    const Punkt3D& p = g_mesh.vertices[static_cast<std::size_t>(i)];
    DxfStartEntity("VERTEX");
    DxfLayerGroups(layer, 0, 0);  // the layer's group alone, as written once per export
    DxfGroupReal(10, p.x);
    DxfGroupReal(20, p.y);
    DxfGroupReal(30, p.z);
    DxfGroupInt(70, 192);
  }
}

}  // namespace

void DxfMeshStart() { g_triangulations.Clear(); }

void DXFPFACE(const int32_t& layer, const int32_t* edgeLists, const int32_t& edgeListCount, const int32_t* faceLists,
              const int32_t& faceListCount, const int32_t& areaList) {
  PKTSETTAG(0, 0);
  g_mesh.count = 0;
  g_mesh.overflow = false;
  for (int32_t l = 0; l < edgeListCount; ++l) AddFigureList(edgeLists[l]);
  for (int32_t cursor = areaList, opening = 0; LISNEXT(cursor, opening) != 0;) {
    if (!OBJAKTIV(opening)) continue;
    const int32_t o = OutlineOf(opening);
    if (OBJAKTIV(o)) AddFigureList(GETATT11(o));
  }
  if (g_mesh.overflow || g_mesh.count == 0) return;
  SETEBENE(layer);
  g_faceRecords.clear();
  FindHoles(areaList);
  EachFace(1, faceLists, faceListCount, areaList);
  int32_t colour = -1, lineType = -1;
  for (int32_t l = 0; l < edgeListCount && (colour == -1 || lineType == -1); ++l) {
    for (int32_t cursor = edgeLists[l], figure = 0; LISNEXT(cursor, figure) != 0;) {
      if (colour == -1 && GETATT(figure, 2) > 0) colour = GETATT(figure, 2);
      if (lineType == -1 && GETATT(figure, 3) > 0) lineType = GETATT(figure, 3);
      if (colour != -1 && lineType != -1) break;
    }
  }
  DxfWritePolyfaceHeader(layer, colour, lineType);
  SETEBENE(layer);
  int32_t current = 0;
  GETEBENE(current);
  WriteFaceRecords(current);
  DxfStartEntity("SEQEND");
}

void DXFPROFIL(const int32_t& record) {
  if (DxfState().pass != 2) return;
  int32_t layer = 0, material = 0, path = 0, rings = 0, bodies = 0, section = 0, shape = 0, number = 0, type = 0,
          name = 0;
  GETPROFIL(record, layer, material, path, rings, bodies, section, shape, number, type, name);
  if (!IsDxfExported(layer, 1, 0)) return;
  int32_t par[24] = {}, parCount = 0;
  if (shape > 0) MEMGETI(shape, par, 24, parCount);
  const int32_t colour = par[5], lineType = par[6];
  // The stations' rings of point numbers, one word per section entry.
  std::vector<std::vector<int32_t>> stations;
  for (int32_t cursor = rings, ring = 0; LISNEXT(cursor, ring) != 0;) {
    std::vector<int32_t> points(kProfileMaxEntries);
    int32_t count = 0;
    MEMGETI(ring, points.data(), kProfileMaxEntries, count);
    points.resize(static_cast<std::size_t>(std::max(count, 0)));
    stations.push_back(std::move(points));
  }
  // The section's contour codes: each entry is three doubles, its code the first.
  std::vector<int32_t> words(2 + 6 * kProfileMaxEntries);
  int32_t wordCount = 0;
  if (section > 0) MEMGETI(section, words.data(), static_cast<int32_t>(words.size()), wordCount);
  const int32_t entries = wordCount >= 2 ? std::min(words[1], (wordCount - 2) / 6) : 0;
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < entries; ++i) {
    double link = 0;
    std::memcpy(&link, &words[static_cast<std::size_t>(2 + 6 * i)], sizeof link);
    codes.push_back(std::isfinite(link) ? static_cast<int32_t>(link) : 0);
  }
  const int32_t m = static_cast<int32_t>(stations.size());
  for (int32_t start = 0; start < entries;) {
    if (codes[start] == 0) {
      ++start;
      continue;
    }
    int32_t end = start;
    while (end + 1 < entries && codes[end + 1] != 0) ++end;
    const bool closed = std::abs(codes[start]) == codes[end] && end > start;
    const int32_t n = end - start + 1 - (closed ? 1 : 0);
    DxfStartEntity("POLYLINE");
    DXFEBENE(layer, colour, lineType);
    DxfGroupInt(66, 1);
    DxfGroupReal(10, 0.0);
    DxfGroupReal(20, 0.0);
    DxfGroupReal(30, 0.0);
    DxfGroupInt(70, closed ? 48 : 16);
    DxfGroupInt(71, m);
    DxfGroupInt(72, n);
    for (const std::vector<int32_t>& ring : stations) {
      for (int32_t i = start; i < start + n; ++i) {
        double p[3] = {0, 0, 0};
        if (i < static_cast<int32_t>(ring.size()) && ring[static_cast<std::size_t>(i)] > 0)
          PKTGET(ring[static_cast<std::size_t>(i)], p[0], p[1], p[2]);
        DxfStartEntity("VERTEX");
        DXFEBENE(layer, 0, lineType);
        DxfGroupReal(10, p[0]);
        DxfGroupReal(20, p[1]);
        DxfGroupReal(30, p[2]);
        DxfGroupInt(70, 64);
      }
    }
    DxfStartEntity("SEQEND");
    start = end + 1;
  }
}
