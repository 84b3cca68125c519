#include "commands/DimChainInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/Settings.h"
#include "commands/DimArcInput.h"
#include "commands/DimKernelAccess.h"
#include "commands/DimStyleWords.h"
#include "commands/SnapServices.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/dimension_input.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "kernel/wall_segments.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/DimensionBuild.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using namespace dimkernel;
using namespace dimstyle;

constexpr int32_t kParProjectionAngle = 325;
constexpr int32_t kArcPreview = 5;

// The input's own state beside the work block: the preview kind, the
// marker points most recent first, the frame origin in view coordinates
// and the saved frame.
struct InputState {
  int32_t previewKind = 0;
  int32_t markers = 0;
  double originX = 0, originY = 0, originZ = 0;
  struct Saved {
    double toLocal[12] = {}, toWorld[12] = {};
    double dirX = 1, dirY = 0, extX = 0, extY = 1, unitX = 1, unitY = 0, normalX = 0, normalY = 1;
    double angle = 0;
    double originX = 0, originY = 0, originZ = 0;
  } saved;
};
InputState g_input;

void PushMarker(int32_t point) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  MARKPKT(x, y, z, 2);
  g_input.markers = LISPUSH(g_input.markers, point);
}

// Pops the newest marker, erases it and drops its point; 0 when none.
int32_t PopMarker() {
  if (g_input.markers <= 0) return 0;
  int32_t point = 0;
  g_input.markers = LISPOP(g_input.markers, point);
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  MARKPKT(x, y, z, 3);
  PKTLOES(point);
  return point;
}

int32_t SnapPoint(double x, double y) { return BEMAFANGPKT(x, y); }

// A line of the input frame (local coordinates) in exclusive-or mode.
void FrameLine(double x1, double y1, double x2, double y2) {
  const InputState::Saved& s = g_input.saved;
  double ax = s.originX + x1, ay = s.originY + y1, az = s.originZ;
  double bx = s.originX + x2, by = s.originY + y2, bz = s.originZ;
  PROJPKT(ax, ay, az);
  PROJPKT(bx, by, bz);
  GRLINIE(ax, ay, bx, by);
}

void PreviewPen() { GRFARBE(IniReadMarkierFarbe(), 0, 1); }

// The tick of entry i across the chain line.
void DrawTick(int32_t i) {
  const KernelDimensionBlock& b = B();
  const double l = GRPIXEL();
  const double bx = b.newDist[i] * b.dirX, by = b.newDist[i] * b.dirY;
  FrameLine(bx - l * b.extX, by - l * b.extY, bx + l * b.extX, by + l * b.extY);
}

void DropFrame();

// Frame points 1 to 3 at (x, y, z), (x + 1, y, z) and (x, y + 1, z) in
// place of the old ones, the input's origin at (x, y, z).
void MakeFrame(double x, double y, double z) {
  DropFrame();
  NewFramePoints(x, y, z);
  g_input.originX = x;
  g_input.originY = y;
  g_input.originZ = z;
}

void DropFrame() {
  KernelDimensionBlock& b = B();
  if (b.refPoints[1] > 0)
    for (int i = 1; i <= 4; ++i) {
      if (b.refPoints[i] > 0) PKTLOES(b.refPoints[i]);
      b.refPoints[i] = 0;
    }
  b.refCount = 0;
}

bool IsEntry(int32_t p) {
  const KernelDimensionBlock& b = B();
  for (int32_t i = 1; i <= b.NPKT; ++i)
    if (b.newPoints[i] == p) return true;
  return false;
}

// The chain direction that parameter 5322 chooses.
void ChainDirection(double x1, double y1, double x2, double y2, double& dx, double& dy) {
  dx = 1;
  dy = 0;
  switch (IPar(kParChainDirection)) {
    case 2:
      dx = 0;
      dy = 1;
      break;
    case 3: {
      const double a = Par(kParChainAngle);
      dx = std::cos(a);
      dy = std::sin(a);
      break;
    }
    case 4: {
      const double l = std::hypot(x2 - x1, y2 - y1);
      if (l > kSame) {
        dx = (x2 - x1) / l;
        dy = (y2 - y1) / l;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void AddDimensionElement(int32_t typeCode, int32_t record) {
  if (record <= 0) return;
  int32_t obj = 0;
  NEWOBJ(obj, 2, typeCode, 1, record);
  Services().ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
}

void ForEachDimension(int32_t typeCode, const std::function<void(const ObjEntry& e)>& visit) {
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 2 && e.type == typeCode && e.act > 0 && e.rec > 0) visit(e);
  }
}

bool FirstFigureLine(int32_t figures, double& ax, double& ay, double& bx, double& by) {
  if (figures <= 0) return false;
  const ObjEntry line = ReadObj(LISVAL(figures));
  if (line.rec <= 0) return false;
  int32_t pen = 0, type = 0, ends[2] = {};
  GETLIN(line.rec, pen, type, ends);
  double az = 0, bz = 0;
  GETPKT(ends[0], ax, ay, az);
  GETPKT(ends[1], bx, by, bz);
  return true;
}

void MarkLinePoint(double x, double y, int32_t& err) {
  const int32_t p = BEMAFANGPKT(x, y);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  PKTREF(p);
  BEMAMARKE(p);
  err = 0;
}

bool TakeLinePoints(int32_t pts[2]) {
  pts[0] = BEMAMARKEPKT(2);
  pts[1] = BEMAMARKEPKT(1);
  if (pts[0] <= 0 || pts[1] <= 0) return false;
  for (int i = 0; i < 2; ++i) PKTREF(pts[i]);  // kept across the markers' release
  BEMAPKTZURUECK();
  BEMAPKTZURUECK();
  return true;
}

void EnterLinePoints(const int32_t pts[2], void (*add)(const int32_t& p, const int32_t& draw, int32_t& err)) {
  for (int i = 0; i < 2; ++i) {
    int32_t err = 0;
    add(pts[i], 1, err);
  }
  for (int i = 0; i < 2; ++i) PKTLOES(pts[i]);
}

int32_t AddDimensionEntry(int32_t p, int32_t mark) {
  KernelDimensionBlock& b = B();
  if (p <= 0 || b.NPKT >= kDimMaxPoints || IsEntry(p)) return 0;
  const int32_t i = ++b.NPKT;
  b.newPoints[i] = p;
  b.newTexts[i] = 0;
  b.newMarks[i] = mark;
  BEMAPROJPKT(i);
  return i;
}

void TakePickedEntry(double x, double y, int32_t& steps,
                     void (*add)(const int32_t& p, const int32_t& draw, int32_t& err)) {
  BEMAGEOLADEN();
  const int32_t p = BEMAFANGPKT(x, y);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  const bool full = B().NPKT >= kDimMaxPoints;
  int32_t err = 1;
  add(p, 1, err);
  if (err != 0) {
    Message(full ? kMsgTooManyInputs : kMsgPointTaken);
    return;
  }
  steps = LISPUSH(steps, 1);
}

void TakeBackEntryStep(int32_t& steps, void (*erase)(int32_t i)) {
  if (steps <= 0) return;
  int32_t k = 0;
  steps = LISPOP(steps, k);
  KernelDimensionBlock& b = B();
  BEMAGEOLADEN();
  PreviewPen();
  for (int32_t n = 0; n < k && b.NPKT > 0; ++n) {
    erase(b.NPKT);
    --b.NPKT;
  }
}

void BEMAINIT() {
  B().NPKT = 0;
  g_input.previewKind = 0;
  for (int i = 1; i <= 4; ++i) B().refPoints[i] = 0;
  B().refCount = 0;
}

int32_t BEMAVORSCHAUART() { return g_input.previewKind; }

void BEMAPKTZURUECK() { PopMarker(); }

void BEMAPKTLOESALL(int32_t& list) {
  while (g_input.markers > 0) PopMarker();
  DELLIS(list);
  list = 0;
  BEMAVORSCHAU();
  DropFrame();
  g_input.previewKind = 0;
  B().NPKT = 0;
}

namespace {

// The frame's matrices and directions, alike in the work block and in the saved frame.
template <typename From, typename To>
void CopyFrame(const From& from, To& to) {
  std::copy(std::begin(from.toLocal), std::end(from.toLocal), to.toLocal);
  std::copy(std::begin(from.toWorld), std::end(from.toWorld), to.toWorld);
  to.dirX = from.dirX;
  to.dirY = from.dirY;
  to.extX = from.extX;
  to.extY = from.extY;
  to.unitX = from.unitX;
  to.unitY = from.unitY;
  to.normalX = from.normalX;
  to.normalY = from.normalY;
}

}  // namespace

void BEMAGEOSICH() {
  InputState::Saved& s = g_input.saved;
  CopyFrame(B(), s);
  s.angle = Par(kParProjectionAngle);
  s.originX = g_input.originX;
  s.originY = g_input.originY;
  s.originZ = g_input.originZ;
}

void BEMAGEOLADEN() {
  KernelDimensionBlock& b = B();
  const InputState::Saved& s = g_input.saved;
  CopyFrame(s, b);
  b.originX = b.originY = 0;
  Services().PUTPAR(kParProjectionAngle, s.angle);
}

void BEMAPROJPKT(const int32_t& i) {
  KernelDimensionBlock& b = B();
  b.newDist[i] = BEMPKTPAR(b.newPoints[i]);
  b.newOffsets[i] = 0;
}

void BEMAVORSCHAUSETZ(const int32_t& kind) { g_input.previewKind = kind; }

void BEMAMARKE(const int32_t& point) { PushMarker(point); }

int32_t BEMAFANGPKT(const double& x, const double& y) {
  double ox = 0, oy = 0, oz = 0;
  int32_t point = 0;
  KernelSnapDimPoint(x, y, ox, oy, oz, point);
  return point > 0 ? point : 0;
}

int32_t BEMAMARKEPKT(const int32_t& k) {
  int32_t cursor = g_input.markers, point = 0;
  for (int32_t i = 0; i < k; ++i)
    if (LISNEXT(cursor, point) == 0) return 0;
  return point;
}

void BEMARAHMENLINIE(const double& x1, const double& y1, const double& x2, const double& y2) {
  FrameLine(x1, y1, x2, y2);
}

void BEMAVORSCHAU() {
  if (g_input.previewKind == kArcPreview) {
    BEMAGEOLADEN();
    BKVORSCHAU();
    return;
  }
  if (g_input.previewKind < 1 || g_input.previewKind > 2) return;
  BEMAGEOLADEN();
  PreviewPen();
  const KernelDimensionBlock& b = B();
  FrameLine(-1e5 * b.dirX, -1e5 * b.dirY, 1e5 * b.dirX, 1e5 * b.dirY);
  for (int32_t i = 1; i <= b.NPKT; ++i) DrawTick(i);
}

void BEMANEUZEIG() {
  for (int32_t cursor = g_input.markers, p = 0; LISNEXT(cursor, p) != 0;) {
    double x = 0, y = 0, z = 0;
    GETPKT(p, x, y, z);
    MARKPKT(x, y, z, 2);
  }
  BEMAVORSCHAU();
}

void MKRAHMEN(const double& x, const double& y, const double& x1, const double& y1, const double& x2,
              const double& y2) {
  KernelDimensionBlock& b = B();
  const double z = Par(kParDimensionZ);
  double dx = 1, dy = 0;
  ChainDirection(x1, y1, x2, y2, dx, dy);
  MakeFrame(x, y, z);
  NewDirectionPoint(x, y, z, dx, dy);
  SetParamReal(b.chainParams, 25, static_cast<float>(Par(kParProjectionAngle)));
  BEMRAHMEN();
  BEMAGEOSICH();
  g_input.previewKind = 1;
  b.NPKT = 0;
  BEMAVORSCHAU();
}

void BEMARAHMEN(const double& x, const double& y, const double& z, const int32_t& kind) {
  MakeFrame(x, y, z);
  KernelDimensionBlock& b = B();
  BEMMATRIX();
  if (kind >= 1) g_input.previewKind = kind;
  if (kind != 5) {
    b.originX = b.originY = 0;
    b.dirX = 1;
    b.dirY = 0;
  }
  BEMAGEOSICH();
}

void FKEINGPKT(const double& x, const double& y, int32_t& err) {
  err = 1;
  if (!PickHeightValid()) return;
  const int32_t p = SnapPoint(x, y);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  if (g_input.markers <= 0) {
    PKTREF(p);
    PushMarker(p);
    err = 0;
    return;
  }
  const int32_t first = LISVAL(g_input.markers);
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  GETPKT(first, x1, y1, z1);
  GETPKT(p, x2, y2, z2);
  if (p == first || (std::fabs(x1 - x2) <= kSame && std::fabs(y1 - y2) <= kSame)) {
    Message(kMsgPointTaken);
    return;
  }
  PKTREF(first);  // kept across the marker's release
  PopMarker();
  KernelDimensionBlock& b = B();
  BEMARAHMEN(x1, y1, Par(kParDimensionZ), 6);
  b.NPKT = 2;
  b.newPoints[1] = first;
  b.newPoints[2] = p;
  b.newTexts[1] = b.newTexts[2] = 0;
  const int32_t view = ANSZUORD(kParViewAssignment);
  BEMASTILPAR(6, 1);
  b.layer = IPar(kParLayer);
  int32_t record = 0;
  FKBILDEN(record, view);
  AddDimensionElement(kWindowType, record);
  PKTLOES(first);
  DropFrame();
  g_input.previewKind = 0;
  b.NPKT = 0;
  err = 0;
}

void FKEINGRESET() {
  while (g_input.markers > 0) PopMarker();
  DropFrame();
  g_input.previewKind = 0;
  B().NPKT = 0;
}

void MKABSTPOS(const double& x1, const double& y1, const double& x2, const double& y2, const double& xc,
               const double& yc, double& x, double& y) {
  x = x1;
  y = y1;
  const int32_t side = PKTSEITE(xc, yc, x1, y1, x2, y2);
  if (side == 0) return;
  double nx = 0, ny = 0, fx = 0, fy = 0, dist = 0;
  int32_t error = 0, flag = 0;
  // The normal on the cursor's side: right-hand for a point right of the line.
  NORMVEK2D(x1, y1, x2, y2, side > 0 ? 1 : 0, nx, ny, error);
  LOTPKT(x1, y1, x2, y2, xc, yc, fx, fy, dist, flag);
  const double px = x1 + dist * nx, py = y1 + dist * ny;
  double farthest = 0;
  ForEachDimension(kChainType, [&](const ObjEntry& e) {
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, pos = 0, points = 0, texts = 0;
    GETMK(e.rec, layer, view, figures, style, own, pos, points, texts);
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (figures <= 0 || ANSVERGL(view) <= 0 || !FirstFigureLine(figures, ax, ay, bx, by)) return;
    // A chain line that ends on the probe counts: a chain begun at the same
    // point ends exactly there.
    const int32_t sa = PKTSEITE(ax, ay, x1, y1, px, py), sb = PKTSEITE(bx, by, x1, y1, px, py);
    if (sa * sb > 0 || (sa == 0 && sb == 0)) return;
    if (PKTSEITE(x1, y1, ax, ay, bx, by) * PKTSEITE(px, py, ax, ay, bx, by) >= 0) return;
    // The crossing point's distance from P1 along the probe.
    const double ex = bx - ax, ey = by - ay;
    const double den = nx * ey - ny * ex;
    if (std::fabs(den) < 1e-12) return;
    const double t = ((ax - x1) * ey - (ay - y1) * ex) / den;
    farthest = std::max(farthest, t);
  });
  const double scale = Par(kParScale) / 10000.0;
  const double u = farthest > kSame ? farthest + Par(kParChainDistance) * scale : Par(kParFirstDistance) * scale;
  x = x1 + u * nx;
  y = y1 + u * ny;
}

void MKPKTNEU(const int32_t& p, const int32_t& draw, int32_t& err) {
  const int32_t i = AddDimensionEntry(p, 0);
  err = i > 0 ? 0 : 1;
  if (i > 0 && draw == 1) {
    PreviewPen();
    DrawTick(i);
  }
}

void MKEINGPKT(const int32_t& state, const double& x, const double& y, int32_t& err) {
  err = 1;
  if (state == 0 && !PickHeightValid()) return;
  const int32_t direction = IPar(kParChainDirection);
  const bool free = IPar(kParPlacement) == 1;
  if (direction <= 3) {
    if (state == 0 && free) {
      MKRAHMEN(x, y, x, y, x, y);
      err = 0;
    } else if (state == 0) {
      const int32_t p = SnapPoint(x, y);
      if (p <= 0) {
        Message(kMsgNoElementPoint);
        return;
      }
      PKTREF(p);
      PushMarker(p);
      err = 0;
    } else if (state == 1) {
      if (g_input.markers <= 0) return;
      const int32_t p = LISVAL(g_input.markers);
      PKTREF(p);  // kept across the marker's release
      PopMarker();
      double x1 = 0, y1 = 0, z1 = 0;
      GETPKT(p, x1, y1, z1);
      double dx = 1, dy = 0;
      ChainDirection(x1, y1, x1, y1, dx, dy);
      double px = x1, py = y1;
      MKABSTPOS(x1, y1, x1 + dx, y1 + dy, x, y, px, py);
      MKRAHMEN(px, py, x1, y1, x1, y1);
      MKPKTNEU(p, 1, err);
      PKTLOES(p);
    }
    return;
  }
  // Direction 4: the chain runs through two picked points.
  if (state == 0 || state == 2) {
    MarkLinePoint(x, y, err);
  } else if (state == 3) {
    int32_t pts[2] = {};
    if (!TakeLinePoints(pts)) return;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    GETPKT(pts[0], x1, y1, z1);
    GETPKT(pts[1], x2, y2, z2);
    double px = x, py = y;
    if (!free) MKABSTPOS(x1, y1, x2, y2, x, y, px, py);
    MKRAHMEN(px, py, x1, y1, x2, y2);
    EnterLinePoints(pts, MKPKTNEU);
    err = 0;
  }
}

void MKEINGPOS(const double& x, const double& y, int32_t& steps) { TakePickedEntry(x, y, steps, MKPKTNEU); }

void MKEINGNEUPKT(const double& x, const double& y) {
  int32_t p = 0;
  NEWPKT(x, y, 0.0, p);  // the marker holds it until the second point
  PushMarker(p);
}

int32_t MKSCHNTEST(const double& ox, const double& oy, const double& dx, const double& dy, const double& x1,
                   const double& y1, const double& x2, const double& y2) {
  constexpr int32_t kMsgCrossesChain = 160, kMsgNormalToChain = 161;
  const double s1 = dx * (y1 - oy) - dy * (x1 - ox), s2 = dx * (y2 - oy) - dy * (x2 - ox);
  if (s1 * s2 <= 0 || std::fabs(s1) <= kSame || std::fabs(s2) <= kSame) return kMsgCrossesChain;
  const double lx = x2 - x1, ly = y2 - y1, l = std::hypot(lx, ly), d = std::hypot(dx, dy);
  if (l <= kSame || d <= kSame || std::fabs(lx * dx + ly * dy) <= kSame * l * d) return kMsgNormalToChain;
  return 0;
}

namespace {

// The points a section line collects, in the order the cut segments come.
struct SectionLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<int32_t> points;
} g_section;

void TakeCutEnd(int32_t p) {
  if (p <= 0) return;
  double x = 0, y = 0, z = 0;
  GETPKT(p, x, y, z);
  const SectionLine& s = g_section;
  const double lx = s.x2 - s.x1, ly = s.y2 - s.y1, l2 = lx * lx + ly * ly;
  const double t = l2 > 0 ? ((x - s.x1) * lx + (y - s.y1) * ly) / l2 : -1;
  if (t < -kSame || t > 1 + kSame) return;  // its foot lies beyond the line
  for (int32_t q : s.points) {
    double qx = 0, qy = 0, qz = 0;
    GETPKT(q, qx, qy, qz);
    if (std::fabs(qx - x) <= kSame && std::fabs(qy - y) <= kSame) return;
  }
  g_section.points.push_back(p);
}

}  // namespace

void MKEINGPKT2(const double& x, const double& y, int32_t& steps) {
  KernelDimensionBlock& b = B();
  BEMAGEOLADEN();
  const int32_t first = g_input.markers > 0 ? LISVAL(g_input.markers) : 0;
  if (first <= 0) return;
  double sx = 0, sy = 0, sz = 0;
  GETPKT(first, sx, sy, sz);
  PopMarker();
  const InputState::Saved& frame = g_input.saved;
  if (const int32_t error = MKSCHNTEST(frame.originX, frame.originY, b.dirX, b.dirY, sx, sy, x, y)) {
    Message(error);
    return;
  }
  g_section = {sx, sy, x, y, {}};
  SnapKernelHooks& hooks = GetSnapKernelHooks();
  const auto previous = hooks.dimChainHit;
  hooks.dimChainHit = [](int32_t a, int32_t c) {
    TakeCutEnd(a);
    TakeCutEnd(c);
  };
  KernelDimLineCuts(sx, sy, x, y);
  hooks.dimChainHit = previous;
  BEMAGEOLADEN();
  int32_t added = 0;
  for (int32_t p : g_section.points) {
    int32_t err = 1;
    MKPKTNEU(p, 1, err);
    if (err == 0) ++added;
  }
  g_section.points.clear();
  if (added > 0) steps = LISPUSH(steps, added);
}

void MKEINGVORSCH(int32_t& steps) { TakeBackEntryStep(steps, DrawTick); }

void MKERZEUG(int32_t& steps, const int32_t& kind) {
  KernelDimensionBlock& b = B();
  const int32_t view = ANSZUORD(kParViewAssignment);
  BEMAGEOLADEN();
  if (b.NPKT >= 2) {
    BEMAVORSCHAU();
    g_input.previewKind = 0;
    BEMASTILPAR(IPar(kParChainDirection), kind);
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = 0;
    b.layer = IPar(kParLayer);
    int32_t record = 0;
    MKBILDEN(record, view);
    AddDimensionElement(kChainType, record);
  }
  g_input.previewKind = 0;
  b.NPKT = 0;
  BEMAPKTLOESALL(steps);
}

void BEMASTILPAR(const int32_t& kind, const int32_t& chainKind) {
  KernelDimensionBlock& b = B();
  unsigned char w[kChainParamWords * 4] = {};
  const double s = Par(kParScale) / 10000.0;
  const bool chain = kind >= 1 && kind <= 4;
  WriteStyleFields(w, kChainStyleFields, kAllFields, s);
  PutByte(w, 0, kind);
  PutByte(w, 1, 1);
  PutDouble(w, 16, GETEBFAKTOR());
  PutDouble(w, 32, kind == 3 ? std::atan2(b.dirY, b.dirX) : 0.0);
  PutTextShape(w, 48, Par(365) * s, Par(368), Par(367));
  PutByte(w, 78, chain ? chainKind - 1 : 0);
  if (kind == 6) PutByte(w, 79, 2);
  PutByte(w, 80, kind == 5 ? 0 : kind == 6 ? 1 : IPar(354) - 1);
  PutByte(w, 81, IPar(364));
  if (chain) PutFloat(w, 96, Par(kParProjectionAngle));
  std::memcpy(&b.chainParams[1], w, sizeof w);
}
