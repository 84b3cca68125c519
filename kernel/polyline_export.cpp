#include "kernel/polyline_export.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/body_export.h"
#include "kernel/debug_file.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/module_foreground.h"
#include "kernel/section_buffer.h"
#include "store/CadFile.h"

#include <utility>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSame = 1e-6;

bool Same(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) <= kSame && std::fabs(ay - by) <= kSame;
}
bool SameCircle(const PolylineEntry& a, const PolylineEntry& b) {
  return std::fabs(a.cx - b.cx) <= kSame && std::fabs(a.cy - b.cy) <= kSame && std::fabs(a.r - b.r) <= kSame;
}

// (x, y) moved onto the circle of the entry along the ray from its centre.
void Snap(const PolylineEntry& circle, double& x, double& y) {
  const double dx = x - circle.cx, dy = y - circle.cy;
  const double d = std::hypot(dx, dy);
  if (d == 0.0) return;
  x = circle.cx + circle.r * dx / d;
  y = circle.cy + circle.r * dy / d;
}

int32_t LineTypeOf(int32_t code) { return code > 256 ? code - 512 : code; }

}  // namespace

void ZNGPOLYLINIEENTRIES(std::vector<PolylineEntry> e, const int32_t& layer, const int32_t& groupType,
                         const int32_t& nested, int32_t& status) {
  status = 0;
  const int32_t n = static_cast<int32_t>(e.size());
  if (n < 2) return;
  status = kExportWriteError;
  const int32_t file = CBEFEHL.export2DFile;
  const int32_t shift = ExportIsFloorPlan() ? 1 : 0;
  const auto counted = [&](int32_t k) { return nested != 0 || e[k].pen != 0; };

  // A group only when every counted segment starts where the one before ended.
  int32_t segments = 0;
  bool chain = true;
  for (int32_t k = 0, previous = -1; k + 1 < n; ++k) {
    if (!counted(k)) continue;
    if (previous >= 0 && !Same(e[previous + 1].x, e[previous + 1].y, e[k].x, e[k].y)) chain = false;
    previous = k;
    ++segments;
  }
  const bool group = chain && segments >= 2;
  int32_t err = 0;
  if (group) {
    if (nested == 0) CADWRITEI(file, 2, err);
    if (err == 0) CADWRITEI(file, groupType, err);
    if (err == 0) {
      int32_t s = 0;
      ZNGLAYER(layer, s);
      err = s;
    }
    if (err == 0 && groupType == 1) CADWRITEI(file, 0, err);
    if (err != 0) return;
  }

  const bool closed = Same(e[n - 1].x, e[n - 1].y, e[0].x, e[0].y);
  if (closed) {
    e[n - 1].cx = e[0].cx, e[n - 1].cy = e[0].cy, e[n - 1].r = e[0].r;
  } else {
    e[n - 1].cx = e[n - 1].cy = e[n - 1].r = 0;
  }

  bool first = true;
  double chainX = 0, chainY = 0;
  int32_t chainNumber = 0;
  for (int32_t i = 0; i + 1 < n;) {
    if (!counted(i)) {
      ++i;
      continue;
    }
    int32_t j = i + 1;
    double sx = e[i].x, sy = e[i].y;
    const int32_t before = i > 0 ? i - 1 : (closed ? n - 2 : -1);
    if (e[i].r > 0)
      Snap(e[i], sx, sy);
    else if (before >= 0 && e[before].r > 0)
      Snap(e[before], sx, sy);
    const int32_t pen = e[i].pen, lineType = LineTypeOf(e[i].lineType);
    double ex = e[j].x, ey = e[j].y;
    int32_t kind = 1;
    if (e[i].r > 0) {
      Snap(e[i], ex, ey);
      kind = PKTSEITE(e[i].cx, e[i].cy, sx, sy, ex, ey) == 1 ? 4 : 3;
      int32_t pieces = 1;
      while (j < n - 1 && e[j].pen == e[i].pen && e[j].lineType == e[i].lineType && SameCircle(e[j], e[i])) {
        ++j;
        ex = e[j].x, ey = e[j].y;
        Snap(e[i], ex, ey);
        ++pieces;
      }
      if (Same(ex, ey, sx, sy)) {
        if (pieces <= 3) {
          i = j;
          continue;
        }
        kind = 5;
      }
    } else if (e[j].r > 0) {
      Snap(e[j], ex, ey);
    }
    if (!group) CADWRITEI(file, 1, err);
    if (err != 0) return;
    int32_t s = 0;
    ZNGATTRIB(kind, layer, pen, lineType, s);
    if (s != 0) return;
    if (first || !group) {
      chainNumber = ++CEXP2D.pointCounter;
      chainX = sx, chainY = sy;
      first = false;
    }
    const int32_t start = CEXP2D.pointCounter;
    ZNGPKTEXT(sx, sy, start, shift, s);
    if (s != 0) return;
    if (kind != 1) {
      ZNGPKT(e[i].cx, e[i].cy, ++CEXP2D.pointCounter, shift, s);
      if (s != 0) return;
    }
    int32_t end = 0;
    if (kind == 5)
      end = start;
    else if (j == n - 1 && Same(ex, ey, chainX, chainY))
      end = chainNumber;
    else
      end = ++CEXP2D.pointCounter;
    ZNGPKTEXT(kind == 5 ? sx : ex, kind == 5 ? sy : ey, end, shift, s);
    if (s != 0) return;
    i = j;
  }
  if (group) CADWRITEI(file, 0, err);
  if (err == 0) status = 0;
}

void ZNGPOLYLINIE(const int32_t& layer, const int32_t& groupType, const int32_t& nested, const int32_t& ivon,
                  const int32_t& ibis, const int32_t& step, int32_t& status) {
  status = 0;
  const int32_t s = step < 0 ? -1 : 1;
  if ((ibis - ivon) * s <= 0 || ivon < 1 || ivon > kSectionBufferEntries || ibis < 1 || ibis > kSectionBufferEntries)
    return;
  // The closing rule changes the buffer's last entry as well.
  double* last = CDBUF.DBUF[ibis];
  const double* firstEntry = CDBUF.DBUF[ivon];
  const bool closed = Same(last[0], last[1], firstEntry[0], firstEntry[1]);
  for (int k = 3; k < 6; ++k) last[k] = closed ? firstEntry[k] : 0.0;
  std::vector<PolylineEntry> entries;
  entries.reserve(static_cast<size_t>((ibis - ivon) * s + 1));
  for (int32_t i = ivon;; i += s) {
    const double* d = CDBUF.DBUF[i];
    entries.push_back({d[0], d[1], d[3], d[4], d[5], CDBUF.DBUFATT[i][0], CDBUF.DBUFATT[i][1]});
    if (i == ibis) break;
  }
  ZNGPOLYLINIEENTRIES(std::move(entries), layer, groupType, nested, status);
}

namespace {

bool InBuffer(int32_t i) { return i >= 1 && i <= kSectionBufferEntries; }

PolylineEntry EntryAt(int32_t i) {
  const double* d = CDBUF.DBUF[i];
  return {d[0], d[1], d[3], d[4], d[5], CDBUF.DBUFATT[i][0], CDBUF.DBUFATT[i][1]};
}

constexpr int32_t kParMarkingColour = 679;

}  // namespace

void ZEIGPOLYLIN(const int32_t& ivon, const int32_t& ibis, const int32_t& step, const int32_t& colourMode) {
  const int32_t s = step < 0 ? -1 : 1;
  if ((ibis - ivon) * s <= 0 || !InBuffer(ivon) || !InBuffer(ibis)) return;
  for (int k = 3; k < 6; ++k) CDBUF.DBUF[ibis][k] = CDBUF.DBUF[ivon][k];
  PolylineEntry before = EntryAt(ibis - s);
  double px = CDBUF.DBUF[ivon][0], py = CDBUF.DBUF[ivon][1];
  if (before.r > 0) Snap(before, px, py);
  for (int32_t k = ivon + s;; k += s) {
    const PolylineEntry segment = EntryAt(k - s), here = EntryAt(k);
    double qx = here.x, qy = here.y;
    if (here.r > 0) Snap(here, qx, qy);
    if (segment.r > 0) Snap(segment, qx, qy);
    if (segment.pen != 0 && !Same(px, py, qx, qy)) {
      int32_t colour = segment.pen, lineType = LineTypeOf(segment.lineType);
      if (colourMode == 0) {
        colour = 0;
      } else if (colourMode == 2) {
        colour = Services().IGTPAR(kParMarkingColour);
      } else if (colourMode == 4) {
        colour = 7;
      } else {
        EBFARBLT(colour, lineType);
      }
      if (segment.r > 0) {
        // Clockwise when the centre lies right of the chord.
        const int32_t kind = PKTSEITE(segment.cx, segment.cy, px, py, qx, qy) == 1 ? 4 : 3;
        KernelArc(kind, segment.cx, segment.cy, px, py, qx, qy, colour);
      } else {
        KernelPen(colour, lineType);
        KernelLine(px, py, qx, qy);
      }
    }
    px = qx;
    py = qy;
    if (k == ibis) break;
  }
}

void POLYFENTEST(const int32_t& ivon, const int32_t& ibis, const int32_t& step, int32_t& outside) {
  outside = 1;
  if (!InBuffer(ivon) || !InBuffer(ibis)) {
    W10Line("!!! Range-error!!! %d %d", 0, kSectionBufferEntries);
    return;
  }
  const int32_t s = step < 0 ? -1 : 1;
  double xmin = 1e20, ymin = 1e20, xmax = -1e20, ymax = -1e20;
  for (int32_t i = ivon;; i += s) {
    xmin = std::min(xmin, CDBUF.DBUF[i][0]);
    xmax = std::max(xmax, CDBUF.DBUF[i][0]);
    ymin = std::min(ymin, CDBUF.DBUF[i][1]);
    ymax = std::max(ymax, CDBUF.DBUF[i][1]);
    if (i == ibis || (ibis - i) * s < 0) break;
  }
  const double* w = CKONST.window;
  if (xmin <= w[2] && ymin <= w[3] && xmax >= w[0] && ymax >= w[1]) outside = 0;
}

void SORTLINPKT(double* points, const int32_t& n) {
  if (!points || n < 2) return;
  int32_t other = -1;
  for (int32_t i = 1; i < n && other < 0; ++i)
    if (!Same(points[0], points[1], points[2 * i], points[2 * i + 1])) other = i;
  if (other < 0) return;
  const int axis = std::fabs(points[2 * other] - points[0]) > kSame ? 0 : 1;
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t least = i;
    for (int32_t j = i + 1; j < n; ++j)
      if (points[2 * j + axis] < points[2 * least + axis]) least = j;
    if (least == i) continue;
    std::swap(points[2 * i], points[2 * least]);
    std::swap(points[2 * i + 1], points[2 * least + 1]);
  }
}

namespace {

// The entries of the range with their pairs, and with the arc data.
template <class Line>
void ListRange(int32_t ivon, int32_t ibis, int32_t step, Line line) {
  W10Line("ivon,ibis: %d %d", ivon, ibis);
  const int32_t s = step < 0 ? -1 : 1;
  if ((ibis - ivon) * s < 0) return;
  for (int32_t i = ivon;; i += s) {
    line(i);
    if (i == ibis) break;
  }
}

}  // namespace

void POLYDRUCK(const int32_t& ivon, const int32_t& ibis, const int32_t& step) {
  ListRange(ivon, ibis, step, [](int32_t i) {
    if (!InBuffer(i)) {
      W10Line("!!! Range-error!!! %d %d", 0, kSectionBufferEntries);
      return;
    }
    const double* d = CDBUF.DBUF[i];
    W10Line("%6d %14.6f %14.6f %8d %4d %4d %14.6f %14.6f %14.6f", i, d[0], d[1], static_cast<int32_t>(d[2]),
            CDBUF.DBUFATT[i][0], CDBUF.DBUFATT[i][1], d[3], d[4], d[5]);
  });
}

void POLYLISTE(const int32_t& ivon, const int32_t& ibis, const int32_t& step) {
  // The listing of ranges the caller keeps inside the buffer.
  ListRange(ivon, ibis, step, [](int32_t i) {
    if (!InBuffer(i)) return;
    const double* d = CDBUF.DBUF[i];
    W10Line("%6d %14.6f %14.6f %8d %4d %4d", i, d[0], d[1], static_cast<int32_t>(d[2]), CDBUF.DBUFATT[i][0],
            CDBUF.DBUFATT[i][1]);
  });
}
