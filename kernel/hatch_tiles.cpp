#include "kernel/hatch_tiles.h"

#include "kernel/hatch_drawer.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTol = 1e-6;
constexpr double kSnap = 1e-8;
constexpr uint8_t kInvisible = 1;
constexpr uint8_t kVertex = 2;
constexpr uint8_t kRowEdge = 3;
constexpr uint8_t kColumnEdge = 4;

// The shared cell grid of the tile hatch.
std::vector<uint8_t>& Cells() {
  static std::vector<uint8_t> cells(KachelSchraffur::kMaxCells);
  return cells;
}

double SnapDown(double v) {
  const double f = std::floor(v);
  return v >= f + 1 - kSnap ? f + 1 : f;
}
double SnapUp(double v) {
  const double c = std::ceil(v);
  return v <= c - 1 + kSnap ? c - 1 : c;
}

}  // namespace

KachelSchraffur::KachelSchraffur(SchraffurUmriss* o, SchraffurDrawer* d) : outline(o), drawer(d) {}

void KachelSchraffur::AddElement(const Vektor2& p, const Vektor2& q) {
  if (elementCount >= 60) return;
  KachelElement e;
  e.start = p;
  e.vector = Vektor2(q.x - p.x, q.y - p.y);
  Vektor2& v = e.vector;
  if (std::fabs(v.y) < kTol) {
    e.kind = 1;
  } else if (std::fabs(v.x) < kTol) {
    e.kind = 2;
  } else if (std::fabs(v.x - v.y) < kTol) {
    e.kind = 4;
  } else if (std::fabs(v.x + v.y) < kTol) {
    e.kind = 8;
  } else {
    e.kind = 9;
  }
  const bool flip = e.kind == 2 ? v.y < 0 : v.x < 0;
  if (flip) {
    e.start = q;
    v = -v;
  }
  switch (e.kind) {
    case 1: e.angle = 0; break;
    case 2:
      e.angle = std::numbers::pi / 2;
      break;
    case 4:
      e.angle = std::numbers::pi / 4;
      break;
    case 8:
      e.angle = -std::numbers::pi / 4;
      break;
    default: e.angle = std::atan(v.y / v.x); break;
  }
  kindSet |= e.kind;
  elements[elementCount++] = e;
}

void KachelSchraffur::MarkCell(double x, double y) {
  int32_t c = static_cast<int32_t>(SnapDown(x - box.xmin));
  int32_t r = static_cast<int32_t>(SnapDown(y - box.ymin));
  if (c == cols) c = cols - 1;
  if (r == rows) r = rows - 1;
  if (c < 0 || r < 0 || c >= cols || r >= rows) return;
  uint8_t& cell = Cells()[static_cast<size_t>(r) * cols + c];
  if (cell == 0) cell = kVertex;
}

void KachelSchraffur::MarkVertexCells() {
  SchraffurUmriss::Iterator it(outline);
  it.Reset();
  Vektor2 start;
  int32_t kind = 0;
  while (it.NextContour2D(start, kind) != 0) {
    MarkCell(start.x, start.y);
    while (it.NextSegmentClosing(kind) != 0) {
      Vektor2 end, centre, a, b;
      if (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw)
        it.GetArc2D(end, centre);
      else if (kind == SchraffurUmriss::kElliptic)
        it.GetCurve2D(end, centre, a, b);
      else
        it.GetEnd2D(end);
      const Vektor2* split = nullptr;
      const int32_t n = it.GetSegmentPoints(split);
      for (int32_t k = 0; k < n; ++k) MarkCell(split[k].x, split[k].y);
      MarkCell(end.x, end.y);
    }
  }
}

void KachelSchraffur::DrawInteriorCells() {
  std::vector<uint8_t>& cells = Cells();
  for (int32_t r = 0; r < rows; ++r) {
    uint8_t* row = &cells[static_cast<size_t>(r) * cols];
    if (std::find(row, row + cols, 0) == row + cols) continue;
    const double y = box.ymin + r + 0.5;
    const int32_t n = SchraffurScanline::Intersect(*outline, y);
    const std::vector<double> x(SchraffurScanline::Crossings(), SchraffurScanline::Crossings() + n);
    for (int32_t c = 0; c < cols; ++c) {
      if (row[c] != 0) continue;
      const double cx = box.xmin + c + 0.5;
      const auto above = std::upper_bound(x.begin(), x.end(), cx);
      bool inside = (x.end() - above) % 2 == 1;
      for (double v : x)
        if (std::fabs(v - cx) <= kTol) inside = true;
      if (!inside) continue;
      const Vektor2 corner(box.xmin + c, box.ymin + r);
      for (int32_t k = 0; k < elementCount; ++k) {
        const KachelElement& e = elements[k];
        if (e.kind != 9) continue;
        const Vektor2 a(e.start.x + corner.x, e.start.y + corner.y);
        drawer->DrawLine(a, Vektor2(a.x + e.vector.x, a.y + e.vector.y));
      }
    }
  }
}

void KachelSchraffur::DrawGeneralElement(LinienSchraffur& lines, const Vektor2& vector, const Vektor2& start,
                                         double /*angle*/, int32_t useGrid) {
  const double len = Vektor2Length(vector);
  const double w = box.xmax - box.xmin, h = box.ymax - box.ymin;
  HatchLineFamily f;
  f.dashCount = 2;
  f.dashes[0] = len;
  f.dashes[1] = -4 * w * h;
  f.period = len + 4 * w * h;
  lines.family = &f;
  const std::vector<uint8_t>& cells = Cells();
  for (int32_t i = 0; i < w - 0.1; ++i)
    for (int32_t j = 0; j < h - 0.1; ++j) {
      if (useGrid && cells[static_cast<size_t>(j) * cols + i] <= kInvisible) continue;
      Vektor2 p(box.xmin + start.x + i, box.ymin + start.y + j);
      lines.RotatePoint(p);
      lines.current = p;
      if (lines.box.ymin < p.y && p.y < lines.box.ymax && lines.box.xmin < p.x + len && p.x < lines.box.xmax)
        lines.DrawLine();
    }
  lines.family = nullptr;
}

void KachelSchraffur::DrawAlignedGroups(LinienSchraffur& lines) {
  for (const uint8_t kind : {uint8_t{1}, uint8_t{2}, uint8_t{4}, uint8_t{8}}) {
    if ((kindSet & kind) == 0) continue;
    int32_t first = 0;
    while (first < elementCount && elements[first].kind != kind) ++first;
    if (first == elementCount) continue;
    lines.SetAngle(elements[first].angle);
    drawer->BeginFamily(lines.box);
    const bool diagonal = kind == 4 || kind == 8;
    const double cell = diagonal ? 1.4142135623731 : 1.0;
    for (int32_t k = first; k < elementCount && elements[k].kind == kind; ++k) {
      const KachelElement& e = elements[k];
      HatchLineFamily f;
      f.x0 = e.start.x + box.xmin;
      f.y0 = e.start.y + box.ymin;
      f.dx = diagonal ? 0.70710678118655 : 0.0;
      f.dy = diagonal ? 0.70710678118655 : 1.0;
      f.angle = e.angle;
      const double len = Vektor2Length(e.vector);
      if (len > cell || std::fabs(len - cell) <= kTol) {
        f.dashCount = 1;
        f.dashes[0] = 1e20;
        f.period = 1e20;
      } else {
        f.dashCount = 2;
        f.dashes[0] = len;
        f.dashes[1] = -(cell - len);
        f.period = cell;
      }
      lines.DrawFamily(f);
    }
    lines.EndAngle();
  }
}

void KachelSchraffur::DrawOtherElements(LinienSchraffur& lines, int32_t useGrid) {
  bool pending = false;
  double previous = 0;
  for (int32_t k = 0; k < elementCount; ++k) {
    const KachelElement& e = elements[k];
    if (e.kind != 9) continue;
    if (!pending || std::fabs(e.angle - previous) >= kTol) {
      if (pending) lines.EndAngle();
      lines.SetAngle(e.angle);
      pending = true;
      previous = e.angle;
    }
    drawer->BeginFamily(lines.box);
    DrawGeneralElement(lines, e.vector, e.start, e.angle, useGrid);
  }
  if (pending) lines.EndAngle();
}

int32_t KachelSchraffur::Draw(int32_t pattern) {
  LinienSchraffur lines(outline, drawer);
  box = lines.box;
  drawer->PushTransform();
  const auto done = [this](int32_t result) {
    drawer->PopTransform();
    return result;
  };
  clip = drawer->ClipTest(box);
  if (clip == 0) return done(0);
  if (drawer->IsTooFine(1.0) != 0) return done(1);
  TilePattern tile;
  ReadTilePattern(pattern, tile);
  if (tile.pointCount == 0) return done(0);
  Vektor2 previous(0, 0);
  for (int32_t i = 0; i < tile.pointCount; ++i) {
    const Vektor2 p(tile.points[i][0], tile.points[i][1]);
    if (tile.codes[i] == 1) AddElement(previous, p);
    if (tile.codes[i] == 1 || tile.codes[i] == 4) previous = p;
  }
  std::stable_sort(elements, elements + elementCount, [](const KachelElement& a, const KachelElement& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.angle < b.angle;
  });
  drawer->BeginFamily(box);
  box.xmin = SnapDown(box.xmin);
  box.ymin = SnapDown(box.ymin);
  box.xmax = SnapUp(box.xmax);
  box.ymax = SnapUp(box.ymax);
  const double w = box.xmax - box.xmin, h = box.ymax - box.ymin;
  const bool grid = (kindSet & 9) != 0 && w * h < static_cast<double>(kMaxCells);
  if (grid) {
    cols = static_cast<int32_t>(std::lround(SnapDown(w)));
    rows = static_cast<int32_t>(std::lround(SnapDown(h)));
  }
  if (grid && static_cast<int64_t>(cols) * rows <= kMaxCells) {
    std::fill_n(Cells().begin(), static_cast<size_t>(cols) * rows, uint8_t{0});
    if (clip == 2) {
      bool anyVisible = false;
      for (int32_t r = 0; r < rows; ++r) {
        uint8_t* row = &Cells()[static_cast<size_t>(r) * cols];
        const int32_t answer = drawer->ClipTest(Box(box.xmin, box.ymin + r, box.xmax, box.ymin + r + 1));
        if (answer == 0) {
          std::fill_n(row, cols, kInvisible);
        } else if (answer == 2) {
          for (int32_t c = 0; c < cols; ++c)
            if (drawer->ClipTest(Box(box.xmin + c, box.ymin + r, box.xmin + c + 1, box.ymin + r + 1)) == 0)
              row[c] = kInvisible;
        }
        if (answer != 0) anyVisible = true;
      }
      if (!anyVisible) return done(0);
    }
    MarkVertexCells();
    std::vector<uint8_t>& cells = Cells();
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t n = SchraffurScanline::Intersect(*outline, box.ymin + r);
      const double* x = SchraffurScanline::Crossings();
      for (int32_t c = 0; c < cols; ++c)
        for (int32_t i = 0; i < n; ++i)
          if (box.xmin + c <= x[i] && x[i] <= box.xmin + c + 1) {
            uint8_t* cell = &cells[static_cast<size_t>(r) * cols + c];
            if (*cell == 0) *cell = kRowEdge;
            if (r > 0 && cell[-cols] == 0) cell[-cols] = kRowEdge;
            break;
          }
    }
    lines.SetAngle(std::numbers::pi / 2);
    Vektor2 corner(box.xmin, box.ymin);
    lines.RotatePoint(corner);
    for (int32_t c = 0; c < cols; ++c) {
      const int32_t n = SchraffurScanline::Intersect(*outline, corner.y - c);
      const double* x = SchraffurScanline::Crossings();
      for (int32_t r = 0; r < rows; ++r)
        for (int32_t i = 0; i < n; ++i)
          if (corner.x + r <= x[i] && x[i] <= corner.x + r + 1) {
            uint8_t* cell = &cells[static_cast<size_t>(r) * cols + c];
            if (*cell == 0) *cell = kColumnEdge;
            if (c > 0 && cell[-1] == 0) cell[-1] = kColumnEdge;
            break;
          }
    }
    lines.EndAngle();
    lines.SetAngle(0);
    DrawInteriorCells();
    lines.EndAngle();
    DrawAlignedGroups(lines);
    DrawOtherElements(lines, 1);
  } else {
    cols = static_cast<int32_t>(std::lround(w));
    rows = static_cast<int32_t>(std::lround(h));
    DrawAlignedGroups(lines);
    DrawOtherElements(lines, 0);
  }
  return done(0);
}
