#include "kernel/face_routines.h"

#include "geom/Punkt3D.h"
#include "kernel/area_measure.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/cut_bodies.h"
#include "kernel/cut_geometry.h"
#include "kernel/cut_input.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/face_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "store/kernel_lists.h"
#include "store/MemMem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {

constexpr double kOnChord = 1e-6;

double Distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The outline's corners (model coordinates) and their box; false for an
// outline of fewer than three corners.
struct Outline {
  std::vector<std::array<double, 3>> corners;
  double lo[3] = {1e10, 1e10, 1e10}, hi[3] = {-1e10, -1e10, -1e10};
};
bool ReadOutline(int32_t face, Outline& o) {
  AreaFields a;
  Records().getArea(face, a);
  int32_t points[kMaxOutline + 1];
  int32_t count = 0;
  FIGLISPKT(a.outline, 0, points, nullptr, nullptr, kMaxOutline, count);
  o = Outline{};
  for (int32_t i = 1; i <= count; ++i) {
    std::array<double, 3> p{};
    GETPKTM(points[i], p[0], p[1], p[2]);
    o.corners.push_back(p);
    for (int k = 0; k < 3; ++k) o.lo[k] = std::min(o.lo[k], p[k]), o.hi[k] = std::max(o.hi[k], p[k]);
  }
  return o.corners.size() >= 3;
}

// Whether the point of the outline's plane lies inside the outline or on
// it, in the projection that drops the normal's largest component.
bool InsideOutline(const Outline& o, const double n[3], const double p[3]) {
  const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
  const int drop = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  bool inside = false;
  const std::size_t m = o.corners.size();
  for (std::size_t i = 0, j = m - 1; i < m; j = i++) {
    const auto& a = o.corners[i];
    const auto& b = o.corners[j];
    // On the edge: inside.
    const double cross = (b[u] - a[u]) * (p[v] - a[v]) - (b[v] - a[v]) * (p[u] - a[u]);
    const double length = std::hypot(b[u] - a[u], b[v] - a[v]);
    if (std::fabs(cross) <= kOnChord * std::max(length, 1.0) && p[u] >= std::min(a[u], b[u]) - kOnChord &&
        p[u] <= std::max(a[u], b[u]) + kOnChord && p[v] >= std::min(a[v], b[v]) - kOnChord &&
        p[v] <= std::max(a[v], b[v]) + kOnChord)
      return true;
    if ((a[v] > p[v]) != (b[v] > p[v]) && p[u] < (b[u] - a[u]) * (p[v] - a[v]) / (b[v] - a[v]) + a[u])
      inside = !inside;
  }
  return inside;
}

}  // namespace

int32_t FLCHPKTIN(const double& x, const double& y, const int32_t& area) {
  if (area <= 0 || ReadObj(area).cls != 5) return 0;
  AreaFields a;
  Records().getArea(area, a);
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(a.outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  if (n > 1 && points[n] == points[1]) --n;
  if (n < 1) return 0;
  // The vertices in view coordinates, the first repeated after the last.
  std::vector<double> xs(static_cast<std::size_t>(n) + 1), ys(static_cast<std::size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) {
    double z = 0;
    GETPKT(points[i + 1], xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)], z);
  }
  xs[static_cast<std::size_t>(n)] = xs[0];
  ys[static_cast<std::size_t>(n)] = ys[0];
  return PKTINPOLY(x, y, xs.data(), ys.data(), n + 1) > 0 ? 1 : 0;
}

void FLSTRAHL(const int32_t& element, const int32_t& face, int32_t& face1, int32_t& face2, int32_t& error) {
  face1 = face2 = 0;
  error = 0;
  double n[3] = {0, 0, 0};
  int32_t none = 0;
  Outline own;
  if (face > 0) FLNORMALF(face, 0, n[0], n[1], n[2], none);
  if (face <= 0 || none != 0 || !ReadOutline(face, own)) {
    error = 1;
    return;
  }
  const double q[3] = {(own.lo[0] + own.hi[0]) / 2, (own.lo[1] + own.hi[1]) / 2, (own.lo[2] + own.hi[2]) / 2};
  constexpr int32_t kLists = 16;
  int32_t lists[kLists] = {}, last = 0;
  GETFLLIS(element, lists, kLists, last);
  double best = -1e300, second = -1e300;
  int32_t lastType = 0;
  Outline other;
  for (int32_t l = 0; l < kLists && l < last; ++l)
    for (int32_t cursor = lists[l], f = 0; lists[l] > 0 && LISNEXT(cursor, f) != 0;) {
      if (f <= 0) continue;
      AreaFields a;
      Records().getArea(f, a);
      lastType = a.type;
      double m[3] = {0, 0, 0};
      int32_t missing = 0;
      FLNORMALF(f, 0, m[0], m[1], m[2], missing);
      if (missing != 0 || !ReadOutline(f, other)) continue;
      if (q[0] < other.lo[0] || q[0] > other.hi[0] || q[1] < other.lo[1] || q[1] > other.hi[1]) continue;
      const double along = m[0] * n[0] + m[1] * n[1] + m[2] * n[2];
      if (std::fabs(along) < 1e-10) continue;
      const double* r = other.corners.back().data();
      const double t = -(m[0] * (q[0] - r[0]) + m[1] * (q[1] - r[1]) + m[2] * (q[2] - r[2])) / along;
      const double hit[3] = {q[0] + t * n[0], q[1] + t * n[1], q[2] + t * n[2]};
      // The meeting point against the face's outline: in the plan view the
      // area's point test; in an elevation or section the faces met stand
      // on edge in the view's plan, so the test is made in the face's plane.
      const bool inside = CALLG.view.kind == 0 ? FLCHPKTIN(hit[0], hit[1], f) != 0 : InsideOutline(other, m, hit);
      if (!inside) continue;
      if (hit[2] > best) {
        face2 = face1, second = best;
        face1 = f, best = hit[2];
      } else if (hit[2] > second) {
        face2 = f, second = hit[2];
      }
    }
  // A single face met alone is both.
  if (face2 == 0 && face1 != 0 && lastType == 3) face2 = face1;
  if (face1 == 0 || face2 == 0) error = 1;
}

void FLEBENE(const int32_t& outline, double plane[3]) {
  plane[0] = plane[1] = plane[2] = 0;
  double n[3] = {0, 0, 0};
  int32_t error = 1;
  FLNORMAL(outline, n[0], n[1], n[2], 0, error);
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0)) return;
  for (double& v : n) v /= length;
  int32_t points[kMaxOutline + 1];
  int32_t count = 0;
  FIGLISPKT(outline, 0, points, nullptr, nullptr, kMaxOutline, count);
  if (count < 1) return;
  double p[3];
  GETPKTM(points[1], p[0], p[1], p[2]);
  const double c = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
  for (int k = 0; k < 3; ++k) plane[k] = -c * n[k];
}

int32_t PKTAUFSTRECKE(const double& x, const double& y, const double& z, const int32_t& figure) {
  if (figure <= 0) return 0;
  const ObjEntry e = ReadObj(figure);
  const ElementKind kind = KindOf(e.cls, e.type);
  const bool chord = kind == ElementKind::Line || kind == ElementKind::Bogen4P;
  if (!chord || !Records().getFig) return 0;
  int32_t subtype = 0, pen = 0, lineType = 0, ends[4] = {0, 0, 0, 0};
  const int32_t count = Records().getFig(figure, subtype, pen, lineType, ends, 4);
  if (count < 2) return 0;
  double a[3], b[3];
  const double p[3] = {x, y, z};
  GETPKTM(ends[0], a[0], a[1], a[2]);
  GETPKTM(ends[count - 1], b[0], b[1], b[2]);
  return std::fabs(Distance(p, a) + Distance(p, b) - Distance(a, b)) <= kOnChord ? 1 : 0;
}

namespace {

constexpr int32_t kCutLists = 9;
constexpr int32_t kDeductionArea = 17;
// Room for the points of the cut lines: two entries per line.
constexpr size_t kCutLineEntries = 20000;

std::vector<int32_t> FacesOf(int32_t element) {
  std::vector<int32_t> faces;
  int32_t lists[kCutLists] = {}, last = 0;
  GETFLLIS(element, lists, kCutLists, last);
  for (int32_t list : lists)
    for (int32_t cursor = list, face = 0; LISNEXT(cursor, face) != 0;)
      if (face > 0) faces.push_back(face);
  return faces;
}

// Whether the middle (mx, my) of the cut line from a to b lies on the
// plan of the element's section by the vertical plane through the line:
// on one of the cut edges that cutting the element's faces (or the outline
// of an element without faces) makes along the line. A face the line
// cannot cut leaves no section.
bool MiddleOnSection(int32_t element, const double a[2], const double b[2], double mx, double my) {
  CutWork& w = CutTable();
  w = CutWork{};
  w.slx[0] = a[0];
  w.sly[0] = a[1];
  w.slx[1] = b[0];
  w.sly[1] = b[1];
  w.nsl = 2;
  std::unordered_set<int32_t> loaded;
  for (int32_t figure : CutElementFigures(element)) {
    if (!loaded.insert(figure).second) continue;
    if (w.sfig.size() >= static_cast<size_t>(kMaxCutFigures)) return false;
    w.sfig.push_back(figure);
  }
  SFIGSCHN(0);
  bool on = false;
  if (!w.unsplittable) {
    std::vector<int32_t> outlines;
    for (int32_t face : FacesOf(element)) outlines.push_back(facework::ReadArea(face).outline);
    if (outlines.empty() && ReadObj(element).cls == 2) outlines.push_back(GETATT11(element));
    bool cut = true;
    for (int32_t outline : outlines) {
      int32_t pieces = 0, result = 0;
      SCHNTEILE(outline, 1, pieces, result);
      if (result % 2 != 0 || result < 0) {
        cut = false;
        break;
      }
    }
    for (size_t i = 0; cut && !on && i < w.newFigures.size(); ++i) {
      const facework::Fig edge = facework::ReadFig(std::abs(w.newFigures[i]));
      double xs[3] = {}, ys[3] = {}, z = 0.0;
      GETPKT(edge.First(), xs[0], ys[0], z);
      GETPKT(edge.Last(), xs[1], ys[1], z);
      xs[2] = xs[0];
      ys[2] = ys[0];
      on = PKTINPOLY(mx, my, xs, ys, 3) == 1;
    }
  }
  SCHNFREI();
  return on;
}

}  // namespace

int32_t SCHNBERUEHR(const int32_t& cutter, const int32_t& element) {
  const int32_t cut = GETATT(cutter, 18);
  const ObjEntry c = ReadObj(cut);
  if (c.cls == 2 && c.type == kDeductionArea) return SCHNFLCHTEST(cutter, element);
  std::vector<int32_t> ends;
  for (int32_t figure : c.cls == 1 ? std::vector<int32_t>{cut} : CutElementFigures(cut)) {
    const facework::Fig f = facework::ReadFig(figure);
    if (f.count < 2 || ends.size() + 2 > kCutLineEntries) continue;
    ends.push_back(f.First());
    ends.push_back(f.Last());
  }
  int32_t error = 0;
  SCHNPRUEF(element, error);
  if (error != 0 || ends.empty()) return 0;
  double box[6] = {};
  ELEMBOX(element, box[0], box[1], box[2], box[3], box[4], box[5]);
  CutWork saved = std::move(CutTable());
  bool touched = false;
  for (size_t i = 0; !touched && i + 1 < ends.size(); i += 2) {
    double a[2] = {}, b[2] = {}, z = 0.0;
    GETPKT(ends[i], a[0], a[1], z);
    GETPKT(ends[i + 1], b[0], b[1], z);
    if (XYGLEICH(a[0], a[1], b[0], b[1]) != 0) continue;
    const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
    if (mx < box[0] || mx > box[1] || my < box[2] || my > box[3]) continue;
    touched = MiddleOnSection(element, a, b, mx, my);
  }
  CutTable() = std::move(saved);
  if (touched) return 1;
  // A cut lying along the element's edges.
  std::vector<int32_t> edges;
  for (int32_t face : FacesOf(element))
    for (int32_t cursor = facework::ReadArea(face).outline, figure = 0; LISNEXT(cursor, figure) != 0;)
      edges.push_back(figure);
  if (edges.empty()) edges = CutElementFigures(element);
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  for (int32_t point : ends) {
    double p[3] = {};
    GETPKTM(point, p[0], p[1], p[2]);
    if (std::none_of(edges.begin(), edges.end(),
                     [&](int32_t edge) { return PKTAUFSTRECKE(p[0], p[1], p[2], edge) != 0; }))
      return 0;
  }
  return 1;
}
