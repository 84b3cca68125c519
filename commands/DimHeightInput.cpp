#include "commands/DimHeightInput.h"

#include <cmath>
#include <numbers>
#include <cstring>

#include "app/Settings.h"
#include "commands/DimChainInput.h"
#include "commands/DimKernelAccess.h"
#include "commands/DimStyleWords.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/dimension_input.h"
#include "kernel/element_list.h"
#include "kernel/geometry.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/wall_segments.h"
#include "model/DimensionBuild.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using namespace dimkernel;
using namespace dimstyle;

constexpr int32_t kParEdge = 334;
constexpr int32_t kParFirstHeight = 335;
constexpr int32_t kParMarkType = 390;

// The height mark's own preview beside the shared input state: whether it
// is drawn (exclusive-or: drawn twice it is gone).
bool g_previewShown = false;

void PreviewPen() { GRFARBE(IniReadMarkierFarbe(), 0, 1); }

void DrawMark(int32_t i) { ZEIGBEMPKT(i); }

// Draws or erases the reference line with every entry's mark.
void TogglePreview() {
  BEMAGEOLADEN();
  const KernelDimensionBlock& b = B();
  PreviewPen();
  BEMARAHMENLINIE(-1e5 * b.dirX, -1e5 * b.dirY, 1e5 * b.dirX, 1e5 * b.dirY);
  for (int32_t i = 1; i <= b.NPKT; ++i) DrawMark(i);
  g_previewShown = !g_previewShown;
}

void ErasePreview() {
  if (g_previewShown) TogglePreview();
}

void Point2D(int32_t p, double& x, double& y) {
  double z = 0;
  GETPKT(p, x, y, z);
}

// Clears the input with its preview, markers and frame.
void ClearInput(int32_t& steps) {
  ErasePreview();
  BEMAPKTLOESALL(steps);
  B().NPKT = 0;
}

}  // namespace

int32_t HeightEntrySymbol(int32_t i, double s, double segments[4][4]) {
  const KernelDimensionBlock& b = B();
  if (i < 1 || i > kDimMaxPoints) return 0;
  const double px = b.newDist[i] * b.dirX + b.newOffsets[i] * b.extX;
  const double py = b.newDist[i] * b.dirY + b.newOffsets[i] * b.extY;
  double dx = b.dirX, dy = b.dirY;
  const double l = std::hypot(dx, dy);
  if (l > 0) dx /= l, dy /= l;
  const double ex = -dy, ey = dx;
  int32_t digit = 0, rest = 0;
  DIV10(b.newMarks[i], digit, rest);
  int32_t n = 0;
  const auto add = [&](double x1, double y1, double x2, double y2) {
    segments[n][0] = x1, segments[n][1] = y1, segments[n][2] = x2, segments[n][3] = y2;
    ++n;
  };
  if (digit == 1 || digit == 2) {
    const double sign = digit == 1 ? 1.0 : -1.0;
    const double q1x = px + s * (sign * dx + ex), q1y = py + s * (sign * dy + ey);
    const double q2x = px + s * (sign * dx - ex), q2y = py + s * (sign * dy - ey);
    add(px, py, q1x, q1y);
    add(q1x, q1y, q2x, q2y);
    add(q2x, q2y, px, py);
  }
  add(px + s * ex, py + s * ey, px - s * ex, py - s * ey);
  return n;
}

void ZEIGBEMPKT(const int32_t& i) {
  double segments[4][4];
  const int32_t n = HeightEntrySymbol(i, GRPIXEL() / 2, segments);
  for (int32_t k = 0; k < n; ++k) BEMARAHMENLINIE(segments[k][0], segments[k][1], segments[k][2], segments[k][3]);
}

void HKRAHMEN(const double& x, const double& y, const double& x1, const double& y1, const double& x2, const double& y2,
              const int32_t& kind) {
  KernelDimensionBlock& b = B();
  double dx = 1, dy = 0;
  switch (kind) {
    case 2:
      dx = 0, dy = 1;
      break;
    case 3: {
      const double a = Par(kParChainAngle) * std::numbers::pi / 180.0;
      dx = std::cos(a), dy = std::sin(a);
      break;
    }
    case 4:
    case 5: {
      const double l = std::hypot(x2 - x1, y2 - y1);
      // Coinciding points give no direction: the mark stays horizontal.
      if (l > 1e-12) dx = (x2 - x1) / l, dy = (y2 - y1) / l;
      break;
    }
    default:
      break;
  }
  const double z = Par(kParDimensionZ);
  BEMARAHMEN(x, y, z, 0);
  NewDirectionPoint(x, y, z, dx, dy);
  HKRAHMEN();  // D along the direction, R turned counter-clockwise
  BEMAGEOSICH();
  if (kind != 5) {
    b.NPKT = 0;
    g_previewShown = false;
    TogglePreview();
  }
}

void HKPKTNEU(const int32_t& p, const int32_t& draw, int32_t& err) {
  const int32_t i = AddDimensionEntry(p, IPar(kParEdge) + 10 * IPar(kParMarkType));
  err = i > 0 ? 0 : 1;
  if (i > 0 && draw == 1 && g_previewShown) {
    PreviewPen();
    DrawMark(i);
  }
}

void HKEINGPKT(const int32_t& state, const double& x, const double& y, int32_t& err) {
  err = 1;
  if (state == 0 && !PickHeightValid()) return;
  KernelDimensionBlock& b = B();
  const int32_t direction = IPar(kParChainDirection);
  if (state == 4) {
    // The whole mark moves to the pick; its entries keep their places.
    ErasePreview();
    BEMAGEOLADEN();
    double qx = 0, qy = 0;
    Point2D(b.refPoints[1], qx, qy);
    const double dl = std::hypot(b.dirX, b.dirY);
    if (dl <= 0) return;
    const double dx = b.dirX / dl, dy = b.dirY / dl;
    // The labels go with the reference line to the pick; each keeps its
    // foot along the line, so the measured positions only shift.
    const double s2 = (x - qx) * dx + (y - qy) * dy;
    HKRAHMEN(x, y, qx, qy, qx + dx, qy + dy, 5);
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newDist[i] -= s2;
    TogglePreview();
    err = 0;
    return;
  }
  if (direction <= 3) {
    if (state == 0) {
      HKRAHMEN(x, y, x, y, x, y, direction);
      err = 0;
    }
    return;
  }
  // Direction 4: the reference line runs through two picked points.
  if (state == 0 || state == 1) {
    MarkLinePoint(x, y, err);
  } else if (state == 2) {
    int32_t pts[2] = {};
    if (!TakeLinePoints(pts)) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Point2D(pts[0], x1, y1);
    Point2D(pts[1], x2, y2);
    HKRAHMEN(x, y, x1, y1, x2, y2, 4);
    EnterLinePoints(pts, HKPKTNEU);
    err = 0;
  }
}

void HKEINGPOS(const double& x, const double& y, int32_t& steps) { TakePickedEntry(x, y, steps, HKPKTNEU); }

void HKEINGZURUECK(int32_t& steps) {
  TakeBackEntryStep(steps, [](int32_t i) {
    if (g_previewShown) DrawMark(i);
  });
}

void HKERZEUG(int32_t& steps) {
  KernelDimensionBlock& b = B();
  const int32_t view = ANSZUORD(kParViewAssignment);
  BEMAGEOLADEN();
  if (b.NPKT >= 1) {
    ErasePreview();
    HKSTILPAR();
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = 0;
    int32_t record = 0;
    HKBILDEN(record, view);
    AddDimensionElement(kHeightType, record);
  }
  ClearInput(steps);
}

void HKEINGRESET(int32_t& steps) { ClearInput(steps); }

void HKSTILPAR() {
  KernelDimensionBlock& b = B();
  unsigned char w[kHeightParamWords * 4] = {};
  const double s = Par(kParHeightScale) / 10000.0;
  // Bytes 3 and 7 and the half word at 38 stay 0.
  WriteStyleFields(w, kHeightStyleFields, kAllFields, s);
  PutByte(w, 6, 2);
  PutTextShape(w, 8, Par(378) * s, Par(393), Par(380));
  PutInt16(w, 36, IPar(392));
  PutInt16(w, 58, IPar(794) - 1);
  PutFloat(w, 60, GETEBFAKTOR());
  PutFloat(w, 64, Par(kParFirstHeight));
  const int32_t first = b.NPKT >= 1 ? b.newPoints[1] : 0;
  std::memcpy(w + 68, &first, sizeof first);
  PutFloat(w, 72, Par(391) * s);
  std::memcpy(&b.heightParams[1], w, sizeof w);
  b.heightLayer = IPar(kParLayer);
}
