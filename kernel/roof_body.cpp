// The roof body: the faces of a roof made to share their edges, and with a
// thickness the underside, the end faces along the free edges and the faces
// that close gaps in the underside.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/roof_body.h"
#include "kernel/startup.h"
#include "geom/Punkt3D.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using namespace facework;

namespace {

bool Equal(double a, double b) { return GLEICH(a, b) != 0; }

struct Face {
  int32_t top = 0;
  int32_t under = 0;
  double n[3] = {0, 0, 0};
  double d = 0;
};

// The roof body's work data, one roof at a time.
struct Body {
  std::vector<Face> faces;
  double t = 0;
  double emin = 1e10, emax = -1e10;
  int32_t style = 1;
  // The faces whose top outline holds a figure, lowest first.
  std::unordered_map<int32_t, std::vector<size_t>> facesOfFigure;
};

bool Normal(int32_t area, double n[3]) {
  int32_t error = 0;
  FLNORMALF(area, 0, n[0], n[1], n[2], error);
  return error == 0;
}

double PlaneValue(const double n[3], double d, const Xyz& p) { return n[0] * p.x + n[1] * p.y + n[2] * p.z + d; }

// Step 3: faces that do not face upwards go; free edges that run against
// the outline's direction are turned round.
int32_t KeepUpward(int32_t faces) {
  std::vector<int32_t> kept;
  bool dropped = false;
  int32_t face = 0;
  while (faces > 0) {
    faces = LISPOP(faces, face);
    if (face < 1) continue;
    double n[3];
    if (Normal(face, n) && (n[2] < 0 || Equal(n[2], 0.0))) {
      Records().delArea(face);
      dropped = true;
      continue;
    }
    kept.push_back(face);
  }
  if (dropped) {
    for (int32_t f : kept) {
      const std::vector<int32_t> outline = Outline(ReadArea(f).outline);
      for (size_t k = 1; k < outline.size(); ++k) {
        if (Records().figureUses(outline[k]) != 1) continue;
        const Fig fig = ReadFig(outline[k]), before = ReadFig(outline[k - 1]);
        if (fig.First() == before.First() || fig.First() == before.Last()) REVFIG(outline[k]);
      }
    }
  }
  int32_t list = 0;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) list = LISPUSH(list, *it);
  return list;
}

// Step 5: an underside face parallel to every top face.
void MakeUndersides(Body& b, int32_t faces) {
  IDXSETTAG(0, 0);
  int32_t face = 0;
  while (faces > 0) {
    faces = LISPOP(faces, face);
    if (face < 1) continue;
    const AreaFields top = ReadArea(face);
    Face entry;
    entry.top = face;
    if (!Normal(face, entry.n)) {
      Records().delArea(face);
      continue;
    }
    double o[3] = {b.t * entry.n[0], b.t * entry.n[1], b.t * entry.n[2]};
    const double h = std::hypot(o[0], o[1]);
    if (!Equal(h, 0.0)) {
      const double c = std::cos(std::atan2(o[2], h));
      if (!Equal(c, 0.0)) {
        const double length = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
        o[0] *= length / c / h;
        o[1] *= length / c / h;
        o[2] = 0;
      }
    }
    PKTSETTAG(0, 0);
    std::vector<int32_t> under;
    const auto below = [&](int32_t p) {
      int32_t q = PKTGETTAG(p);
      if (q > 0) {
        PKTREF(q);
        return q;
      }
      const Xyz at = At(p);
      PKTNEU(at.x - o[0], at.y - o[1], at.z - o[2], q);
      PKTSETTAG(p, q);
      return q;
    };
    for (int32_t fig : Outline(top.outline)) {
      const Fig f = ReadFig(fig);
      const int32_t first = below(f.First());
      const int32_t last = below(f.Last());
      const int32_t pts[2] = {first, last};
      under.push_back(Records().putLine(f.pen, f.lineType, pts));
      if (under.size() == 1) {
        const Xyz q = At(first);
        entry.d = -(entry.n[0] * q.x + entry.n[1] * q.y + entry.n[2] * q.z);
      }
    }
    entry.under = NewArea(top.type, under, Records().copySurfaceMaterial(top.material));
    b.faces.push_back(entry);
  }
}

// A closed outline with its neighbours: entry k (1..N) has k-1 and k+1.
std::vector<int32_t> Padded(int32_t list) {
  std::vector<int32_t> v = Outline(list);
  if (v.empty()) return v;
  v.insert(v.begin(), v.back());
  v.push_back(v[1]);
  return v;
}

// DACHUNTKANT: the underside edge k of face i cut at the neighbour's
// underside plane, or at the vertical plane through a free edge.
void TrimUnderEdge(const Body& b, size_t i, const std::vector<int32_t>& a, const std::vector<int32_t>& u, size_t k) {
  const Face& face = b.faces[i];
  const int32_t e = a[k];
  const Face* neighbour = nullptr;
  if (auto it = b.facesOfFigure.find(e); it != b.facesOfFigure.end())
    for (size_t j : it->second)
      if (j != i) {
        neighbour = &b.faces[j];
        break;
      }
  double n[3], d = 0;
  if (neighbour) {
    for (int c = 0; c < 3; ++c) n[c] = neighbour->n[c];
    d = neighbour->d;
  } else {
    const Fig fe = ReadFig(e);
    const Xyz p1 = At(fe.First()), p2 = At(fe.Last());
    const double h = std::hypot(p2.x - p1.x, p2.y - p1.y);
    if (Equal(h, 0.0)) return;
    // The eaves: the face's first edge, horizontal; the end faces treat it.
    if (k == 1 && Equal(p1.z, p2.z)) return;
    n[0] = -(p2.y - p1.y) / h;
    n[1] = (p2.x - p1.x) / h;
    n[2] = 0;
    d = -(n[0] * p1.x + n[1] * p1.y);
  }
  const Fig bk = ReadFig(u[k]), bPrev = ReadFig(u[k - 1]), bNext = ReadFig(u[k + 1]);
  for (int32_t x : {bk.First(), bk.Last()}) {
    int32_t other = 0;
    if (bPrev.First() == x)
      other = bPrev.Last();
    else if (bPrev.Last() == x)
      other = bPrev.First();
    else if (bNext.First() == x)
      other = bNext.Last();
    else if (bNext.Last() == x)
      other = bNext.First();
    if (other == 0) continue;
    const Xyz pk = At(other), px = At(x);
    const double fK = PlaneValue(n, d, pk), fX = PlaneValue(n, d, px);
    Xyz moved = px;
    if (std::fabs(fX - fK) >= 1e-9) {
      const double s = -fK / (fX - fK);
      moved = {pk.x + (px.x - pk.x) * s, pk.y + (px.y - pk.y) * s, pk.z + (px.z - pk.z) * s};
    } else {
      // The adjacent edge runs parallel to the plane: go across the face.
      const double w[3] = {px.x - pk.x, px.y - pk.y, px.z - pk.z};
      const double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
      if (len > 0) {
        const double* m = face.n;
        const double c[3] = {(m[1] * w[2] - m[2] * w[1]) / len, (m[2] * w[0] - m[0] * w[2]) / len,
                             (m[0] * w[1] - m[1] * w[0]) / len};
        const Xyz y = {px.x + c[0], px.y + c[1], px.z + c[2]};
        const double fY = PlaneValue(n, d, y);
        if (std::fabs(fX - fY) >= 1e-9) {
          const double s = -fY / (fX - fY);
          moved = {y.x + (px.x - y.x) * s, y.y + (px.y - y.y) * s, y.z + (px.z - y.z) * s};
        }
      }
    }
    PKTPUT(x, moved.x, moved.y, moved.z);
  }
}

bool InPlanBox(const Xyz& p, const Xyz& a, const Xyz& b) {
  const double tol = CALLG.tolerance > 0 ? CALLG.tolerance : kKernelTolerance;
  return p.x >= std::min(a.x, b.x) - tol && p.x <= std::max(a.x, b.x) + tol && p.y >= std::min(a.y, b.y) - tol &&
         p.y <= std::max(a.y, b.y) + tol;
}

// DACHUNTVERB: neighbouring faces share one underside figure per top figure.
void MergeUndersides(Body& b) {
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  for (Face& face : b.faces) {
    const std::vector<int32_t> a = Outline(ReadArea(face.top).outline);
    std::vector<int32_t> u = Outline(ReadArea(face.under).outline);
    if (a.size() != u.size()) continue;
    bool changed = false;
    for (size_t k = 0; k < a.size(); ++k) {
      const int32_t shared = IDXGETTAG(a[k]);
      const Fig top = ReadFig(a[k]);
      if (shared == 0) {
        IDXSETTAG(a[k], u[k]);
        const Fig f = ReadFig(u[k]);
        int32_t ends[2] = {f.First(), f.Last()};
        const int32_t tops[2] = {top.First(), top.Last()};
        for (int m = 0; m < 2; ++m) {
          const int32_t tag = PKTGETTAG(tops[m]);
          if (tag == 0) {
            PKTSETTAG(tops[m], ends[m]);
          } else if (tag != ends[m] && Same(At(tag), At(ends[m]))) {
            MovePointRef(ends[m], tag);
            ends[m] = tag;
          }
        }
        if (ends[0] != f.First() || ends[1] != f.Last()) SetEnds(u[k], f, ends[0], ends[1]);
        continue;
      }
      if (shared == u[k]) continue;
      const Fig own = ReadFig(u[k]), other = ReadFig(shared);
      int32_t ends[2] = {other.First(), other.Last()};
      const int32_t mine[2] = {own.First(), own.Last()};
      const int32_t tops[2] = {top.First(), top.Last()};
      const auto take = [&](int m) {
        MovePointRef(ends[m], mine[m]);
        ends[m] = mine[m];
        PKTSETTAG(tops[m], mine[m]);
      };
      if (Same(At(mine[0]), At(mine[1]))) {
        // Our copy has no length: the other stays as it is.
      } else if (Same(At(ends[0]), At(ends[1]))) {
        for (int m = 0; m < 2; ++m)
          if (ends[m] != mine[m]) take(m);
      } else {
        const Xyz e0 = At(ends[0]), e1 = At(ends[1]);
        for (int m = 0; m < 2; ++m)
          if (mine[m] != ends[m] && InPlanBox(At(mine[m]), e0, e1)) take(m);
      }
      if (ends[0] != other.First() || ends[1] != other.Last()) SetEnds(shared, other, ends[0], ends[1]);
      DELRECOBJ(u[k]);
      REFOBJ(shared);
      u[k] = shared;
      changed = true;
    }
    if (changed) Rewrite(face.under, u);
  }
}

// Step 8: the end-face style and the range of the faces' normal elevations.
void ChooseStyle(Body& b) {
  b.style = static_cast<int32_t>(Services().IGTPAR(442));
  bool sloped = false;
  for (const Face& f : b.faces) {
    const double h = std::hypot(f.n[0], f.n[1]);
    if (Equal(h, 0.0)) continue;
    sloped = true;
    const double e = std::atan2(f.n[2], h);
    b.emin = std::min(b.emin, e);
    b.emax = std::max(b.emax, e);
  }
  // All faces equally steep, or none sloped at all: horizontal end faces
  // at the eaves, vertical ones elsewhere.
  if (!sloped || Equal(b.emin, b.emax)) b.style = 2;
}

// Where the end face's style puts the underside point below top point T.
void PlaceUnderPoint(const Body& b, const Face& face, const Fig& edge, int32_t under, int32_t topPoint) {
  const Xyz u = At(under), t = At(topPoint);
  if (b.style == 3) {
    const double s = std::sin(b.emax);
    if (s <= 1e-9) return;
    PKTPUT(under, t.x, t.y, t.z - b.t / s);
    return;
  }
  if (b.style != 1 || !Equal(u.z, t.z)) return;
  const double w = std::pow(b.t * std::tan(b.emin), 2) - std::pow(b.t * face.n[2], 2);
  // A face much less steep than the steepest: no move is defined.
  if (w < 0) return;
  const Xyz p1 = At(edge.First()), p2 = At(edge.Last());
  double fx = 0, fy = 0, delta = 0;
  int32_t flag = 0;
  LOTPKT(p1.x, p1.y, p2.x, p2.y, u.x, u.y, fx, fy, delta, flag);
  if (flag < 0 || delta <= 1e-9) return;
  const double g = std::hypot(t.x - u.x, t.y - u.y);
  if (g <= 1e-9) return;
  const double vx = (t.x - u.x) / g, vy = (t.y - u.y) / g;
  const double s = std::sqrt(w) / (delta / g);
  PKTPUT(under, u.x + vx * s, u.y + vy * s, u.z - b.t * face.n[2]);
}

// DACHABSNORM, DACHABSHORZ, DACHABSVERT: an end face along every free edge
// of face i, pushed onto the front of ends.
void EndFaces(const Body& b, const Face& face, int32_t& ends) {
  const std::vector<int32_t> a = Outline(ReadArea(face.top).outline);
  for (int32_t f : a) {
    if (Records().figureUses(f) != 1) continue;
    const int32_t u = IDXGETTAG(f);
    if (u <= 0) continue;
    REFOBJ(u);
    REFOBJ(f);
    const Fig top = ReadFig(f), under = ReadFig(u);
    const auto side = [&](int32_t t, int32_t p, bool upward) {
      const int32_t known = PKTGETTAG(t);
      if (known > 0) {
        REFOBJ(known);
        return known;
      }
      PlaceUnderPoint(b, face, top, p, t);
      const int32_t line = upward ? NewLine(top.pen, top.lineType, p, t) : NewLine(top.pen, top.lineType, t, p);
      PKTSETTAG(t, line);
      return line;
    };
    const int32_t l1 = side(top.First(), under.First(), true);
    const int32_t l2 = side(top.Last(), under.Last(), false);
    ends = LISPUSH(ends, NewArea(1, {u, l1, f, l2}, 0));
  }
}

// DACHLUECKE: lines that close the gaps between consecutive underside
// edges that no longer meet; each goes onto gaps too.
// The gap lines made so far by their two points: where two underside
// faces leave the same gap, the second takes the first one's line, so the
// gap is closed by one edge that both faces use.
using GapIndex = std::map<std::pair<int32_t, int32_t>, int32_t>;

void GapLines(int32_t under, int32_t& gaps, GapIndex& madeLines) {
  const std::vector<int32_t> u = Outline(ReadArea(under).outline);
  if (u.empty()) return;
  std::vector<int32_t> rebuilt;
  bool made = false;
  for (size_t k = 0; k < u.size(); ++k) {
    const int32_t pFig = u[k], qFig = u[k == 0 ? u.size() - 1 : k - 1];
    const Fig p = ReadFig(pFig), q = ReadFig(qFig);
    const bool meet = p.First() == q.First() || p.First() == q.Last() || p.Last() == q.First() || p.Last() == q.Last();
    if (!meet) {
      const Xyz p1 = At(p.First()), p2 = At(p.Last()), q1 = At(q.First()), q2 = At(q.Last());
      Xyz m;
      bool found = true;
      if (Same(p1, p2)) {
        m = p1;
      } else if (Same(q1, q2)) {
        m = q1;
      } else {
        const auto unit = [](const Xyz& a, const Xyz& b) {
          const double l = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
          return Xyz{(b.x - a.x) / l, (b.y - a.y) / l, (b.z - a.z) / l};
        };
        const Xyz up = unit(p1, p2), uq = unit(q1, q2);
        if (Same(up, uq) || Same(up, {-uq.x, -uq.y, -uq.z})) {
          m = InPlanBox(p1, q1, p2) ? p1 : p2;
        } else {
          int32_t flag = 0;
          SCHNLINLIN3(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, q1.x, q1.y, q2.x, q2.y, m.x, m.y, m.z, flag);
          found = flag == 0;
        }
      }
      if (found) {
        const auto plan = [&m](const Xyz& a) { return std::hypot(a.x - m.x, a.y - m.y); };
        const int32_t pEnd = plan(p1) < plan(p2) ? p.First() : p.Last();
        const int32_t qEnd = plan(q1) < plan(q2) ? q.First() : q.Last();
        const auto key = std::minmax(pEnd, qEnd);
        int32_t line = 0;
        if (auto it = madeLines.find(key); it != madeLines.end()) {
          line = it->second;
          REFOBJ(line);
          REMLIS(gaps, line);
        } else {
          line = NewLine(p.pen, p.lineType, pEnd, qEnd);
          madeLines.emplace(key, line);
          gaps = LISPUSH(gaps, line);
        }
        rebuilt.push_back(line);
        made = true;
      }
    }
    rebuilt.push_back(pFig);
  }
  if (made) Rewrite(under, rebuilt);
}

// DACHLUECKFL: chains of gap lines that close become faces.
void GapFaces(const Body& b, int32_t& gaps, int32_t& list) {
  if (gaps <= 0) return;
  const AreaFields like = ReadArea(b.faces.front().top);
  std::vector<int32_t> lines = Outline(gaps);
  DELLIS(gaps);
  gaps = 0;
  while (!lines.empty()) {
    std::vector<int32_t> chain = {lines.front()};
    const Fig f0 = ReadFig(lines.front());
    int32_t front = f0.First(), back = f0.Last();
    lines.erase(lines.begin());
    bool grown = true;
    while (grown && front != back) {
      grown = false;
      for (size_t i = 0; i < lines.size(); ++i) {
        const Fig f = ReadFig(lines[i]);
        if (f.First() == back || f.Last() == back) {
          back = f.First() == back ? f.Last() : f.First();
          chain.push_back(lines[i]);
        } else if (f.First() == front || f.Last() == front) {
          front = f.First() == front ? f.Last() : f.First();
          chain.insert(chain.begin(), lines[i]);
        } else {
          continue;
        }
        lines.erase(lines.begin() + static_cast<long>(i));
        grown = true;
        break;
      }
    }
    if (chain.size() < 3) continue;
    for (int32_t l : chain) REFOBJ(l);
    list = LISPUSH(list, NewArea(like.type, chain, Records().copySurfaceMaterial(like.material)));
  }
}

}  // namespace

void DACHKOERPER(int32_t& faces) {
  const int32_t savedView = CALLG.view.kind;
  CALLG.view.kind = 0;
  Body b;
  b.t = Services().GETPAR(441);
  DACHTOPO(faces);
  int32_t kept = KeepUpward(faces);
  faces = 0;
  int32_t result = kept;
  if (b.t >= 0.01 && kept > 0) {
    MakeUndersides(b, kept);
    result = 0;
    // Trimming of the undersides at their neighbours and the free edges.
    IDXSETTAG(0, 0);
    PKTSETTAG(0, 0);
    for (size_t i = 0; i < b.faces.size(); ++i)
      for (int32_t fig : Outline(ReadArea(b.faces[i].top).outline)) {
        std::vector<size_t>& owners = b.facesOfFigure[fig];
        if (owners.empty() || owners.back() != i) owners.push_back(i);
      }
    for (size_t i = 0; i < b.faces.size(); ++i) {
      const std::vector<int32_t> a = Padded(ReadArea(b.faces[i].top).outline);
      const std::vector<int32_t> u = Padded(ReadArea(b.faces[i].under).outline);
      if (a.size() != u.size()) continue;
      for (size_t k = 1; k + 1 < a.size(); ++k) TrimUnderEdge(b, i, a, u, k);
    }
    MergeUndersides(b);
    ChooseStyle(b);
    PKTSETTAG(0, 0);
    for (size_t i = b.faces.size(); i-- > 0;) EndFaces(b, b.faces[i], result);
    IDXSETTAG(0, 0);
    PKTSETTAG(0, 0);
    int32_t gaps = 0;
    GapIndex madeLines;
    for (const Face& f : b.faces) GapLines(f.under, gaps, madeLines);
    if (!b.faces.empty()) GapFaces(b, gaps, result);
    for (size_t i = b.faces.size(); i-- > 0;) {
      REVFLA(b.faces[i].under, 0);
      const AreaFields a = ReadArea(b.faces[i].under);
      Records().updArea(b.faces[i].under, 1, a.outline, a.material);
      result = LISPUSH(result, b.faces[i].under);
    }
    for (size_t i = b.faces.size(); i-- > 0;) {
      const AreaFields a = ReadArea(b.faces[i].top);
      Records().updArea(b.faces[i].top, 1, a.outline, a.material);
      result = LISPUSH(result, b.faces[i].top);
    }
  }
  DACHNULLKANT(result, faces);
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
  CALLG.view.kind = savedView;
}
