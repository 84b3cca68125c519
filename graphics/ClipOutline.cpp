#include "graphics/ClipOutline.h"

#include <cmath>
#include <memory>
#include <vector>

#include "geom/Box.h"
#include "geom/Punkt3D.h"
#include "geom/Trafo3D.h"
#include "geom/USchnitt.h"
#include "geom/Umriss.h"
#include "geom/Vektor2.h"
#include "graphics/BG.h"
#include "graphics/GraphikOutput.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "kernel/face_lists.h"
#include "kernel/views.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kEntries = 8000;
constexpr int32_t kFirst = 15;
constexpr int32_t kToggle = 14;
constexpr int32_t kLine = 1;

std::unique_ptr<Umriss>& Outline() {
  static std::unique_ptr<Umriss> outline;
  return outline;
}

}  // namespace

Umriss* ClipOutline() { return Outline().get(); }

void ClipOutlineCreate() {
  if (Outline())
    Outline()->Clear();
  else
    Outline() = std::make_unique<Umriss>(kEntries);
}

void ClipOutlineDelete() { Outline().reset(); }

void ClipOutlineClear() {
  if (Outline()) Outline()->Clear();
}

void ClipOutlineAddChain(int32_t& notFirst, int32_t& listHead) {
  Umriss* outline = ClipOutline();
  if (!outline) return;
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(listHead, 0, points, nullptr, nullptr, kMaxOutline, n);
  if (n < 1) return;
  Punkt3D first, last;
  for (int32_t i = 1; i <= n; ++i) {
    PKTGET(points[i], last.x, last.y, last.z);
    if (i == 1) first = last;
    outline->Push(i == 1 ? (notFirst <= 0 ? kFirst : kToggle) : kLine, last);
  }
  // Contours are closed by their start point.
  if (n > 1 && !(first.x == last.x && first.y == last.y && first.z == last.z)) outline->Push(kLine, first);
}

void ClipOutlineTransform() {
  Umriss* outline = ClipOutline();
  if (!outline) return;
  double kernel[16];
  GETANSMAT(kernel);
  Umriss::Iterator(outline).TransformAll(Trafo3D::FromKernelMatrix(kernel));
}

int32_t SelectClipPolygon(GraphikOutput& out, int32_t mode, const double* xs, const double* ys, const int* counts,
                          int32_t contours) {
  RasterCanvas* dc = out.GetDC();
  if (!dc) return 0;
  if (mode == RasterCanvas::kRgnAnd && (contours < 1 || !counts || counts[0] < 1)) {
    // An empty path: nothing is drawn until the clip is reset.
    const RasterCanvas::Point none[2] = {{0, 0}, {0, 0}};
    dc->SelectClipPath(none, 2, RasterCanvas::kRgnAnd);
    return 1;
  }
  std::vector<RasterCanvas::Point> path;
  int k = 0;
  for (int32_t c = 0; c < contours; ++c, mode = mode == RasterCanvas::kRgnAnd ? RasterCanvas::kRgnXor : mode) {
    const int n = counts[c];
    if (n < 1) continue;
    path.clear();
    for (int i = 0; i < n; ++i, ++k) {
      const double p[2] = {xs[k], ys[k]};
      int32_t d[2];
      out.DeviceFromWorld(d, p);
      out.FlipY2(d, 0);
      // Points on the pixel drawn last add nothing to the path.
      if (!path.empty() && path.back().x == d[0] && path.back().y == d[1]) continue;
      path.push_back({d[0], d[1]});
    }
    dc->SelectClipPath(path.data(), static_cast<int>(path.size()), mode);
  }
  return 1;
}

int32_t ClipOutlineSelectClip(GraphikOutput& out) {
  Umriss* outline = ClipOutline();
  if (!outline || !out.GetDC()) return 0;
  Umriss::Iterator it(outline);
  Vektor2 start;
  int32_t kind = 0;
  if (it.NextContour2D(start, kind) != 1) return 0;
  for (;;) {
    const int32_t mode = kind == kToggle ? RasterCanvas::kRgnXor : RasterCanvas::kRgnAnd;
    out.BeginPolygon();
    const double first[2] = {start.x, start.y};
    out.AddPolygonPoint(first);
    for (int32_t segment = 0; it.NextLine(segment) == 1;) {
      Vektor2 end;
      it.GetEnd2D(end);
      const double p[2] = {end.x, end.y};
      out.AddPolygonPoint(p);
    }
    double *xs = nullptr, *ys = nullptr;
    int* counts = nullptr;
    int contours = 0;
    out.TakePolygon(&xs, &ys, &counts, &contours);
    SelectClipPolygon(out, mode, xs, ys, counts, contours);
    if (it.NextContour2D(start, kind) != 1) break;
  }
  return 1;
}

void ClipOutlineResetClip(GraphikOutput& out) {
  if (RasterCanvas* dc = out.GetDC()) dc->RemoveClipRegion();
}

void ClipOutlinePaintBackground(GraphikOutput& out) {
  const Umriss* outline = ClipOutline();
  if (!outline || outline->count == 0) return;
  CurrentBackground().Paint(&out);
}

int32_t ClipOutlineMaskPicture(MPic32& picture, const Box& box) {
  Umriss* outline = ClipOutline();
  const int width = picture.Width(), height = picture.Height();
  if (!outline || outline->count == 0 || width <= 0 || height <= 0 || !picture.Bits() || picture.BitCount() != 32)
    return 0;
  const double dy = (box.ymax - box.ymin) / height, dx = (box.xmax - box.xmin) / width;
  if (!(dx > 0.0) || !(dy > 0.0)) return 0;
  Umriss::Iterator it(outline);
  USchnittScanline scan(&it);
  uint8_t* bits = picture.Bits();
  int32_t met = 0;
  double y = box.ymin + dy / 2;
  for (int row = 0; row < height; ++row, y += dy) {
    scan.Cut(y);
    Vektor2* r = nullptr;
    int32_t n = 0;
    USchnitt::GetResults(r, n);
    if (n > 0) met = 1;
    uint8_t* line = bits + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
    for (int32_t k = 0; k + 1 < n; k += 2) {
      // The steps start at the crossing itself: a pixel one of them falls
      // into counts as inside. Steps left of the picture are skipped.
      const double x1 = r[k].x;
      double j = x1 < box.xmin ? std::ceil((box.xmin - x1) / dx) : 0.0;
      for (double x = x1 + j * dx; x < r[k + 1].x; j += 1.0, x = x1 + j * dx) {
        const double c = (x - box.xmin) / dx;
        if (c >= width) break;
        if (c < 0.0) continue;
        line[static_cast<size_t>(c) * 4 + 3] = 0;
      }
    }
  }
  return met;
}
