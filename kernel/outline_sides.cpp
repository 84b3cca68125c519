#include "kernel/outline_sides.h"

#include <algorithm>
#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/arc_pieces.h"
#include "kernel/debug_file.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/section_buffer.h"

namespace {

double* Entry(int32_t e) { return CDBUF.DBUF[e]; }
int16_t& Colour(int32_t e) { return CDBUF.DBUFATT[e][0]; }
int16_t& LineType(int32_t e) { return CDBUF.DBUFATT[e][1]; }
bool ArcEdge(int32_t e) { return LineType(e) > 256; }
bool Same(int32_t a, int32_t b) { return XYGLEICH(Entry(a)[0], Entry(a)[1], Entry(b)[0], Entry(b)[1]) != 0; }

void SetPair(int32_t e, int32_t colour, int32_t lineType) {
  Colour(e) = static_cast<int16_t>(colour);
  LineType(e) = static_cast<int16_t>(lineType);
}

// Moves entries from..last up by i (points, arc values and pairs).
void OpenGap(int32_t from, int32_t last, int32_t i) {
  for (int32_t e = last; e >= from; --e) DBUFKOPIE(e, e + i);
}

// Q between P and R is redundant when it repeats P or R lies on P-Q.
bool Redundant(int32_t p, int32_t q, int32_t r) {
  if (Same(p, q)) return true;
  return PKTSEITE(Entry(r)[0], Entry(r)[1], Entry(p)[0], Entry(p)[1], Entry(q)[0], Entry(q)[1]) == 0;
}

}  // namespace

void BOGSEITEN(int32_t& s1, int32_t& e1, int32_t& s2, int32_t& e2, int32_t& n, int32_t& flag) {
  flag = 1;
  n = CDBUF.DBUFUNT - 1;
  const auto whole = [&] {
    n = CDBUF.DBUFUNT - 1;
    s1 = 1;
    e1 = s2 = e2 = n;
  };
  if (s1 > n) return whole();
  if (n == 5) {
    s1 = 1;
    e1 = 2;
    s2 = 3;
    e2 = 4;
    flag = 0;
    return;
  }
  if (n < 3 || !ArcEdge(1)) return whole();
  if (ArcEdge(n - 1)) {
    // The arc run wraps over the closing point: start it at entry 1.
    double keptArc[3];
    std::copy(Entry(1) + 3, Entry(1) + 6, keptArc);
    const int16_t c = Colour(1), t = LineType(1);
    OpenGap(1, n - 1, 1);
    std::copy(Entry(n), Entry(n) + 3, Entry(1));
    std::copy(keptArc, keptArc + 3, Entry(1) + 3);
    SetPair(1, c, t);
  }
  s1 = 1;
  int32_t m = 2;
  while (m < n && ArcEdge(m)) ++m;
  e1 = m;
  s2 = e2 = m + 1;
  if (s2 >= n - 2 || !ArcEdge(s2)) return whole();
  int32_t k = s2 + 1;
  while (k < n && ArcEdge(k)) ++k;
  e2 = k;
  if (e2 != n - 1) return whole();
  for (int32_t e = 1; e <= n - 1; ++e)
    if (Entry(e)[2] == 1.0) return whole();
  flag = 0;
}

void BOGGLEICH(const int32_t& s1, const int32_t& e1, const int32_t& s2, const int32_t& e2, double& cx, double& cy,
               int32_t& flag) {
  cx = cy = 0;
  flag = 0;
  const auto anyArc = [](int32_t s, int32_t e) {
    for (int32_t i = s; i < e; ++i)
      if (ArcEdge(i)) return true;
    return false;
  };
  if (!anyArc(s1, e1) && !anyArc(s2, e2)) {
    if (e1 - s1 > 1 || e2 - s2 > 1) flag = 1;
    return;
  }
  flag = 1;
  const double x = Entry(s1)[3], y = Entry(s1)[4], r1 = Entry(s1)[5], r2 = Entry(s2)[5];
  const auto onCircle = [&](int32_t s, int32_t e, double r) {
    for (int32_t i = s; i < e; ++i)
      if (!GLEICH(Entry(i)[3], x) || !GLEICH(Entry(i)[4], y) || !GLEICH(Entry(i)[5], r)) return false;
    return true;
  };
  if (onCircle(s1, e1, r1) && onCircle(s2, e2, r2)) {
    flag = 0;
    cx = x;
    cy = y;
  }
}

int32_t PKTZWISCHEN(const double& x1, const double& y1, const double& x, const double& y, const double& x2,
                    const double& y2) {
  const double t = CALLG.tolerance;
  const bool inX = std::min(x1, x2) - t <= x && x <= std::max(x1, x2) + t;
  const bool inY = std::min(y1, y2) - t <= y && y <= std::max(y1, y2) + t;
  return inX && inY ? 1 : 0;
}

int32_t STRECKEIN(const double& ax, const double& ay, const double& bx, const double& by, const double& px,
                  const double& py, const double& qx, const double& qy) {
  if (XYGLEICH(px, py, qx, qy)) return 0;
  if (PKTSEITE(ax, ay, px, py, qx, qy) != 0 || PKTSEITE(bx, by, px, py, qx, qy) != 0) return 0;
  if (!PKTZWISCHEN(px, py, ax, ay, qx, qy) || !PKTZWISCHEN(px, py, bx, by, qx, qy)) return 0;
  double ux = 0, uy = 0, vx = 0, vy = 0;
  EINHVEK2D(ax, ay, bx, by, ux, uy);
  EINHVEK2D(px, py, qx, qy, vx, vy);
  return XYGLEICH(ux, uy, vx, vy) ? 1 : 0;
}

void DBUFKOLLIN() {
  // The void polygon runs downwards from DBUFOFS to its closing point.
  int32_t p = CDBUF.DBUFOFS;
  while (p - 2 > CDBUF.DBUFANZ) {
    const int32_t q = p - 1, r = p - 2;
    if (Redundant(p, q, r)) {
      for (int32_t e = q - 1; e > CDBUF.DBUFANZ; --e) DBUFKOPIE(e, e + 1);
      ++CDBUF.DBUFANZ;
    } else {
      p = q;
    }
  }
  // Across the closing point: the first point between the last real one and
  // the second.
  const int32_t top = CDBUF.DBUFOFS, lowest = CDBUF.DBUFANZ + 1;
  if (top - lowest >= 3 && Redundant(lowest + 1, lowest, top - 1)) {
    DBUFKOPIE(lowest + 1, top);
    ++CDBUF.DBUFANZ;
    Entry(CDBUF.DBUFANZ + 1)[2] = 1.0;
  }
}

void LEERAUSSP(int32_t& s1, int32_t& e1, int32_t& s2, int32_t& e2, int32_t& last, const int32_t& k, int32_t& flag) {
  DBUFKOLLIN();
  for (int32_t e = CDBUF.DBUFOFS; e > CDBUF.DBUFANZ; --e)
    if (Entry(e)[2] != 1.0) Entry(e)[2] = -k;
  // Splices the void edge S -> E onto the side [s, e] when a body edge takes it.
  const auto splice = [&](int32_t S, int32_t E, int32_t s, int32_t& e, bool firstSide) {
    const double sx = Entry(S)[0], sy = Entry(S)[1], ex = Entry(E)[0], ey = Entry(E)[1];
    for (int32_t m = s + 1; m <= e; ++m) {
      const int32_t b0 = m - 1;
      if (Colour(b0) == 0 || Same(b0, m)) continue;
      if (!STRECKEIN(sx, sy, ex, ey, Entry(b0)[0], Entry(b0)[1], Entry(m)[0], Entry(m)[1])) continue;
      const double arc[3] = {Entry(b0)[3], Entry(b0)[4], Entry(b0)[5]};
      const int16_t bodyColour = Colour(b0), bodyType = LineType(b0);
      const bool sAtBody = b0 > s && LineType(b0 - 1) != 0 && XYGLEICH(sx, sy, Entry(b0)[0], Entry(b0)[1]);
      const bool eAtBody = m < e && LineType(m) != 0 && XYGLEICH(ex, ey, Entry(m)[0], Entry(m)[1]);
      const int32_t i = (sAtBody ? 0 : 1) + (eAtBody ? 0 : 1);
      // The lower stack may not grow into the void polygon.
      if (last + i > CDBUF.DBUFANZ) {
        W10Line(" DBUFFER OVERFLOW!");
        return false;
      }
      SetPair(S, 0, 0);
      if (arc[2] > 0) std::copy(arc, arc + 3, Entry(S) + 3);
      if (i > 0) OpenGap(m, last, i);
      last += i;
      e += i;
      if (firstSide) {
        s2 += i;
        e2 += i;
      }
      const auto put = [&](int32_t at, double x, double y, int32_t colour, int32_t lineType) {
        Entry(at)[0] = x;
        Entry(at)[1] = y;
        Entry(at)[2] = 0.0;
        std::copy(arc, arc + 3, Entry(at) + 3);
        SetPair(at, colour, lineType);
      };
      if (sAtBody) {
        SetPair(b0, 0, -2);
      } else {
        put(m, sx, sy, 0, -2);
      }
      if (!eAtBody) put(m + i - 1, ex, ey, bodyColour, bodyType);
      return true;
    }
    return false;
  };
  for (int32_t S = CDBUF.DBUFOFS; S - 1 > CDBUF.DBUFANZ; --S) {
    if (Entry(S)[2] == 1.0) continue;
    const int32_t E = S - 1;
    if (splice(S, E, s1, e1, true)) continue;
    if (s2 > 0) splice(S, E, s2, e2, false);
  }
  Entry(CDBUF.DBUFANZ + 1)[2] = 1.0;
  flag = 1;
  if (e1 > s1) AUSSPMARK(s1, e1, flag);
  if (e2 > s2) AUSSPMARK(s2, e2, flag);
}

void AUSSPMARK(const int32_t& s, const int32_t& e, int32_t& flag) {
  int32_t runStart = 0;
  for (int32_t i = s; i <= e; ++i)
    if (LineType(i) == -2) {
      runStart = i;
      break;
    }
  if (runStart == 0) return;
  int32_t runEnd = runStart;
  for (; runEnd <= e && LineType(runEnd) == -2; ++runEnd) {
    LineType(runEnd) = 0;
    flag = 0;
  }
  // On a closed side a gap at its start may continue before its end.
  if (Same(s, e) && runStart == s + 1) {
    for (int32_t i = e - 2; i > runEnd && LineType(i) == -2; --i) LineType(i) = 0;
  }
  for (int32_t i = runEnd; i <= e; ++i) {
    if (LineType(i) != -2) continue;
    LineType(i) = 1;
    if (i + 1 > e) continue;
    for (int32_t v = CDBUF.DBUFOFS; v - 1 > CDBUF.DBUFANZ; --v) {
      if (Same(v, i) && Same(v - 1, i + 1)) {
        LineType(v) = 1;
        break;
      }
    }
  }
}
