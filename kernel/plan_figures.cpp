#include "kernel/plan_figures.h"

#include "geom/Punkt3D.h"
#include "kernel/element_kinds.h"
#include "kernel/arc_export.h"
#include "kernel/geometry.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/export2d_writers.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// Plan segments already written by one call, their ends in order and
// rounded to the kernel tolerance.
class WrittenSegments {
 public:
  // False when the segment was written before (either direction).
  bool Add(double x1, double y1, double x2, double y2) {
    std::array<long long, 4> key{Round(x1), Round(y1), Round(x2), Round(y2)};
    if (std::make_pair(key[2], key[3]) < std::make_pair(key[0], key[1])) {
      std::swap(key[0], key[2]);
      std::swap(key[1], key[3]);
    }
    return seen_.insert(key).second;
  }
  void Clear() { seen_.clear(); }

 private:
  static long long Round(double v) { return std::llround(v / kKernelTolerance); }
  std::set<std::array<long long, 4>> seen_;
};

bool InRange(double z, double lo, double hi) { return z >= lo - kKernelTolerance && z <= hi + kKernelTolerance; }

// The segment between two points clipped at the depth limits and projected.
bool ClippedChord(int32_t p1, int32_t p2, double lo, double hi, double (&a)[3], double (&b)[3]) {
  GETPKTM(p1, a[0], a[1], a[2]);
  GETPKTM(p2, b[0], b[1], b[2]);
  int32_t state = 0;
  CLIPLIN3D(a[0], a[1], a[2], b[0], b[1], b[2], lo, hi, state);
  if (state < 0) return false;
  PROJPKT(a[0], a[1], a[2]);
  PROJPKT(b[0], b[1], b[2]);
  return true;
}

void WriteChord(int32_t p1, int32_t p2, double lo, double hi, int32_t layer, int32_t pen, int32_t lineType,
                WrittenSegments& written) {
  double a[3], b[3];
  if (!ClippedChord(p1, p2, lo, hi, a, b)) return;
  if (XYGLEICH(a[0], a[1], b[0], b[1]) != 0 || !written.Add(a[0], a[1], b[0], b[1])) return;
  EXPBOGFLUSH();
  Export2D().ZNGLINIE(a[0], a[1], b[0], b[1], layer, pen, lineType);
}

// A four-point arc wholly within the depth limits whose points lie on one
// circle goes out as an arc piece (joined with the next one of its circle);
// any other as its chords.
void WriteArc(const int32_t (&q)[4], double lo, double hi, int32_t layer, int32_t pen, int32_t lineType,
              WrittenSegments& written) {
  double p[4][3];
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    GETPKTM(q[i], p[i][0], p[i][1], p[i][2]);
    inside = inside && InRange(p[i][2], lo, hi);
  }
  double cx = 0, cy = 0, r = 0;
  if (inside) BOG4PMITTE(q, cx, cy, r);
  if (r > 0) {
    for (auto& point : p) PROJPKT(point[0], point[1], point[2]);
    double cz = p[0][2];
    PROJPKT(cx, cy, cz);
    if (written.Add(p[0][0], p[0][1], p[3][0], p[3][1]) && written.Add(p[0][0], p[0][1], p[1][0], p[1][1]))
      EXPBOGPUF(p[0][0], p[0][1], p[3][0], p[3][1], cx, cy, r, p[1][0], p[1][1], layer, pen, lineType);
    return;
  }
  for (int i = 0; i < 3; ++i) WriteChord(q[i], q[i + 1], lo, hi, layer, pen, lineType, written);
}

// The segments written since the last FIGANSICHTANF.
WrittenSegments& Written() {
  static WrittenSegments written;
  return written;
}

}  // namespace

void FIGANSICHTANF() { Written().Clear(); }

void FIGANSICHT(const int32_t& figures, const int32_t& kind, const int32_t& write, const int32_t& layer) {
  if (write == 0 || CBEFEHL.export2DFile == 0) return;
  const double lo = CALLG.view.lowerLimit, hi = CALLG.view.upperLimit;
  WrittenSegments& written = Written();
  EXPBOGRES();
  int32_t cursor = figures, figure = 0;
  while (LISNEXT(cursor, figure) != 0) {
    if (figure < 1 || IDXISMARK(figure) == 1 || OBJAKTIV(figure) == 0) continue;
    int32_t subtype = 0, pen = 0, lineType = 0, q[4] = {};
    const int32_t n = Records().getFig(figure, subtype, pen, lineType, q, 4);
    if (pen == 0) continue;
    FARBMODUS(kind, pen, lineType);
    if (subtype == type_code::kLine && n >= 2)
      WriteChord(q[0], q[1], lo, hi, layer, pen, lineType, written);
    else if (subtype == type_code::kFourPointArc && n == 4)
      WriteArc(q, lo, hi, layer, pen, lineType, written);
  }
  EXPBOGFLUSH();
}

void FLUMRISS2D(const int32_t& face, const int32_t& layer, const int32_t& cut) {
  if (CBEFEHL.export2DFile == 0) return;
  AreaFields a;
  Records().getArea(face, a);
  // An upright face's top and bottom edges fall on each other in the plan.
  WrittenSegments written;
  EXPBOGRES();
  int32_t cursor = a.outline, figure = 0;
  while (LISNEXT(cursor, figure) != 0) {
    if (figure < 1 || OBJAKTIV(figure) == 0) continue;
    const ObjEntry e = ReadObj(figure);
    if (e.type == type_code::kFourPointArc) {
      ZNGBOG4P(figure, layer, cut);
      continue;
    }
    if (e.type != type_code::kLine) continue;
    int32_t pen = 0, lineType = 0, q[2] = {};
    Records().getLine(e.rec, pen, lineType, q);
    SectionPenIfCut(cut, pen, lineType);
    if (pen == 0) continue;
    double x1, y1, z1, x2, y2, z2;
    int32_t visible = 0;
    LINPKTGESCH(q[0], q[1], x1, y1, z1, x2, y2, z2, visible);
    if (visible == 0 || XYGLEICH(x1, y1, x2, y2) != 0 || !written.Add(x1, y1, x2, y2)) continue;
    EXPBOGFLUSH();
    Export2D().ZNGLINIE(x1, y1, x2, y2, layer, pen, lineType);
  }
  EXPBOGFLUSH();
}

void SCHNPOLYFL(const int32_t& kind, int32_t& record) {
  record = 0;
  const int32_t first = CEXPPOLY.first, last = CEXPPOLY.last;
  if (CBEFEHL.export2DFile == 0 || first < 1 || last <= first || last > kSectionBufferEntries) return;
  // The rows' own pens and line types give way to the display kind's for
  // the write and are put back after it.
  std::vector<std::array<int16_t, 2>> own(static_cast<size_t>(last - first + 1));
  for (int32_t i = first; i <= last; ++i) {
    auto& pair = CDBUF.DBUFATT[i];
    own[static_cast<size_t>(i - first)] = {pair[0], pair[1]};
    if (pair[0] == 0) continue;
    int32_t pen = pair[0], lineType = pair[1];
    FARBMODUS(kind, pen, lineType);
    pair[0] = static_cast<int16_t>(pen);
    pair[1] = static_cast<int16_t>(lineType);
  }
  int32_t layer = 0, status = 0;
  GETEBENE(layer);
  Export2D().ZNGPOLYLINIE(first, last, layer, status);
  for (int32_t i = first; i <= last; ++i) {
    CDBUF.DBUFATT[i][0] = own[static_cast<size_t>(i - first)][0];
    CDBUF.DBUFATT[i][1] = own[static_cast<size_t>(i - first)][1];
  }
}

void HDLEBENE(const int32_t& n, const int32_t& flag, const int32_t&, int32_t& result, double& nx, double& ny,
              double& nz) {
  result = 0;
  if (n < 3) return;
  CDBUF.DBUFANZ = 1;
  FLVORB(flag, n, result, nx, ny, nz);
}

void HDLPOLYSICH(const int32_t& first, const int32_t& last, const double& nx, const double& ny, const double& nz) {
  if (CHDL.HDLDATEI == 0 || last < first) return;
  HDLFLAECHE(first, last, nx, ny, nz);
}

void HDLLINIE(const int32_t& n) {
  if (CHDL.HDLDATEI == 0 || n < 2) return;
  const bool central = GETPROJ() == 1, limited = GETTIEFAKT() > 0;
  const double lo = central ? -1e20 : CALLG.view.lowerLimit, hi = central ? 0.0 : CALLG.view.upperLimit;
  // Entries 1 .. DBUFANZ - 1 take the pieces, two points each: the start
  // with the segment's pair, the end with a pair that joins without an edge.
  CDBUF.DBUFANZ = 1;
  for (int32_t k = 1; k < n && CDBUF.DBUFANZ + 1 < DBUFTOP(n); ++k) {
    const double* from = CDBUF.DBUF[DBUFTOP(k)];
    const double* to = CDBUF.DBUF[DBUFTOP(k + 1)];
    const int16_t colour = CDBUF.DBUFATT[DBUFTOP(k)][0], lineType = CDBUF.DBUFATT[DBUFTOP(k)][1];
    if (colour < 1) continue;
    double a[3] = {from[0], from[1], from[2]}, b[3] = {to[0], to[1], to[2]};
    if (central || limited) {
      int32_t state = 0;
      CLIPLIN3D(a[0], a[1], a[2], b[0], b[1], b[2], lo, hi, state);
      if (state < 0) continue;
    }
    PROJPKT(a[0], a[1], a[2]);
    PROJPKT(b[0], b[1], b[2]);
    if (KOORDGLEICH(a[0], a[1], a[2], b[0], b[1], b[2]) != 0) continue;
    int32_t status = 0;
    DBUFANH(colour, lineType, a[0], a[1], a[2], status);
    DBUFANH(0, 1, b[0], b[1], b[2], status);
  }
  const int32_t count = CDBUF.DBUFANZ - 1;
  if (count < 2) {
    CDBUF.DBUFANZ = 1;
    return;
  }
  const int32_t first = CDBUF.DBUFOFS + 1;
  HDLFLAECHE(first, first + count - 1, 0.0, 0.0, 0.0);
}
