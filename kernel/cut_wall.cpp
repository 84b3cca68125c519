#include "kernel/cut_wall.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/outline_sides.h"
#include "kernel/section_buffer.h"
#include "kernel/wall_export.h"

KernelCutWall CSCHNWAND{};

namespace {

constexpr double kEnd = 1.0;

double* Entry(int32_t e) { return CDBUF.DBUF[e]; }

// Twice the signed area of the points from, from + step, ... to.
double Area(int32_t from, int32_t to, int32_t step) {
  double a = 0;
  for (int32_t e = from; e != to; e += step) {
    const double* p = Entry(e);
    const double* q = Entry(e + step);
    a += p[0] * q[1] - q[0] * p[1];
  }
  return a;
}

double Length(int32_t e) { return std::hypot(Entry(e + 1)[0] - Entry(e)[0], Entry(e + 1)[1] - Entry(e)[1]); }

// The ring 1 .. 5 of a four-cornered outline started one corner later; the
// data of each edge go with it.
void RotateQuad() {
  std::array<std::array<double, 6>, 4> d{};
  std::array<std::array<int16_t, 2>, 4> pair{};
  for (int32_t e = 1; e <= 4; ++e) {
    std::copy(Entry(e), Entry(e) + 6, d[static_cast<size_t>(e - 1)].begin());
    pair[static_cast<size_t>(e - 1)] = {CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]};
  }
  for (int32_t e = 1; e <= 5; ++e) {
    const size_t from = static_cast<size_t>(e % 4);
    std::copy(d[from].begin(), d[from].end(), Entry(e));
    Entry(e)[2] = e == 5 ? kEnd : 0.0;
    CDBUF.DBUFATT[e][0] = pair[from][0];
    CDBUF.DBUFATT[e][1] = pair[from][1];
  }
}

// The ring lo .. hi of the top region (walked downwards, entry lo repeating
// entry hi) walked the other way; each edge keeps its pair and arc values,
// and the lowest entry the end mark.
void TurnRing(int32_t lo, int32_t hi) {
  const size_t n = static_cast<size_t>(hi - lo + 1);
  std::vector<std::array<double, 6>> d(n);
  std::vector<std::array<int16_t, 2>> pair(n);
  for (int32_t e = lo; e <= hi; ++e) {
    std::copy(Entry(e), Entry(e) + 6, d[static_cast<size_t>(e - lo)].begin());
    pair[static_cast<size_t>(e - lo)] = {CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]};
  }
  // New entry e holds old point lo + hi - e; the edge from it down to the
  // next is the old edge that ran up to it, whose data sat one entry above.
  for (int32_t e = lo; e <= hi; ++e) {
    const size_t point = static_cast<size_t>(hi - e);
    const size_t edge = static_cast<size_t>(e == lo ? 1 : hi - e + 1);
    double* t = Entry(e);
    t[0] = d[point][0];
    t[1] = d[point][1];
    t[2] = e == lo ? kEnd : 0.0;
    std::copy(d[edge].begin() + 3, d[edge].end(), t + 3);
    CDBUF.DBUFATT[e][0] = pair[edge][0];
    CDBUF.DBUFATT[e][1] = pair[edge][1];
  }
}

}  // namespace

void SCHNPOLYRESET() { CSCHNWAND = {}; }

void SCHNPOLYTEST() {
  SCHNPOLYRESET();
  const int32_t n = CDBUF.DBUFUNT - 1;
  if (n < 5) return;
  // One closed ring: no polygon ends before its last entry.
  for (int32_t e = 1; e < n; ++e)
    if (Entry(e)[2] == kEnd) return;
  if (std::hypot(Entry(n)[0] - Entry(1)[0], Entry(n)[1] - Entry(1)[1]) > 1e-6) return;
  // The longer pair of opposite edges of four are the sides.
  if (n == 5 && Length(1) + Length(3) < Length(2) + Length(4)) RotateQuad();
  int32_t s1 = 1, e1 = 0, s2 = 0, e2 = 0, count = 0, flag = 1;
  BOGSEITEN(s1, e1, s2, e2, count, flag);
  if (flag != 0 || s2 <= e1 || e2 >= count) return;
  double cx = 0, cy = 0;
  BOGGLEICH(s1, e1, s2, e2, cx, cy, flag);
  if (flag != 0) return;
  CWANDSEIT = {s1, e1, s2, e2, count};
  CSCHNWAND = {1, cx, cy};
  CEXPPOLY.result = 0;
}

void POLYABZUG(const int32_t& voidObj, int32_t& flag) {
  flag = 1;
  if (CSCHNWAND.found == 0 || CEXPPOLY.result != 0) return;
  const int32_t lo = CDBUF.DBUFANZ + 1, hi = CDBUF.DBUFOFS;
  // A ring of three corners at least, and its closing repeat.
  if (hi - lo < 3) return;
  KernelWallSides& s = CWANDSEIT;
  // The void's edges on the sides must run as the sides do: the ring turns
  // the way the outline does.
  if ((Area(hi, lo, -1) < 0) != (Area(s.WSEITA1, s.WUMRANZ, 1) < 0)) TurnRing(lo, hi);
  LEERAUSSP(s.WSEITA1, s.WSEITA2, s.WSEITB1, s.WSEITB2, s.WUMRANZ, voidObj, flag);
  CEXPPOLY.last = s.WUMRANZ;
}

void Wand10FromCut(const int32_t& layer, const int32_t& material, int32_t& obj) {
  obj = 0;
  if (CSCHNWAND.found == 0 || Records().buildWall2d == nullptr) return;
  const double cx = CSCHNWAND.cx, cy = CSCHNWAND.cy;
  SCHNPOLYRESET();
  Records().buildWall2d(layer, material, cx, cy, obj);
}
