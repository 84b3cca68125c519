#include "kernel/export2d_standin.h"

#include "kernel/body_export.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/polyline_export.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

KernelExportPolygonState CEXPPOLY{};

namespace {

Export2DPolygons g_standIn;
Export2DPolygons* g_installed = &g_standIn;

struct P3 {
  double x, y, z;
};

std::vector<P3> FacePoints(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t pts[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(a.outline, 0, pts, nullptr, nullptr, kMaxOutline, n);
  std::vector<P3> out;
  for (int32_t i = 1; i <= n; ++i) {
    P3 p{};
    GETPKTM(pts[i], p.x, p.y, p.z);
    out.push_back(p);
  }
  return out;
}

// The segments in which the faces meet the plane z = h.
std::vector<std::pair<P3, P3>> SectionSegments(int32_t faces, double h) {
  std::vector<std::pair<P3, P3>> segments;
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    const std::vector<P3> p = FacePoints(face);
    std::vector<P3> cuts;
    for (size_t i = 0; i < p.size(); ++i) {
      const P3& a = p[i];
      const P3& b = p[(i + 1) % p.size()];
      if ((a.z < h) == (b.z < h)) continue;
      const double t = (h - a.z) / (b.z - a.z);
      cuts.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), h});
    }
    for (size_t i = 0; i + 1 < cuts.size(); i += 2) segments.emplace_back(cuts[i], cuts[i + 1]);
  }
  return segments;
}

bool Same(const P3& a, const P3& b) {
  return std::fabs(a.x - b.x) <= kKernelTolerance && std::fabs(a.y - b.y) <= kKernelTolerance;
}

void AppendEntry(const P3& p, int32_t pen) {
  const int32_t row = CEXP2D.firstIndex;
  if (row < 1 || row > kExportRows) return;
  CEXP2D.x[row] = p.x;
  CEXP2D.y[row] = p.y;
  CEXP2D.z[row] = p.z;
  CEXP2D.attr1[row] = static_cast<int16_t>(pen);
  CEXP2D.attr2[row] = 1;
  ++CEXP2D.firstIndex;
}

// Chains the segments into closed outlines appended as entries (each loop
// closed by repeating its first point; pen 0 on a loop's first entry
// separates the loops).
void AppendLoops(std::vector<std::pair<P3, P3>> segments, bool closed) {
  while (!segments.empty()) {
    std::vector<P3> loop{segments.front().first, segments.front().second};
    segments.erase(segments.begin());
    for (bool found = true; found;) {
      found = false;
      for (auto it = segments.begin(); it != segments.end(); ++it) {
        if (Same(it->first, loop.back()) || Same(it->second, loop.back())) {
          loop.push_back(Same(it->first, loop.back()) ? it->second : it->first);
          segments.erase(it);
          found = true;
          break;
        }
      }
    }
    if (closed && loop.size() > 2 && !Same(loop.front(), loop.back())) loop.push_back(loop.front());
    for (size_t i = 0; i < loop.size(); ++i) AppendEntry(loop[i], i == 0 ? 0 : 1);
  }
}

}  // namespace

Export2DPolygons& Export2D() { return *g_installed; }

Export2DPolygons* SetExport2DPolygons(Export2DPolygons* polygons) {
  Export2DPolygons* previous = g_installed;
  g_installed = polygons ? polygons : &g_standIn;
  return previous;
}

// Nothing is written: there is no 2D drawing to write to.
void Export2DPolygons::FIGLISEXP2D(int32_t, int32_t, int32_t) {}
void Export2DPolygons::FLUMRISS2D(int32_t, int32_t, int32_t) {}
void Export2DPolygons::FIGANSICHT(int32_t, int32_t, int32_t, int32_t) {}
void Export2DPolygons::GESCHSCHNITT(double& lower, double& upper) {
  // No storey table here: the section range is the reference plane itself.
  lower = CEXPPOLY.referenceHeight;
  upper = CEXPPOLY.referenceHeight;
}
// No storey clip: the rows stay as they are.
void Export2DPolygons::ZCLIPPOLY(int32_t&) {}
void Export2DPolygons::ZSCHNPOLY(double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void Export2DPolygons::POLYEBENE(int32_t n, double& nx, double& ny, double& nz) {
  nx = ny = nz = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t a = kExportRows - i, b = i + 1 < n ? a - 1 : kExportRows;
    nx += (CEXP2D.y[a] - CEXP2D.y[b]) * (CEXP2D.z[a] + CEXP2D.z[b]);
    ny += (CEXP2D.z[a] - CEXP2D.z[b]) * (CEXP2D.x[a] + CEXP2D.x[b]);
    nz += (CEXP2D.x[a] - CEXP2D.x[b]) * (CEXP2D.y[a] + CEXP2D.y[b]);
  }
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (len > 0) nx /= len, ny /= len, nz /= len;
}
void Export2DPolygons::FLSCHNKLASS(int32_t faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped) {
  cut = below = above = sloped = 0;
  const double h = CEXPPOLY.referenceHeight;
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    const std::vector<P3> p = FacePoints(face);
    if (p.empty()) continue;
    double lo = p[0].z, hi = p[0].z, nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const P3& a = p[i];
      const P3& b = p[(i + 1) % p.size()];
      lo = std::min(lo, a.z);
      hi = std::max(hi, a.z);
      nx += (a.y - b.y) * (a.z + b.z);
      ny += (a.z - b.z) * (a.x + b.x);
      nz += (a.x - b.x) * (a.y + b.y);
    }
    if (lo < h && hi > h) cut = 1;
    if (lo < h) below = 1;
    if (hi > h) above = 1;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0 && std::fabs(nz / len) > 0.01 && std::fabs(nz / len) < 0.99) sloped = 1;
  }
}
void Export2DPolygons::KOERPERSCHNITT(int32_t faces, int32_t& cut, int32_t& result) {
  const int32_t first = CEXP2D.firstIndex;
  const auto segments = SectionSegments(faces, CEXPPOLY.referenceHeight);
  cut = segments.empty() ? 0 : 1;
  AppendLoops(segments, true);
  result = CEXP2D.firstIndex - first;
}
void Export2DPolygons::KOERPERSCHNITTN(const int32_t* faceLists, int32_t count, int32_t& cut, int32_t& result) {
  const int32_t first = CEXP2D.firstIndex;
  std::vector<std::pair<P3, P3>> segments;
  for (int32_t i = 0; i < count; ++i) {
    auto more = SectionSegments(faceLists[i], CEXPPOLY.referenceHeight);
    segments.insert(segments.end(), more.begin(), more.end());
  }
  cut = segments.empty() ? 0 : 1;
  AppendLoops(segments, true);
  result = CEXP2D.firstIndex - first;
}
void Export2DPolygons::FLSCHNITTLIN(int32_t faces) {
  AppendLoops(SectionSegments(faces, CEXPPOLY.referenceHeight), false);
}
void Export2DPolygons::POLYABZUG(int32_t, int32_t& flag) { flag = 1; }
void Export2DPolygons::SCHNPOLYTEST() {}
void Export2DPolygons::SCHNPOLYFL(int32_t, int32_t& record) { record = 0; }
void Export2DPolygons::ZNGPOLYLINIE(int32_t firstRow, int32_t lastRow, int32_t layer, int32_t& status) {
  status = 0;
  if (CBEFEHL.export2DFile != 0) ZNGPOLYLINIEROWS(firstRow, lastRow, 1, layer, status);
}
void Export2DPolygons::Wand10FromCut(int32_t, int32_t, int32_t& record, int32_t& typeCode) {
  record = 0;
  typeCode = 24;
}
void Export2DPolygons::ZNGWANDDB(int32_t) {}
void Export2DPolygons::DELREC(int32_t) {}
void Export2DPolygons::ZNGLINIE(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen,
                                int32_t lineType) {
  if (CBEFEHL.export2DFile != 0) ::ZNGLINIE(x1, y1, x2, y2, layer, pen, lineType);
}
void Export2DPolygons::HDLEBENE(int32_t n, int32_t, int32_t, int32_t& result, double, double, double) {
  result = n >= 3 ? 1 : 0;
}
void Export2DPolygons::HDLPOLYSICH(int32_t, int32_t, double, double, double) {}
void Export2DPolygons::HDLLINIE(int32_t) {}

int32_t FaceOutlineToRows(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t pts[kMaxOutline + 1], a1[kMaxOutline + 1], a2[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(a.outline, 1, pts, a1, a2, kMaxOutline, n);
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t row = kExportRows + 1 - i;
    GETPKTM(pts[i], CEXP2D.x[row], CEXP2D.y[row], CEXP2D.z[row]);
    CEXP2D.attr1[row] = static_cast<int16_t>(a1[i]);
    CEXP2D.attr2[row] = static_cast<int16_t>(a2[i]);
  }
  return n;
}
