#include "kernel/section_outlines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_export.h"
#include "kernel/area_outline.h"
#include "kernel/debug_file.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/face_lists.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"
#include "store/MemMem.h"

namespace {

constexpr double kUsed = 1.0;

double* Entry(int32_t e) { return CDBUF.DBUF[e]; }

void SetPair(int32_t e, int32_t colour, int32_t lineType) {
  CDBUF.DBUFATT[e][0] = static_cast<int16_t>(colour);
  CDBUF.DBUFATT[e][1] = static_cast<int16_t>(lineType);
}

// The lower stack may not reach the entries from above (DBUFANZ + 1 on):
// a body of more crossings than the buffer holds loses the rest of them.
void Overflow() { W10Line(" DBUFFER OVERFLOW!"); }

void ClearArc(int32_t e) { Entry(e)[3] = Entry(e)[4] = Entry(e)[5] = 0.0; }

double SectionHeight() { return CEXPPOLY.referenceHeight; }

// The faces of the lists in order, skipping empty cells.
template <class Visit>
void ForEachFace(const int32_t* faceLists, int32_t count, Visit visit) {
  for (int32_t l = 0; l < count; ++l) {
    int32_t cursor = faceLists[l], face = 0;
    while (LISNEXT(cursor, face) != 0)
      if (face >= 1) visit(face);
  }
}

// The face's unit normal; FLBOX (the global box) widened by its points and
// its own z range returned.
void FaceNormalAndDepth(int32_t face, double& nz, double& zmin, double& zmax) {
  double* box = GlobalBox();
  box[2] = 1e10;
  box[5] = -1e10;
  double nx = 0, ny = 0;
  int32_t error = 0;
  FLNORMALF(face, 0, nx, ny, nz, error);
  zmin = box[2];
  zmax = box[5];
}

bool BoxMissesWindow() {
  const double* box = GlobalBox();  // xmin, ymin, zmin, xmax, ymax, zmax
  const double* w = CKONST.window;  // x1, y1, x2, y2
  return box[0] > w[2] || box[1] > w[3] || w[0] > box[3] || w[1] > box[4];
}

// ATTRMODUS mode 5 for an edge whose line type may carry the arc mark 512.
void SectionAttributes(int32_t& colour, int32_t& lineType) {
  const bool arc = lineType > 512;
  if (arc) lineType -= 512;
  ATTRMODUS(5, colour, lineType);
  if (arc) lineType += 512;
}

// Copies the polygons of entries DBUFOFS down to DBUFANZ + 1 from DBUFUNT up.
void CopyToLowerStack() {
  for (int32_t e = CDBUF.DBUFOFS; e > CDBUF.DBUFANZ; --e) {
    if (CDBUF.DBUFUNT > CDBUF.DBUFANZ) {
      Overflow();
      return;
    }
    DBUFKOPIE(e, CDBUF.DBUFUNT);
    ++CDBUF.DBUFUNT;
  }
}

// The faces' cut, the reference face and the slope sum; FLBOX reset first.
struct BodyScan {
  int32_t cutFaces = 0;
  int32_t referenceFace = 0;
  double slope = 0.0;     // |nz| from the third face on
  double allSlope = 0.0;  // |nz| over every face
  int32_t faces = 0;
};

BodyScan ScanFaces(const int32_t* faceLists, int32_t count) {
  ResetGlobalBox();
  const double h = SectionHeight();
  BodyScan s;
  ForEachFace(faceLists, count, [&](int32_t face) {
    double nz = 0, zmin = 0, zmax = 0;
    FaceNormalAndDepth(face, nz, zmin, zmax);
    ++s.faces;
    if (zmin <= h && h <= zmax) ++s.cutFaces;
    if (s.faces == 1) s.referenceFace = face;
    if (s.faces == 2 && nz < 0) s.referenceFace = face;
    if (s.faces >= 3) s.slope += std::fabs(nz);
    s.allSlope += std::fabs(nz);
  });
  return s;
}

void MarkPolygonEnd(int32_t e) { Entry(e)[2] = kUsed; }

}  // namespace

void ATTRMODUS(const int32_t& mode, int32_t& colour, int32_t& lineType) {
  // The display modes' colours without the marker colour of mode 2.
  if (mode != 2) FARBMODUS(mode, colour, lineType);
}

void SCHNLAGEN(const int32_t* faceLists, const int32_t& count, int32_t& cut, int32_t& below, int32_t& above,
               int32_t& sloped) {
  cut = below = above = sloped = 0;
  ResetGlobalBox();
  const double h = SectionHeight();
  double lower = h, upper = h;
  Export2D().GESCHSCHNITT(lower, upper);
  bool anyCut = false, anyBelow = false, anyAbove = false;
  double slope = 0.0;
  int32_t k = 0;
  ForEachFace(faceLists, count, [&](int32_t face) {
    double nz = 0, zmin = 0, zmax = 0;
    FaceNormalAndDepth(face, nz, zmin, zmax);
    if (zmin <= h && h <= zmax) anyCut = true;
    if (zmin <= h && zmax > lower) anyBelow = true;
    if (zmax >= h && zmin < upper) anyAbove = true;
    if (++k >= 3) slope += std::fabs(nz);
  });
  if (BoxMissesWindow()) return;
  cut = anyCut ? 1 : 0;
  below = anyBelow && std::fabs(lower - h) > 1e-6 ? 1 : 0;
  above = anyAbove && std::fabs(upper - h) > 1e-6 ? 1 : 0;
  sloped = slope > 1e-6 ? 1 : 0;
}

void SCHNLAGE(const int32_t& faces, int32_t& cut, int32_t& below, int32_t& above, int32_t& sloped) {
  SCHNLAGEN(&faces, 1, cut, below, above, sloped);
}

void FIGLISTOP(const int32_t& figures, int32_t& n, const int32_t& top) {
  n = 0;
  int32_t points[kMaxOutline + 1], pens[kMaxOutline + 1], types[kMaxOutline + 1];
  int32_t count = 0;
  FIGLISPKT(figures, 1, points, pens, types, kMaxOutline, count);
  // The closing point too must stay above the lower stack.
  const int32_t room = top - std::max(CDBUF.DBUFUNT, 1);
  if (count > room) {
    Overflow();
    count = room;
  }
  if (count < 1) return;
  // The figures in the order FIGLISPKT took them: figure k ends at vertex k,
  // so the edge from vertex k is figure k + 1 (figure 1 closes the outline).
  std::vector<int32_t> figs;
  figs.reserve(static_cast<size_t>(count));
  int32_t cursor = figures, fig = 0;
  while (static_cast<int32_t>(figs.size()) < count && LISNEXT(cursor, fig) != 0) {
    int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
    if (fig >= 1 && Records().getFig(fig, sub, pen, lt, q, 5) >= 1) figs.push_back(fig);
  }
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t e = top + 1 - k;
    double* p = Entry(e);
    GETPKTM(points[k], p[0], p[1], p[2]);
    p[2] = 0.0;
    ClearArc(e);
    const int32_t next = k < count ? k + 1 : 1;
    int32_t colour = pens[next], lineType = types[next];
    ATTRMODUS(5, colour, lineType);
    if (next - 1 < static_cast<int32_t>(figs.size())) {
      int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
      const int32_t m = Records().getFig(figs[static_cast<size_t>(next - 1)], sub, pen, lt, q, 5);
      if (sub == type_code::kFourPointArc && m >= 4) {
        BOG4PMITTE(q, p[3], p[4], p[5]);
        if (p[5] > 0) lineType += 512;
      }
    }
    SetPair(e, colour, lineType);
  }
  DBUFKOPIE(top, top - count);
  n = count + 1;
}

void FLSCHNITT(const int32_t& face, const int32_t& start, int32_t& count) {
  count = 0;
  AreaFields f;
  Records().getArea(face, f);
  int32_t points[kMaxOutline + 1], pens[kMaxOutline + 1], types[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(f.outline, 2, points, pens, types, kMaxOutline, n);
  if (n < 2) return;
  const double h = SectionHeight();
  // Work arrays of the kernel's single thread: no allocation per face.
  static Punkt3D v[kMaxOutline + 1];
  for (int32_t i = 1; i <= n; ++i) GETPKTM(points[i], v[i].x, v[i].y, v[i].z);
  const auto side = [h](const Punkt3D& p) { return p.z > h ? -1 : 1; };
  int32_t e = start;
  for (int32_t i = 1; i <= n; ++i) {
    const Punkt3D& a = v[i];
    const Punkt3D& b = v[i < n ? i + 1 : 1];
    if (side(a) == side(b)) continue;
    if (e > CDBUF.DBUFANZ) {
      Overflow();
      break;
    }
    double x = 0, z = 0, y = 0;
    int32_t flag = 0;
    SCHNLINLIN3(a.x, a.z, a.y, b.x, b.z, b.y, 0.0, h, 1.0, h, x, z, y, flag);
    double* p = Entry(e);
    p[0] = x;
    p[1] = y;
    p[2] = 0.0;
    ClearArc(e);
    // The pair just before the crossed edge in the outline's arrays,
    // which FIGLISPKT keeps at the edge's first vertex.
    int32_t colour = pens[i], lineType = types[i];
    SectionAttributes(colour, lineType);
    SetPair(e, colour, lineType);
    ++e;
  }
  int32_t m = e - start;
  if (m > 1) {
    // Along the cut line: by x, or by y when the points share their x.
    int32_t other = 0;
    for (int32_t i = 1; i < m && other == 0; ++i)
      if (!XYGLEICH(Entry(start)[0], Entry(start)[1], Entry(start + i)[0], Entry(start + i)[1])) other = i;
    if (other != 0) {
      const int key = GLEICH(Entry(start)[0], Entry(start + other)[0]) ? 1 : 0;
      struct Cut {
        double p[6];
        int16_t pair[2];
      };
      static Cut cuts[kMaxOutline + 1];
      for (int32_t i = 0; i < m; ++i) {
        std::memcpy(cuts[i].p, Entry(start + i), sizeof cuts[i].p);
        cuts[i].pair[0] = CDBUF.DBUFATT[start + i][0];
        cuts[i].pair[1] = CDBUF.DBUFATT[start + i][1];
      }
      std::stable_sort(cuts, cuts + m, [key](const Cut& a, const Cut& b) { return a.p[key] < b.p[key]; });
      for (int32_t i = 0; i < m; ++i) {
        std::memcpy(Entry(start + i), cuts[i].p, sizeof cuts[i].p);
        SetPair(start + i, cuts[i].pair[0], cuts[i].pair[1]);
      }
    }
  }
  // A pair of coincident points at the front is no segment.
  int32_t first = start;
  while (m - (first - start) >= 2 && XYGLEICH(Entry(first)[0], Entry(first)[1], Entry(first + 1)[0], Entry(first + 1)[1]))
    first += 2;
  if (first > start) {
    for (int32_t i = first; i < start + m; ++i) DBUFKOPIE(i, start + (i - first));
    m -= first - start;
  }
  count = m;
}

void SEGPOLY(const int32_t& start, const int32_t& end, int32_t& n) {
  n = 0;
  int32_t last = end;
  // Odd trailing points belong to no segment.
  if ((last - start + 1) % 2 != 0) --last;
  int32_t w = CDBUF.DBUFOFS;  // next entry of the polygons, downwards
  const auto used = [](int32_t e) { return Entry(e)[2] == kUsed; };
  const auto partner = [start](int32_t e) { return (e - start) % 2 == 0 ? e + 1 : e - 1; };
  bool full = false;
  const auto put = [&](int32_t from) {
    // The polygons grow down towards the segments.
    if (w <= last) {
      if (!full) Overflow();
      full = true;
      return false;
    }
    DBUFKOPIE(from, w);
    Entry(w)[2] = 0.0;
    --w;
    return true;
  };
  while (last > start && !full) {
    const int32_t a = start, b = start + 1;
    const int32_t first = w;
    if (!put(a) || !put(b)) break;
    Entry(b)[2] = kUsed;
    double ex = Entry(b)[0], ey = Entry(b)[1];
    for (;;) {
      int32_t best = 0;
      double bestDistance = 1e20;
      for (int32_t e = start; e <= last; ++e) {
        if (used(e)) continue;
        const double d = ABST2D(ex, ey, Entry(e)[0], Entry(e)[1]);
        if (d < bestDistance) {
          bestDistance = d;
          best = e;
        }
      }
      if (best == a || best == 0) break;
      const int32_t other = partner(best);
      if (!put(other)) break;
      // The partner's pair describes the edge just added.
      SetPair(w + 2, CDBUF.DBUFATT[other][0], CDBUF.DBUFATT[other][1]);
      Entry(best)[2] = kUsed;
      Entry(other)[2] = kUsed;
      ex = Entry(other)[0];
      ey = Entry(other)[1];
    }
    const int32_t lowest = w + 1;
    SetPair(lowest, CDBUF.DBUFATT[first][0], CDBUF.DBUFATT[first][1]);
    Entry(a)[2] = kUsed;
    // Pack the free segments to the front.
    int32_t to = start;
    for (int32_t s = start; s < last; s += 2) {
      if (used(s) || used(s + 1)) continue;
      if (to != s) {
        DBUFKOPIE(s, to);
        DBUFKOPIE(s + 1, to + 1);
      }
      to += 2;
    }
    last = to - 1;
    double nx = 0, ny = 0, nz = 0;
    DBUFNORMBER(lowest, first, 1, nx, ny, nz);
    if (nz < 0) DBUFUMKEHR(lowest - 1, first - lowest + 1);
    MarkPolygonEnd(lowest);
    CDBUF.DBUFATT[lowest][0] = 0;
  }
  // A polygon cut short by a full buffer still ends.
  if (full && w < CDBUF.DBUFOFS && Entry(w + 1)[2] != kUsed) {
    MarkPolygonEnd(w + 1);
    CDBUF.DBUFATT[w + 1][0] = 0;
  }
  const int32_t lowest = w + 1;
  n = CDBUF.DBUFOFS - lowest + 1;
  for (int32_t e = lowest; e <= CDBUF.DBUFOFS; ++e) ClearArc(e);
}

void KSCHNITT(const int32_t* faceLists, const int32_t& count, const int32_t& copy, int32_t& cut, int32_t& chained) {
  chained = 0;
  cut = 0;
  CDBUF.DBUFOFS = CDBUF.DBUFANZ;
  const BodyScan s = ScanFaces(faceLists, count);
  if (s.cutFaces == 0) return;
  cut = 1;
  if (BoxMissesWindow()) return;
  AreaFields ref;
  Records().getArea(s.referenceFace, ref);
  int32_t n = 0;
  if (s.slope <= 1e-6 && ref.type != 3) {
    // A prism: its cut is its base outline, arcs staying arcs.
    FIGLISTOP(ref.outline, n, CDBUF.DBUFOFS);
    if (n > 0) MarkPolygonEnd(CDBUF.DBUFOFS - n + 1);
  } else {
    int32_t e = CDBUF.DBUFUNT;
    ForEachFace(faceLists, count, [&](int32_t face) {
      int32_t m = 0;
      FLSCHNITT(face, e, m);
      e += m;
    });
    SEGPOLY(CDBUF.DBUFUNT, e - 1, n);
    chained = 1;
  }
  CDBUF.DBUFANZ = CDBUF.DBUFOFS - n;
  if (copy == 1) CopyToLowerStack();
}

void KSCHNITT1(const int32_t& faces, const int32_t& copy, int32_t& cut, int32_t& chained) {
  KSCHNITT(&faces, 1, copy, cut, chained);
}

void FLASCHNITT(const int32_t& faces, const int32_t& copy, int32_t& cut, int32_t& segments) {
  segments = 0;
  cut = 0;
  CDBUF.DBUFOFS = CDBUF.DBUFANZ;
  const BodyScan s = ScanFaces(&faces, 1);
  if (s.cutFaces == 0) return;
  cut = 1;
  if (BoxMissesWindow()) return;
  if (s.faces == 1 && GLEICH(s.allSlope, 1.0)) {
    AreaFields f;
    Records().getArea(s.referenceFace, f);
    int32_t n = 0;
    FIGLISTOP(f.outline, n, CDBUF.DBUFOFS);
    if (n > 0) MarkPolygonEnd(CDBUF.DBUFOFS - n + 1);
    CDBUF.DBUFANZ = CDBUF.DBUFOFS - n;
    if (copy == 1) CopyToLowerStack();
    return;
  }
  ForEachFace(&faces, 1, [&](int32_t face) {
    int32_t m = 0;
    FLSCHNITT(face, CDBUF.DBUFUNT, m);
    for (int32_t i = 0; i + 1 < m; i += 2) {
      ClearArc(CDBUF.DBUFUNT + i);
      CDBUF.DBUFATT[CDBUF.DBUFUNT + i + 1][0] = 0;
    }
    CDBUF.DBUFUNT += m - m % 2;
  });
  segments = 1;
}
