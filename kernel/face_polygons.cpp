#include "kernel/face_polygons.h"

#include "kernel/contour_faces.h"
#include "kernel/element_records.h"
#include "kernel/hidden_line_contours.h"
#include "kernel/hidden_line_file.h"
#include "kernel/geometry.h"
#include "kernel/module_foreground.h"
#include "kernel/module_line.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/face_lists.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/view_state.h"
#include "kernel/section_buffer.h"
#include "store/MemMem.h"

#include <algorithm>

KernelPolygonArrays CPOLYG{};

namespace {

// GETFIG reserves five point numbers for any figure.
constexpr int32_t kFigurePoints = 5;

struct Figure {
  int32_t pen = 0, lineType = 0;
  int32_t first = 0, last = 0;
};

bool ReadFigure(int32_t obj, Figure& f) {
  int32_t subtype = 0, points[kFigurePoints] = {};
  const int32_t count = Records().getFig(obj, subtype, f.pen, f.lineType, points, kFigurePoints);
  if (count <= 0) return false;
  EBFARBLT(f.pen, f.lineType);
  f.first = points[0];
  f.last = points[std::min(count, kFigurePoints) - 1];
  return true;
}

bool Coincide(int32_t a, int32_t b) { return PKTGLEICH(a, b) != 0; }

}  // namespace

void FIGLISPOLY(const int32_t& figures, int32_t& n) {
  n = 0;
  Figure first, f;
  int32_t current = 0;
  for (int32_t cursor = figures, obj = 0; n < kPolygonVertices && LISNEXT(cursor, obj) != 0;) {
    if (!ReadFigure(obj, f)) continue;
    ++n;
    if (n == 1) {
      first = f;
      CPOLYG.POLYPKT[1] = first.first;
      current = first.last;
      continue;
    }
    if (n == 2) {
      // The second figure tells which way the first one runs.
      if (Coincide(first.first, f.first) || Coincide(first.first, f.last)) {
        CPOLYG.POLYPKT[1] = first.first;
      } else {
        CPOLYG.POLYPKT[1] = first.last;
      }
      current = CPOLYG.POLYPKT[1];
    }
    int32_t farEnd = f.last;
    if (Coincide(current, f.last)) {
      farEnd = f.first;
    } else if (n >= 3 && !Coincide(current, f.first)) {
      // A broken chain: the vertices so far are exchanged in pairs and the
      // figure is tested against the new current end by its last point only.
      for (int32_t i = 1; i + 1 <= n - 1; i += 2) std::swap(CPOLYG.POLYPKT[i], CPOLYG.POLYPKT[i + 1]);
      current = CPOLYG.POLYPKT[n - 1];
      farEnd = Coincide(current, f.last) ? f.first : f.last;
    }
    CPOLYG.POLYPKT[n] = farEnd;
    CPOLYG.POLYFARB[n - 1] = static_cast<int16_t>(f.pen);
    CPOLYG.POLYLTYP[n - 1] = static_cast<int16_t>(f.lineType);
    current = farEnd;
  }
  if (n >= 2) {
    CPOLYG.POLYFARB[n] = static_cast<int16_t>(first.pen);
    CPOLYG.POLYLTYP[n] = static_cast<int16_t>(first.lineType);
  }
}

void POLYDBUF(const int32_t& n, const int32_t& top) {
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t e = top + 1 - j;
    if (e < 1 || e > kSectionBufferEntries) continue;
    double* d = CDBUF.DBUF[e];
    GETPKTM(CPOLYG.POLYPKT[j], d[0], d[1], d[2]);
    d[3] = d[4] = d[5] = 0;
    CDBUF.DBUFATT[e][0] = CPOLYG.POLYFARB[j];
    CDBUF.DBUFATT[e][1] = CPOLYG.POLYLTYP[j];
  }
}

void FLHDL(const int32_t& area) {
  AreaFields a;
  Records().getArea(area, a);
  int32_t first = 0;
  FLHDLANF(first);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  if (n < 3) return;
  POLYDBUF(n, kSectionBufferEntries);
  int32_t kept = 0, last = 0;
  double nx = 0, ny = 0, nz = 0;
  FLHDLAUSS(a.type, n, kept, last, nx, ny, nz);
  if (kept != 0 && last - first >= 3)
    HDLFLAECHE(first, last, nx, ny, nz);
  else
    CDBUF.DBUFANZ = 1;
}

void FLSCHNHDL(const int32_t& area) {
  AreaFields a;
  Records().getArea(area, a);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  if (n < 3) return;
  POLYDBUF(n, kSectionBufferEntries);
  SCHNLINHDL(3, n);
}

namespace {

constexpr int32_t kHoleSubtype = 7;

// The unit normal of an area's outline; false for a degenerate one.
bool AreaNormal(int32_t area, std::array<double, 3>& normal) {
  AreaFields a;
  Records().getArea(area, a);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  int32_t error = 1;
  PKTNORMAL(CPOLYG.POLYPKT, n, normal[0], normal[1], normal[2], 0, error);
  return error == 0;
}

// The area's outline as the top polygon; its point count.
int32_t OutlineToTop(int32_t area, AreaFields& a) {
  Records().getArea(area, a);
  int32_t n = 0;
  FIGLISPOLY(a.outline, n);
  POLYDBUF(n, kSectionBufferEntries);
  return n;
}

}  // namespace

void FLLISANF(const int32_t& areas, FaceGroups& groups) {
  int32_t layer = 0;
  GETEBENE(layer);
  for (int32_t cursor = areas, area = 0; LISNEXT(cursor, area) != 0;) {
    AreaFields a;
    Records().getArea(area, a);
    if (a.type <= 0) continue;
    std::array<double, 3> normal{0, 0, 0};
    AreaNormal(area, normal);
    groups.groups.push_back({layer, area, {}});
    groups.normals.push_back(normal);
  }
}

int32_t InsertedFaceSource(int32_t object, int32_t& layer) {
  layer = 0;
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(object, cls, type, activity, record);
  if (activity <= 0) return 0;
  int32_t obj = object;
  if (cls == 6 && type == 23) {
    int32_t cursor = GETATT(object, 17), member = 0;
    if (LISNEXT(cursor, member) == 0) return 0;
    GETOBJ(member, cls, type, activity, record);
    if (activity <= 0) return 0;
    obj = member;
  }
  layer = GETATT(obj, 1);
  return EBENAUS(layer) ? 0 : obj;
}

void FLLISPAAR(const int32_t& mode, const int32_t& object, FaceGroups& groups) {
  int32_t layer = 0;
  const int32_t obj = InsertedFaceSource(object, layer);
  if (obj == 0) return;
  for (int32_t cursor = GETATT12(obj), area = 0; LISNEXT(cursor, area) != 0;) {
    AreaFields a;
    Records().getArea(area, a);
    if (a.type == kHoleSubtype) {
      std::array<double, 3> normal{0, 0, 0};
      if (!AreaNormal(area, normal)) continue;
      for (std::size_t g = 0; g < groups.groups.size(); ++g) {
        const auto& n = groups.normals[g];
        if (KOORDGLEICH(n[0], n[1], n[2], normal[0], normal[1], normal[2]) != 0) {
          groups.groups[g].holes.emplace_back(layer, area);
          break;
        }
      }
      continue;
    }
    if (mode != 0 && mode != 1) continue;
    REVFLA(area, 0);
    if (mode == 0)
      FLHDL(area);
    else
      FLSCHNHDL(area);
    REVFLA(area, 0);
  }
}

void FLLISENDE(FaceGroups& groups) {
  for (const FaceGroups::Group& group : groups.groups) {
    SETEBENE(group.layer);
    if (group.holes.empty()) {
      FLHDL(group.area);
      continue;
    }
    int32_t first = 0;
    FLHDLANF(first);
    AreaFields a;
    const int32_t n = OutlineToTop(group.area, a);
    int32_t kept = 0, last = 0;
    double nx = 0, ny = 0, nz = 0;
    if (n >= 3) FLHDLAUSS(a.type, n, kept, last, nx, ny, nz);
    if (kept == 0 || last - first < 3) {
      // The outer contour vanished: no face, and no cut lines to make of its
      // holes either.
      CDBUF.DBUFANZ = 1;
      continue;
    }
    int32_t s = CDBUF.DBUFANZ;
    for (const auto& [holeLayer, hole] : group.holes) {
      SETEBENE(holeLayer);
      AreaFields h;
      const int32_t m = OutlineToTop(hole, h);
      if (m >= 3) FLHDLLOCH(m, kept, last);
    }
    SETEBENE(group.layer);
    last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
    if (CDBUF.DBUFANZ > s) DBUFUEBERL(s, last);
    if (last - first >= 3)
      HDLFLAECHE(first, last, nx, ny, nz);
    else
      CDBUF.DBUFANZ = 1;
  }
  groups.groups.clear();
  groups.normals.clear();
}
