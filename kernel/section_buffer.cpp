#include "kernel/section_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kernel/KernelServices.h"
#include "kernel/debug_file.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/pyramid_clip.h"
#include "kernel/view_state.h"
#include "kernel/views.h"

KernelSectionBuffer CDBUF;

namespace {

constexpr int32_t kTop = kSectionBufferEntries;

double* Entry(int32_t e) { return CDBUF.DBUF[e]; }

void Append(int32_t colour, int32_t lineType, double x, double y, double z, int32_t& status) {
  if (CDBUF.DBUFANZ < 1) CDBUF.DBUFANZ = 1;
  if (CDBUF.DBUFANZ > kTop) {
    W10Line(" DBUFFER OVERFLOW!");
    status = -20;
    return;
  }
  double* p = Entry(CDBUF.DBUFANZ);
  p[0] = x;
  p[1] = y;
  p[2] = z;
  CDBUF.DBUFATT[CDBUF.DBUFANZ][0] = static_cast<int16_t>(colour);
  CDBUF.DBUFATT[CDBUF.DBUFANZ][1] = static_cast<int16_t>(lineType);
  ++CDBUF.DBUFANZ;
  status = 0;
}

void Append(int32_t colour, int32_t lineType, double x, double y, double z) {
  int32_t status = 0;
  Append(colour, lineType, x, y, z, status);
}

// The open range start..DBUFANZ-1 becomes the top polygon (output point k
// to entry 10001 - k); n its count.
void OpenRangeToTop(int32_t start, int32_t& n) {
  n = CDBUF.DBUFANZ - start;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t from = start + k - 1, to = DBUFTOP(k);
    if (from == to) continue;
    std::memcpy(Entry(to), Entry(from), 3 * sizeof(double));
    CDBUF.DBUFATT[to][0] = CDBUF.DBUFATT[from][0];
    CDBUF.DBUFATT[to][1] = CDBUF.DBUFATT[from][1];
  }
}

// One Sutherland-Hodgman pass over the top polygon of n points into the open
// range from start. side(p) is -1, 0 or +1 (points of side >= 0 are kept);
// cut(q, p, out) intersects the segment q-p with the clip line. Where the
// polygon leaves the kept region the new point takes the cut pair (its edge
// runs along the cut), where it enters the pair of the point before. The
// number of points appended.
template <class Side, class Cut>
int32_t ClipPass(int32_t n, int32_t start, int32_t cutColour, int32_t cutLineType, Side side, Cut cut) {
  CDBUF.DBUFANZ = start;
  if (n <= 0) return 0;
  const auto crossing = [&](int32_t q, int32_t sq, int32_t p) {
    double out[3];
    cut(Entry(q), Entry(p), out);
    if (sq > 0) {
      Append(cutColour, cutLineType, out[0], out[1], out[2]);
    } else {
      Append(CDBUF.DBUFATT[q][0], CDBUF.DBUFATT[q][1], out[0], out[1], out[2]);
    }
  };
  const int32_t first = DBUFTOP(1);
  const int32_t sFirst = side(Entry(first));
  if (sFirst >= 0) Append(CDBUF.DBUFATT[first][0], CDBUF.DBUFATT[first][1], Entry(first)[0], Entry(first)[1],
                          Entry(first)[2]);
  int32_t q = first, sq = sFirst;
  for (int32_t k = 2; k <= n; ++k) {
    const int32_t p = DBUFTOP(k);
    const int32_t sp = side(Entry(p));
    if (sq + sp == 0) crossing(q, sq, p);
    if (sp >= 0) Append(CDBUF.DBUFATT[p][0], CDBUF.DBUFATT[p][1], Entry(p)[0], Entry(p)[1], Entry(p)[2]);
    q = p;
    sq = sp;
  }
  if (n > 1 && sq + sFirst == 0) crossing(q, sq, first);
  return CDBUF.DBUFANZ - start;
}

// Intersection of the segment a-b with the line (u3, w3)-(u4, w4) in the
// plane of coordinates iu and iw, the third coordinate interpolated.
void CutInPlane(const double* a, const double* b, int iu, int iw, double u3, double w3, double u4, double w4,
                double* out) {
  const int it = 3 - iu - iw;
  double u = 0, w = 0, t = 0;
  int32_t flag = 0;
  SCHNLINLIN3(a[iu], a[iw], a[it], b[iu], b[iw], b[it], u3, w3, u4, w4, u, w, t, flag);
  out[iu] = u;
  out[iw] = w;
  out[it] = t;
}

// A directed clip edge in the plane of coordinates iu and iw; its inside
// lies to the right.
struct ClipEdge {
  int iu, iw;
  double u1, w1, u2, w2;
};

// Clips the top polygon against the edges in turn. The output of every edge
// but the last goes back to the top region; the last stays in the open
// range. Ends early when an edge leaves fewer than two points.
// A window edge tests the point against the edge. A side plane of the
// pyramid runs between the eye and a window end in z = 0; its side of a
// point P is that of the edge's first end against the line from the second
// end to P (the window end against eye -> P, or the eye against window end
// -> P), which has the sign of P's side but measures the tolerance band at
// the window end or the eye.
int32_t Side(const ClipEdge& e, const double* p, bool pyramid) {
  if (pyramid) return PKTSEITE(e.u1, e.w1, e.u2, e.w2, p[e.iu], p[e.iw]);
  return PKTSEITE(p[e.iu], p[e.iw], e.u1, e.w1, e.u2, e.w2);
}

void ClipToEdges(const ClipEdge* edges, int count, int32_t start, int32_t& n, bool pyramid) {
  for (int i = 0; i < count; ++i) {
    const ClipEdge& e = edges[i];
    const int32_t m = ClipPass(
        n, start, 0, 0, [&](const double* p) { return Side(e, p, pyramid); },
        [&](const double* a, const double* b, double* out) { CutInPlane(a, b, e.iu, e.iw, e.u1, e.w1, e.u2, e.w2, out); });
    if (m < 2) {
      n = m;
      return;
    }
    if (i + 1 < count) {
      OpenRangeToTop(start, n);
    } else {
      n = m;
    }
  }
}

// Newell's normal over the projected points of entries e(0), e(1), ... e(m-1).
template <class EntryOf>
void NewellNormal(int32_t m, EntryOf entryOf, double& nx, double& ny, double& nz) {
  nx = ny = nz = 0;
  if (m < 3) return;
  const auto projected = [&](int32_t i, double* out) {
    const double* p = Entry(entryOf(i));
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    PROJPKT(out[0], out[1], out[2]);
  };
  double first[3], q[3], p[3];
  projected(0, first);
  std::memcpy(q, first, sizeof q);
  NewellSum sum;
  for (int32_t i = 1; i <= m; ++i) {
    if (i < m) {
      projected(i, p);
    } else {
      std::memcpy(p, first, sizeof p);
    }
    sum.Add(q, p);
    std::memcpy(q, p, sizeof q);
  }
  sum.Unit(nx, ny, nz);
}

// The cut pair of the depth limits, and the depth cuts of a face.
void DepthCuts(int32_t start, int32_t& n) {
  int32_t cutColour = 0, cutLineType = 1;
  if (GETTIEFAKT() > 0) {
    cutColour = Services().IGTPAR(79);
    cutLineType = Services().IGTPAR(80);
  }
  if (GETPROJ() == 1) {
    // In a perspective a face is cut just in front of the eye, not at its
    // target: what stands between them is seen.
    DBUFSCHNITT(CentralNearPlane(CALLG.view.eye[2]), cutColour, cutLineType, n, start, 1);
  } else if (GETTIEFAKT() > 0) {
    const KernelView& v = CALLG.view;
    DBUFSCHNITT(v.lowerLimit, cutColour, cutLineType, n, start, -1);
    CDBUF.DBUFANZ = start;
    DBUFSCHNITT(v.upperLimit, cutColour, cutLineType, n, start, 1);
  }
}

void ClipAndTidy(int32_t start, int32_t& n) {
  if (GETPROJ() == 1) {
    DBUFPYRAMIDE(start, n);
  } else {
    DBUFFENSTER(start, n);
  }
  DBUFBEREIN(start);
}

}  // namespace

void CutAtDepthLimits(const int32_t& start, int32_t& n) { DepthCuts(start, n); }

void DBUFANH(const int32_t& colour, const int32_t& lineType, const double& x, const double& y, const double& z,
             int32_t& status) {
  Append(colour, lineType, x, y, z, status);
}

void DBUFSCHNITT(const double& c, const int32_t& cutColour, const int32_t& cutLineType, int32_t& n,
                 const int32_t& start, const int32_t& s) {
  const double plane = c;
  const int32_t keep = s;
  const int32_t m = ClipPass(
      n, start, cutColour, cutLineType, [&](const double* p) { return p[2] > plane ? -keep : keep; },
      [&](const double* a, const double* b, double* out) {
        CutInPlane(a, b, 0, 2, 0.0, plane, 1.0, plane, out);
        out[2] = plane;
      });
  if (m < 2) {
    n = 0;
    return;
  }
  OpenRangeToTop(start, n);
}

void DBUFNORMAL(const int32_t& n, double& nx, double& ny, double& nz) {
  NewellNormal(n, [](int32_t i) { return DBUFTOP(i + 1); }, nx, ny, nz);
}

void DBUFNORMBER(const int32_t& first, const int32_t& last, const int32_t& step, double& nx, double& ny,
                 double& nz) {
  nx = ny = nz = 0;
  if (std::abs(last - first) < 2 || step == 0 || (last - first) / step < 0) return;
  const int32_t m = (last - first) / step + 1;
  const int32_t f = first, st = step;
  NewellNormal(m, [f, st](int32_t i) { return f + i * st; }, nx, ny, nz);
}

void DBUFFENSTER(const int32_t& start, int32_t& n) {
  for (int32_t k = 1; k <= n; ++k) {
    double* p = Entry(DBUFTOP(k));
    PROJPKT(p[0], p[1], p[2]);
  }
  const double* w = CKONST.window;
  const double x1 = w[0], y1 = w[1], x2 = w[2], y2 = w[3];
  // Clockwise, so that the inside lies to the right of each edge.
  const ClipEdge edges[4] = {
      {0, 1, x1, y1, x1, y2},
      {0, 1, x1, y2, x2, y2},
      {0, 1, x2, y2, x2, y1},
      {0, 1, x2, y1, x1, y1},
  };
  ClipToEdges(edges, 4, start, n, false);
}

void DBUFPYRAMIDE(const int32_t& start, int32_t& n) {
  const double* w = CKONST.window;
  const double* eye = CALLG.view.eye;
  const double ex = eye[0], ey = eye[1], ez = eye[2];
  // The side planes run from the eye to the window edges in z = 0, never
  // more than 45 degrees off the eye's axis.
  const double left = std::max(w[0], ex - ez), right = std::min(w[2], ex + ez);
  const double bottom = std::max(w[1], ey - ez), top = std::min(w[3], ey + ez);
  const ClipEdge edges[4] = {
      {0, 2, left, 0.0, ex, ez},
      {1, 2, ey, ez, top, 0.0},
      {0, 2, ex, ez, right, 0.0},
      {1, 2, bottom, 0.0, ey, ez},
  };
  ClipToEdges(edges, 4, start, n, true);
  if (n < 2) return;
  for (int32_t e = start; e < CDBUF.DBUFANZ; ++e) {
    double* p = Entry(e);
    PROJPKT(p[0], p[1], p[2]);
  }
}

void DBUFBEREIN(const int32_t& start) {
  const int32_t end = CDBUF.DBUFANZ;  // one past the last entry
  if (end - start < 3) return;
  const auto same = [](int32_t a, int32_t b) {
    const double *p = Entry(a), *q = Entry(b);
    return KOORDGLEICH(p[0], p[1], p[2], q[0], q[1], q[2]) != 0;
  };
  int32_t kept = start;
  for (int32_t e = start + 1; e < end; ++e) {
    // Of a run of coincident points the last one stays, with its pair.
    if (!same(kept, e)) ++kept;
    if (kept != e) DBUFKOPIE(e, kept);
  }
  if (kept > start && same(kept, start)) --kept;
  CDBUF.DBUFANZ = kept + 1;
  const double* p = Entry(start);
  Append(-1, 1, p[0], p[1], p[2]);
}

void DBUFUMKEHR(const int32_t& below, const int32_t& n) {
  if (n < 2) return;
  for (int32_t i = 1, j = n; i < j; ++i, --j) {
    const int32_t a = below + i, b = below + j;
    std::swap_ranges(Entry(a), Entry(a) + 6, Entry(b));
    std::swap(CDBUF.DBUFATT[a][0], CDBUF.DBUFATT[b][0]);
    std::swap(CDBUF.DBUFATT[a][1], CDBUF.DBUFATT[b][1]);
  }
  // A top polygon runs downwards through the entries, so after the reversal
  // the edge that starts at entry e is the one whose pair now stands at e - 1.
  const int16_t c = CDBUF.DBUFATT[below + n][0], l = CDBUF.DBUFATT[below + n][1];
  for (int32_t e = below + n; e >= below + 2; --e) {
    CDBUF.DBUFATT[e][0] = CDBUF.DBUFATT[e - 1][0];
    CDBUF.DBUFATT[e][1] = CDBUF.DBUFATT[e - 1][1];
  }
  CDBUF.DBUFATT[below + 1][0] = c;
  CDBUF.DBUFATT[below + 1][1] = l;
}

void DBUFKOPIE(const int32_t& from, const int32_t& to) {
  if (from == to) return;
  std::memcpy(Entry(to), Entry(from), 6 * sizeof(double));
  CDBUF.DBUFATT[to][0] = CDBUF.DBUFATT[from][0];
  CDBUF.DBUFATT[to][1] = CDBUF.DBUFATT[from][1];
}

void FLVORB(const int32_t& turn, const int32_t& n, int32_t& kept, double& nx, double& ny, double& nz) {
  if (CDBUF.DBUFANZ < 1) CDBUF.DBUFANZ = 1;
  const int32_t start = CDBUF.DBUFANZ;
  int32_t m = n;
  kept = 0;
  DepthCuts(start, m);
  DBUFNORMAL(m, nx, ny, nz);
  if (nz < 0 && turn == 1) {
    DBUFUMKEHR(kSectionBufferEntries - m, m);
    nx = -nx;
    ny = -ny;
    nz = -nz;
  } else if (!(nz > 0)) {
    CDBUF.DBUFANZ = start;
    return;
  }
  ClipAndTidy(start, m);
  if (CDBUF.DBUFANZ - start <= 2) {
    CDBUF.DBUFANZ = start;
    return;
  }
  kept = 1;
}

void FLVORB2(const int32_t& n) {
  if (CDBUF.DBUFANZ < 1) CDBUF.DBUFANZ = 1;
  const int32_t start = CDBUF.DBUFANZ;
  int32_t m = n;
  DepthCuts(start, m);
  ClipAndTidy(start, m);
  if (CDBUF.DBUFANZ - start <= 2) CDBUF.DBUFANZ = start;
}
