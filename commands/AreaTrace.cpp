#include "commands/AreaTrace.h"

#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "model/AFigur.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>

namespace {

// Boxes are widened by the coordinate tolerance on every side.
constexpr double kBoxTol = 1e-6;
// The kernel's arrays: 800 places, of which the tracing may use 400.
constexpr int32_t kPlaces = 800;
constexpr int32_t kCapacity = 400;

struct Box {
  double x0, y0, x1, y1;
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box BoxOf(double ax, double ay, double bx, double by) {
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

}  // namespace

void FigurenQuelle::Element(int32_t& cursor, int32_t& kind, double& x1, double& y1, double& x2, double& y2,
                            double& x3, double& y3, double& x4, double& y4) {
  if (cursor == 0) {
    cell_ = figures_;
    delivered_ = 0;
  }
  const bool withBox = kind == 1 || kind == 10;
  Box search = BoxOf(x1, y1, x2, y2);
  search = {search.x0 - kBoxTol, search.y0 - kBoxTol, search.x1 + kBoxTol, search.y1 + kBoxTol};
  if (!withBox) kind = 0;
  int32_t obj = 0;
  while (MemListNext(cell_, obj) != 0) {
    const AFigur f(obj, 1);
    Box box;
    if (f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw || f.subtype == AFigur::kCircle) {
      // The arc's circle holds the arc.
      const double r = std::hypot(f.pt[0].x - f.pt[2].x, f.pt[0].y - f.pt[2].y);
      box = {f.pt[2].x - r, f.pt[2].y - r, f.pt[2].x + r, f.pt[2].y + r};
    } else {
      box = BoxOf(f.pt[0].x, f.pt[0].y, f.pt[1].x, f.pt[1].y);
    }
    if (withBox && !box.Meets(search)) continue;
    kind = f.subtype;
    x1 = f.pt[0].x;
    y1 = f.pt[0].y;
    x2 = f.pt[1].x;
    y2 = f.pt[1].y;
    x3 = f.subtype == AFigur::kBogen4P ? f.pt[3].x : 0.0;
    y3 = f.subtype == AFigur::kBogen4P ? f.pt[3].y : 0.0;
    x4 = f.subtype == AFigur::kBogen4P ? f.pt[4].x : 0.0;
    y4 = f.subtype == AFigur::kBogen4P ? f.pt[4].y : 0.0;
    cursor = ++delivered_;
    return;
  }
  cursor = -1;
}

void FigurenQuelle::XorLinie(double x1, double y1, double x2, double y2, int32_t colour, int32_t) {
  int32_t err = 0;
  GRLINIEFARBE(x1, y1, x2, y2, colour, 0, 1, err);
}

int32_t FLCHUMRISS(const double& qx, const double& qy, const int32_t& figures, const int32_t& mode,
                   std::vector<UmrissEintrag>& outline) {
  outline.clear();
  std::vector<double> x(kPlaces), y(kPlaces);
  std::vector<int32_t> code(kPlaces, -1);
  FigurenQuelle source(figures);
  const int32_t rc = UmrissSuchen(source, qx, qy, x.data(), y.data(), code.data(), kCapacity, mode == 0 ? 1 : 0);
  if (rc != 0) {
    Services().MELDUNG(rc + 10000);
    return rc;
  }
  for (int32_t i = 0; i < kCapacity && code[i] != -1; ++i) outline.push_back({x[i], y[i], code[i]});
  return 0;
}
