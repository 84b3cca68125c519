#include "kernel/face_output.h"

#include <array>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/geometry.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "store/MemMem.h"

namespace {

// Section line colour and line type (5079, 5080) by kernel number.
constexpr int32_t kParCutColour = 79;
constexpr int32_t kParCutLineType = 80;

constexpr int32_t kSingleFace = 3;
constexpr int32_t kRevealFace = 6;
constexpr int32_t kOpeningFace = 7;

// What the surface output collected for the element being written.
std::vector<SurfacePolygon>& Collected() {
  static std::vector<SurfacePolygon> polygons;
  return polygons;
}

// The face's outline as the top polygon of the section buffer, clipped at
// the storey's height limits when asked; its vertex count.
int32_t OutlineToTop(int32_t face, bool clip) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  if (n < 3) return 0;
  POLYDBUF(n, kSectionBufferEntries);
  if (clip) ZCLIPPOLY(n);
  return n;
}

void Emit(int32_t face, int32_t orientationA, int32_t orientationB, bool clip) {
  const int32_t n = OutlineToTop(face, clip);
  if (n < 3) return;
  FLAUSGABE(0.0, orientationA, orientationB, kSectionBufferEntries + 1 - n, kSectionBufferEntries, 3, 0);
}

// The unit normal of the face's outline and the first point of the outline;
// false for a degenerate outline.
bool FacePlane(int32_t face, std::array<double, 3>& normal, std::array<double, 3>& point) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  if (n < 3) return false;
  int32_t error = 1;
  PKTNORMAL(CPOLYG.POLYPKT, n, normal[0], normal[1], normal[2], 0, error);
  if (error != 0) return false;
  GETPKTM(CPOLYG.POLYPKT[1], point[0], point[1], point[2]);
  return true;
}

// The group whose face lies in the plane of the normal through the point, or -1.
int32_t GroupInPlane(const FaceGroups& groups, const std::array<double, 3>& normal, const std::array<double, 3>& point) {
  for (std::size_t g = 0; g < groups.groups.size(); ++g) {
    const auto& n = groups.normals[g];
    if (KOORDGLEICH(n[0], n[1], n[2], normal[0], normal[1], normal[2]) == 0) continue;
    std::array<double, 3> gn{}, gp{};
    if (!FacePlane(groups.groups[g].area, gn, gp)) continue;
    const double d = -(gn[0] * gp[0] + gn[1] * gp[1] + gn[2] * gp[2]);
    if (EBENSEITE(gn[0], gn[1], gn[2], d, point[0], point[1], point[2]) == 0) return static_cast<int32_t>(g);
  }
  return -1;
}

}  // namespace

void FLAUSGABE(const double& value, const int32_t& orientationA, const int32_t& orientationB, const int32_t& first,
               const int32_t& last, const int32_t& kind, const int32_t& flag) {
  if (first < 1 || last > kSectionBufferEntries || last - first < 2) return;
  SurfacePolygon p;
  p.value = value;
  p.orientation[0] = orientationA;
  p.orientation[1] = orientationB;
  p.kind = kind;
  p.flag = flag;
  GETEBENE(p.layer);
  p.vertices.reserve(static_cast<std::size_t>(last - first + 1));
  for (int32_t e = last; e >= first; --e) {
    const double* d = CDBUF.DBUF[e];
    p.vertices.push_back({d[0], d[1], d[2], CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]});
  }
  Collected().push_back(std::move(p));
}

void HDLAUSGABE(SurfaceOutput& output) {
  std::vector<SurfacePolygon>& c = Collected();
  output.polygons.insert(output.polygons.end(), std::make_move_iterator(c.begin()), std::make_move_iterator(c.end()));
  c.clear();
}

void FLOEFFSCHN(FaceGroups& groups, const int32_t& faces) {
  int32_t layer = 0;
  GETEBENE(layer);
  for (int32_t cursor = faces, face = 0; LISNEXT(cursor, face) != 0;) {
    if (face <= 0) continue;
    std::array<double, 3> normal{0, 0, 0}, point{};
    FacePlane(face, normal, point);
    groups.groups.push_back({layer, face, {}});
    groups.normals.push_back(normal);
  }
}

void FLOEFFSCHN1(const int32_t& kind, const int32_t& object, FaceGroups& groups) {
  int32_t layer = 0;
  const int32_t obj = InsertedFaceSource(object, layer);
  if (obj == 0) return;
  int32_t elementLayer = 0;
  GETEBENE(elementLayer);
  for (int32_t cursor = GETATT12(obj), face = 0; LISNEXT(cursor, face) != 0;) {
    if (face <= 0) continue;
    AreaFields a;
    Records().getArea(face, a);
    if (a.type != kOpeningFace) {
      if (kind != 0) continue;
      SETEBENE(layer);
      FLSURFACE1(obj, face);
      SETEBENE(elementLayer);
      continue;
    }
    std::array<double, 3> normal{}, point{};
    if (!FacePlane(face, normal, point)) continue;
    const int32_t g = GroupInPlane(groups, normal, point);
    if (g >= 0) groups.groups[static_cast<std::size_t>(g)].holes.emplace_back(layer, face);
  }
}

void FLSURFACE1(const int32_t&, const int32_t& face) {
  AreaFields a;
  Records().getArea(face, a);
  if (a.type == kSingleFace) return;
  const int32_t turned = a.type == kRevealFace || a.type == kOpeningFace ? -1 : 1;
  Emit(face, 1, turned, false);
}

void FLSURFACE(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects, SurfaceOutput& output) {
  if (subObjects <= 0) {
    for (int32_t i = 0; i < count; ++i)
      for (int32_t cursor = faceLists[i], face = 0; LISNEXT(cursor, face) != 0;)
        if (face > 0) FLSURFACE1(faceLists[i], face);
    HDLAUSGABE(output);
    return;
  }
  FaceGroups groups;
  for (int32_t i = 0; i < count; ++i) FLOEFFSCHN(groups, faceLists[i]);
  for (int32_t cursor = subObjects, holder = 0; LISNEXT(cursor, holder) != 0;)
    if (holder > 0) FLOEFFSCHN1(0, GETATT(holder, 18), groups);
  const int32_t colour = Services().IGTPAR(kParCutColour), lineType = Services().IGTPAR(kParCutLineType);
  for (const FaceGroups::Group& group : groups.groups) {
    SETEBENE(group.layer);
    if (group.holes.empty()) {
      FLSURFACE1(0, group.area);
      continue;
    }
    Emit(group.area, colour, lineType, false);
    for (const auto& [holeLayer, hole] : group.holes) {
      SETEBENE(holeLayer);
      Emit(hole, colour, -lineType, true);
    }
    SETEBENE(group.layer);
  }
  HDLAUSGABE(output);
}
