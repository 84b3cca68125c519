#include "commands/PlacementRubberBand.h"

#include <cmath>

#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "graphics/GraphikOutput.h"

namespace {

struct PlacementBox {
  double corners[4][2] = {};
  int mode = 1;
};

PlacementBox& Current() {
  static PlacementBox box;
  return box;
}

void DrawBox(GraphikOutput& out, CursorTrack& track, int32_t) {
  const PlacementBox& b = Current();
  const double dx = b.mode == 2 ? 0.0 : track.effectiveX, dy = b.mode == 2 ? 0.0 : track.effectiveY;
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = b.corners[i][0] + dx;
    ys[i] = b.corners[i][1] + dy;
  }
  out.DrawClosedPolyline(xs, ys, 4);
}

}  // namespace

void SetPlacementRubberBand(GraphikInput& view, const Punkt3D& reference, const Punkt3D& minimum,
                            const Punkt3D& maximum, double scaleX, double scaleY, double angle) {
  PlacementBox& b = Current();
  const double xs[4] = {minimum.x, maximum.x, maximum.x, minimum.x};
  const double ys[4] = {minimum.y, minimum.y, maximum.y, maximum.y};
  const bool turned = std::fabs(angle) >= 1e-6;
  const double c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    double x = (xs[i] - reference.x) * scaleX, y = (ys[i] - reference.y) * scaleY;
    if (turned) {
      const double tx = x * c - y * s;
      y = x * s + y * c;
      x = tx;
    }
    b.corners[i][0] = x;
    b.corners[i][1] = y;
  }
  b.mode = 1;
  CursorTrackMode mode;
  mode.kind = 5;
  mode.colour = -1;
  mode.placementMode = 1;
  mode.callback = DrawBox;
  view.Track().SetMode(view, mode, 1);
}

void SetPlacementBoxMode(int mode) { Current().mode = mode; }
int PlacementBoxMode() { return Current().mode; }
