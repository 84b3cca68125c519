#include "geom/TerrainTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace terrain {

namespace {

constexpr double kSame = 1e-6;
// The smallest angle under which a candidate may see an edge, as its
// cotangent: a point seeing the edge under 1e-14 or less is no candidate.
const double kLeastCot = 1.0 / std::tan(1e-14);

}  // namespace

Triangulator::Triangulator(void* block, size_t bytes) {
  static_assert(sizeof(Record) + sizeof(int32_t) + sizeof(Edge) == kBytesPerPoint);
  capacity_ = static_cast<int32_t>(std::min<size_t>(bytes / kBytesPerPoint, INT32_MAX / 2));
  auto* base = static_cast<unsigned char*>(block);
  records_ = reinterpret_cast<Record*>(base);
  heads_ = reinterpret_cast<int32_t*>(base + sizeof(Record) * static_cast<size_t>(capacity_));
  ring_ = reinterpret_cast<Edge*>(base + (sizeof(Record) + sizeof(int32_t)) * static_cast<size_t>(capacity_));
  std::fill(heads_, heads_ + capacity_, -1);
  std::fill(ring_, ring_ + capacity_, Edge{-1, -1});
}

void Triangulator::Push(Edge e) {
  if (RingEmpty()) {
    bottom_ = top_ = 0;
  } else {
    top_ = top_ + 1 == capacity_ ? 0 : top_ + 1;
  }
  ring_[top_] = e;
}

Triangulator::Edge Triangulator::PopTop() {
  const Edge e = ring_[top_];
  if (top_ == bottom_) {
    bottom_ = top_ = -1;
  } else {
    top_ = top_ == 0 ? capacity_ - 1 : top_ - 1;
  }
  return e;
}

Triangulator::Edge Triangulator::TakeBottom() {
  const Edge e = ring_[bottom_];
  if (top_ == bottom_) {
    bottom_ = top_ = -1;
  } else {
    bottom_ = bottom_ + 1 == capacity_ ? 0 : bottom_ + 1;
  }
  return e;
}

// A point within kSame of one already in the grid (its own cell or, near a
// cell border, the neighbouring cells) is a duplicate and stays out.
bool Triangulator::InsertInGrid(int32_t p) {
  Record& rec = records_[p];
  const auto c = static_cast<int32_t>(rec.x / cell_);
  const auto r = static_cast<int32_t>(rec.y / cell_);
  const double dx = rec.x - c * cell_;
  const double dy = rec.y - r * cell_;
  auto holds = [&](int32_t cc, int32_t rr) {
    for (int32_t q = CellHead(cc, rr); q >= 0; q = records_[q].link) {
      if (std::fabs(records_[q].x - rec.x) < kSame && std::fabs(records_[q].y - rec.y) < kSame) return true;
    }
    return false;
  };
  const bool below = r > 0 && dy < kSame;
  const bool above = r < rows_ - 1 && std::fabs(dy - cell_) < kSame;
  auto column = [&](int32_t cc) { return holds(cc, r) || (below && holds(cc, r - 1)) || (above && holds(cc, r + 1)); };
  if (holds(c, r)) return false;
  if (c > 0 && dx < kSame && column(c - 1)) return false;
  if (c < columns_ - 1 && std::fabs(dx - cell_) < kSame && column(c + 1)) return false;
  if ((below && holds(c, r - 1)) || (above && holds(c, r + 1))) return false;
  rec.link = CellHead(c, r);
  CellHead(c, r) = p;
  return true;
}

void Triangulator::UnlinkFromGrid(int32_t p) {
  const Record& rec = records_[p];
  int32_t* slot = &CellHead(static_cast<int32_t>(rec.x / cell_), static_cast<int32_t>(rec.y / cell_));
  while (*slot >= 0 && *slot != p) slot = &records_[*slot].link;
  if (*slot == p) *slot = rec.link;
}

// The cells of the square ring at distance r around (cc, cr), those outside
// the grid left out: the top row and the bottom row from right to left,
// then the right and the left column from top to bottom.
template <class F>
void Triangulator::VisitRing(int32_t cc, int32_t cr, int32_t r, F&& visit) {
  const int32_t c0 = std::max(cc - r, 0);
  const int32_t c1 = std::min(cc + r, columns_ - 1);
  if (r == 0) {
    visit(cc, cr);
    return;
  }
  for (const int32_t row : {cr + r, cr - r}) {
    if (row < 0 || row >= rows_) continue;
    for (int32_t c = c1; c >= c0; --c) visit(c, row);
  }
  const int32_t r0 = std::max(cr - r + 1, 0);
  const int32_t r1 = std::min(cr + r - 1, rows_ - 1);
  for (const int32_t col : {cc + r, cc - r}) {
    if (col < 0 || col >= columns_) continue;
    for (int32_t row = r1; row >= r0; --row) visit(col, row);
  }
}

int32_t Triangulator::FindSeed() {
  const int32_t cc = columns_ / 2;
  const int32_t cr = rows_ / 2;
  const int32_t last = std::max(columns_, rows_) - 1;
  int32_t seed = -1;
  for (int32_t r = 0; r <= last && seed < 0; ++r) {
    VisitRing(cc, cr, r, [&](int32_t c, int32_t row) {
      if (seed < 0) seed = CellHead(c, row);
    });
  }
  return seed;
}

int32_t Triangulator::Nearest(int32_t s) {
  const Record& rs = records_[s];
  const auto cc = static_cast<int32_t>(rs.x / cell_);
  const auto cr = static_cast<int32_t>(rs.y / cell_);
  const int32_t last = std::max(columns_, rows_) - 1;
  int32_t best = -1;
  double bestD = 0;
  for (int32_t r = 0; r <= last; ++r) {
    VisitRing(cc, cr, r, [&](int32_t c, int32_t row) {
      for (int32_t q = CellHead(c, row); q >= 0; q = records_[q].link) {
        if (q == s) continue;
        const double dx = records_[q].x - rs.x;
        const double dy = records_[q].y - rs.y;
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < bestD) {
          best = q;
          bestD = d;
        }
      }
    });
  }
  return best;
}

// Finds the point C that sees the popped front edge (A, B) under the largest
// angle from its right and closes the triangle; 0 when the front has made no
// progress since the same deferral came up last.
//
// The angle is compared by its cotangent (dot over cross product of C->A and
// C->B), which falls as the angle grows. The cells are searched in square
// rings around the edge's midpoint; every point seeing the edge under at
// least the best angle lies in the best circle's part on the right of the
// edge, so the search stops once the rings have passed that part.
int32_t Triangulator::Advance(Edge e) {
  const int32_t a = e.a;
  const int32_t b = e.b;
  const Record& ra = records_[a];
  const Record& rb = records_[b];
  const double ex = rb.x - ra.x;
  const double ey = rb.y - ra.y;
  const double half = 0.5 * std::sqrt(ex * ex + ey * ey);
  const double mx = 0.5 * (ra.x + rb.x);
  const double my = 0.5 * (ra.y + rb.y);
  const int32_t cc = std::clamp(static_cast<int32_t>(mx / cell_), 0, columns_ - 1);
  const int32_t cr = std::clamp(static_cast<int32_t>(my / cell_), 0, rows_ - 1);

  auto score = [&](int32_t x) {
    if (RingEmpty()) return records_[x].next == a ? 2 : records_[x].prev == b ? 1 : 0;
    const Edge& lo = ring_[bottom_];
    const Edge& hi = ring_[top_];
    return lo.a == x && lo.b == a ? 2 : hi.a == b && hi.b == x ? 1 : 0;
  };

  int32_t best = -1;
  double bestCot = kLeastCot;
  double reach = 0;
  // The best circle's centre and radius (with the same margin as reach).
  double centreX = 0, centreY = 0, radius = 0;
  // A cell whose points all lie on the left of the edge, or all outside the
  // best circle, holds no point that could win or tie: it is passed over.
  // The cell is widened by kSame for points binned across its border.
  auto worthVisiting = [&](int32_t c, int32_t row) {
    const double x0 = c * cell_ - kSame, x1 = (c + 1) * cell_ + kSame;
    const double y0 = row * cell_ - kSame, y1 = (row + 1) * cell_ + kSame;
    if (ey * ((ey >= 0 ? x1 : x0) - ra.x) - ex * ((ex >= 0 ? y0 : y1) - ra.y) <= 0) return false;
    if (best < 0) return true;
    const double dx = std::max({x0 - centreX, 0.0, centreX - x1});
    const double dy = std::max({y0 - centreY, 0.0, centreY - y1});
    return dx * dx + dy * dy <= radius * radius;
  };
  const int32_t last = std::max(columns_, rows_) - 1;
  for (int32_t r = 0; r <= last; ++r) {
    VisitRing(cc, cr, r, [&](int32_t c, int32_t row) {
      if (!worthVisiting(c, row)) return;
      for (int32_t p = CellHead(c, row); p >= 0; p = records_[p].link) {
        if (p == a || p == b) continue;
        const Record& rp = records_[p];
        const double side = ey * (rp.x - ra.x) - ex * (rp.y - ra.y);
        if (side <= 0) continue;
        const double cot = ((ra.x - rp.x) * (rb.x - rp.x) + (ra.y - rp.y) * (rb.y - rp.y)) / side;
        bool better = cot < bestCot;
        if (!better && cot == bestCot) {
          if (best < 0) {
            better = true;
          } else {
            const int32_t sp = score(p);
            const int32_t sb = score(best);
            const Record& rq = records_[best];
            better = sp > sb || (sp == sb && (rq.x - ra.x) * (rp.y - ra.y) - (rq.y - ra.y) * (rp.x - ra.x) > 0);
          }
        }
        if (!better) continue;
        best = p;
        bestCot = cot;
        // The farthest the circle's part on the right reaches from the midpoint.
        const double root = std::sqrt(1.0 + cot * cot);
        reach = cot > 0 ? half * (cot + root) : half * std::sqrt(1.0 + (root + cot) * (root + cot));
        reach = reach * (1 + 1e-9) + kSame;
        centreX = mx + 0.5 * ey * cot;
        centreY = my - 0.5 * ex * cot;
        radius = half * root * (1 + 1e-9) + kSame;
      }
    });
    if (best >= 0 && r * cell_ > reach) break;
  }

  auto triangle = [&](int32_t c) { client_->Triangle(records_[a].index, records_[c].index, records_[b].index); };
  auto clearDeferral = [&] { deferred_ = false; };

  if (best < 0) {
    clearDeferral();
    if (!RingEmpty()) Push(TakeBottom());
    return 1;
  }
  const int32_t c = best;
  Record& rc = records_[c];
  if (rc.onFront == 0) {
    clearDeferral();
    triangle(c);
    rc.onFront = 1;
    Push({c, b});
    Push({a, c});
    records_[a].next = c;
    rc.prev = a;
    rc.next = b;
    records_[b].prev = c;
    return 1;
  }
  bool bottomClose = false;
  bool topClose = false;
  if (RingEmpty()) {
    bottomClose = rc.next == a;
    topClose = !bottomClose && rc.prev == b;
  } else {
    bottomClose = ring_[bottom_].a == c && ring_[bottom_].b == a;
    topClose = !bottomClose && ring_[top_].a == b && ring_[top_].b == c;
  }
  if (bottomClose) {
    clearDeferral();
    if (!RingEmpty()) TakeBottom();
    triangle(c);
    Push({c, b});
    rc.next = b;
    records_[b].prev = c;
    records_[a].onFront = 0;
    UnlinkFromGrid(a);
    return 1;
  }
  if (topClose) {
    clearDeferral();
    if (!RingEmpty()) PopTop();
    triangle(c);
    Push({a, c});
    records_[a].next = c;
    rc.prev = a;
    records_[b].onFront = 0;
    UnlinkFromGrid(b);
    return 1;
  }
  int32_t answer = 1;
  if (!deferred_) {
    deferred_ = true;
    deferA_ = a;
    deferB_ = b;
    deferC_ = c;
  } else if (deferA_ == a && deferB_ == b && deferC_ == c) {
    answer = 0;
  }
  Push({a, b});
  Push(TakeBottom());
  return answer;
}

int32_t Triangulator::Run(int32_t n, TriangulationClient& client) {
  client_ = &client;
  if (n < 3) return kErrorTooFew;
  std::fill(heads_, heads_ + capacity_, -1);
  std::fill(ring_, ring_ + capacity_, Edge{-1, -1});
  bottom_ = top_ = -1;
  deferred_ = false;
  const int32_t m = std::min(n, capacity_);
  count_ = m;

  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool spread = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int32_t j = 0; j < m; ++j) {
    double x = 0, y = 0;
    client.Position(j, x, y);
    records_[j] = Record{j, x, y, 0, -1, -1, -1};
    if (j == 0) {
      minX = maxX = x0 = x1 = x;
      minY = maxY = y0 = y1 = y;
      continue;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    if (spread) continue;
    if (std::fabs(x0 - x1) < kSame && std::fabs(y1 - y0) < kSame) {
      x1 = x;
      y1 = y;
    } else if (std::fabs((x - x0) * (y1 - y0) - (y - y0) * (x1 - x0)) >= kSame) {
      spread = true;
    }
  }
  if (!spread) return kErrorCollinear;

  minX -= kSame;
  minY -= kSame;
  maxX += kSame;
  maxY += kSame;
  const double w = maxX - minX;
  const double h = maxY - minY;
  cell_ = std::sqrt(w * h / m) * 4.0 / 3.0;
  for (;;) {
    const double cols = std::floor(w / cell_) + 1;
    const double rows = std::floor(h / cell_) + 1;
    if (cols * rows <= capacity_) {
      columns_ = static_cast<int32_t>(cols);
      rows_ = static_cast<int32_t>(rows);
      break;
    }
    cell_ *= 2;
  }

  for (int32_t j = 0; j < m; ++j) {
    records_[j].x -= minX;
    records_[j].y -= minY;
    InsertInGrid(j);
  }

  const int32_t s = FindSeed();
  const int32_t t = Nearest(s);
  Push({t, s});
  Push({s, t});
  records_[s].next = records_[s].prev = t;
  records_[t].next = records_[t].prev = s;
  records_[s].onFront = records_[t].onFront = 1;

  while (!RingEmpty()) {
    if (Advance(PopTop()) == 0) break;
  }

  for (int32_t j = 0; j < m; ++j) {
    if (records_[j].onFront == 0) continue;
    int32_t p = j;
    do {
      client.OutlinePoint(records_[p].index);
      p = records_[p].next;
    } while (p != j && p >= 0);
    break;
  }
  return 0;
}

}  // namespace terrain
