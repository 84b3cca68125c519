#include "app/shell/DrawingFit.h"

#include <algorithm>
#include <cmath>

#include "graphics/VisitorExtent.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"

Box FittedWindow(const Box& extent) {
  const double w = std::max(extent.xmax - extent.xmin, 1.0);
  const double h = std::max(extent.ymax - extent.ymin, 1.0);
  const double cx = (extent.xmin + extent.xmax) / 2, cy = (extent.ymin + extent.ymax) / 2;
  const double hw = w * 0.55, hh = h * 0.55;
  return Box(cx - hw, cy - hh, cx + hw, cy + hh);
}

bool ShowsNothingOf(const Box& window, const Box& extent) {
  if (extent.IsEmpty() || extent.xmin > extent.xmax || extent.ymin > extent.ymax) return false;
  return window.xmax < extent.xmin || extent.xmax < window.xmin || window.ymax < extent.ymin ||
         extent.ymax < window.ymin;
}

namespace {

Box BoxOfExtent(const double e[6]) {
  Box box;
  if (e[0] <= e[3] && e[1] <= e[4]) {
    box.Extend(e[0], e[1]);
    box.Extend(e[3], e[4]);
  }
  return box;
}

}  // namespace

Box DrawingExtentInView() {
  double e[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  Services().ObjListExtentInView(1, GETOBJLIS(), e);
  return BoxOfExtent(e);
}

Box ReadDrawingExtentInView(const double fileExtent[6]) {
  // The file's extent was measured in model coordinates by the same walk
  // over the same elements; in a view whose matrix is the identity the
  // view's coordinates are the model's.
  VisitorExtent view(0);
  view.LoadViewMatrices();
  const double* e = fileExtent;
  const bool real = std::isfinite(e[0]) && std::isfinite(e[1]) && std::isfinite(e[3]) && std::isfinite(e[4]) &&
                    e[0] <= e[3] && e[1] <= e[4] && e[3] < 1e20 && e[0] > -1e20 && e[4] < 1e20 && e[1] > -1e20;
  if (view.transformKind == 0 && real) return BoxOfExtent(e);
  return DrawingExtentInView();
}

bool WindowShowsNothingOfDrawing(const Box& window, Box& extent) {
  double e[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
  const double w[4] = {window.xmin, window.ymin, window.xmax, window.ymax};
  if (Services().ObjListMeetsWindowInView(GETOBJLIS(), w, e) != 0) return false;
  extent = BoxOfExtent(e);
  return ShowsNothingOf(window, extent);
}
