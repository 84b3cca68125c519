#include "commands/CursorTrack.h"

#include <cmath>
#include <utility>

#include "commands/GraphikInput.h"
#include "geom/Punkt3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/ScreenDraw.h"

namespace {

int32_t g_crossHairColour = -1;
int32_t g_crossHairTwoPass = 1;
int32_t g_placementMarker = 1;
bool g_mouseCursorShown = true;
MouseCursorFn g_mouseCursorHook = nullptr;
MouseCursorShapeFn g_shapeHook = nullptr;
MouseCursorShape g_shape = MouseCursorShape::Arrow;

bool InWindow(GraphikInput& view, double x, double y) {
  const GraphikOutput* out = view.Output();
  const double p[2] = {x, y};
  return !out || out->IsInWindow(p);
}

// Sets the raster operation for a feedback colour below 1: -2 draws colour -2
// in XOR, anything else inverts.
void InvertOrGrey(GraphikOutput& out, int32_t colour) {
  if (colour == -2) {
    out.SetLineColour(-2);
    out.SetDrawMode(7);
  } else {
    out.SetDrawMode(6);
  }
}

}  // namespace

void SetCrossHairColour(int32_t colour) { g_crossHairColour = colour; }

void SetCrossHairTwoPass(int32_t value) { g_crossHairTwoPass = value; }

void SetPlacementMarker(int32_t kind) {
  if (kind == 1 || kind == 2) g_placementMarker = kind;
}

void ShowMouseCursor(bool show) {
  if (show == g_mouseCursorShown) return;
  g_mouseCursorShown = show;
  if (g_mouseCursorHook) g_mouseCursorHook(show);
}

bool MouseCursorShown() { return g_mouseCursorShown; }

MouseCursorFn SetMouseCursorHook(MouseCursorFn fn) { return std::exchange(g_mouseCursorHook, fn); }

MouseCursorShapeFn SetMouseCursorShapeHook(MouseCursorShapeFn fn) { return std::exchange(g_shapeHook, fn); }

void ShowMouseCursorShape(MouseCursorShape shape) {
  g_shape = shape;
  if (g_shapeHook) g_shapeHook(shape);
}

MouseCursorShape CurrentMouseCursorShape() { return g_shape; }

// ---- showing and hiding

void CursorTrack::Show(GraphikInput& view) {
  if (++shown_ == 1) view.DrawFeedback(1);
}

void CursorTrack::Hide(GraphikInput& view) {
  if (shown_-- == 1) view.DrawFeedback(0);
}

void CursorTrack::Draw(GraphikInput& view) {
  if (!view.Output()) return;
  const bool cursor = mode_.mouseCursor != nullptr;
  if (cursor) ShowMouseCursor(false);
  if (mode_.kind == 9) {
    DrawRubberBand(view, 1);
  } else if (ShortCrossHair()) {
    DrawCrossHair(view, 2);
    DrawRubberBand(view, 1);
  } else {
    DrawCrossHair(view, 1);
    if (mode_.kind != 0) DrawRubberBand(view, 1);
  }
  if (cursor) ShowMouseCursor(true);
}

void CursorTrack::Erase(GraphikInput& view) {
  GraphikOutput* out = view.Output();
  if (!out) return;
  out->SaveAttributes();
  const bool cursor = mode_.mouseCursor != nullptr;
  if (cursor) ShowMouseCursor(false);
  if (mode_.kind != 0) {
    DrawRubberBand(view, 0);
    if (ShortCrossHair()) {
      DrawCrossHair(view, -2);
    } else if (mode_.kind != 9) {
      DrawCrossHair(view, -1);
    }
  } else {
    DrawCrossHair(view, -1);
  }
  out->RestoreAttributes();
  if (cursor) ShowMouseCursor(true);
}

void CursorTrack::DrawCrossHair(GraphikInput& view, int32_t step) {
  GraphikOutput* out = view.Output();
  if (!out) return;
  const double h = (step == 1 || step == -1) ? view.CrossHairLength() : out->PixelsToWorld(20);
  double c = 1.0, s = 0.0;
  if (rotation && mode_.aligned == 1) {
    c = axisCos;
    s = axisSin;
  }
  out->SetLineType(1);
  int32_t colours[2] = {0, 0};
  int32_t passes = 1;
  if (g_crossHairColour < 1) {
    InvertOrGrey(*out, g_crossHairColour);
  } else {
    out->SetDrawMode(7);
    if (g_crossHairTwoPass < 1) {
      colours[0] = g_crossHairColour;
    } else {
      colours[1] = g_crossHairColour;
      passes = 2;
    }
  }
  const bool marker = mode_.placementMode == 2 || mode_.placementMode == 3;
  const double placement[2] = {mode_.placementX, mode_.placementY};
  for (int32_t pass = 0; pass < passes; ++pass) {
    if (g_crossHairColour >= 1) out->SetLineColour(colours[pass]);
    if (marker && step > 0) out->DrawMarker(placement, g_placementMarker);
    out->DrawLine(rawX - h * c, rawY - h * s, rawX + h * c, rawY + h * s);
    out->DrawLine(rawX + h * s, rawY - h * c, rawX - h * s, rawY + h * c);
    if (marker && step < 0) out->DrawMarker(placement, g_placementMarker);
  }
}

void CursorTrack::DrawRubberBand(GraphikInput& view, int32_t draw) {
  GraphikOutput* out = view.Output();
  if (!out) return;
  out->SetLineType(mode_.lineType);
  int32_t colours[2] = {0, 0};
  int32_t passes = 1;
  if (mode_.colour < 0) {
    InvertOrGrey(*out, mode_.colour);
  } else {
    out->SetDrawMode(7);
    passes = 2;
    colours[draw ? 1 : 0] = mode_.colour;
  }
  const Vektor2 base{mode_.baseX, mode_.baseY};
  const Vektor2 effective{effectiveX, effectiveY};
  for (int32_t pass = 0; pass < passes; ++pass) {
    if (mode_.colour >= 0) out->SetLineColour(colours[pass]);
    switch (mode_.kind) {
      case 1:
      case 2:
        out->DrawLineP(base, effective);
        break;
      case 3:
        if (rotation && mode_.aligned == 1) {
          // The rectangle lies in the rotated axes: its far corner rotated
          // back about the base point gives the sides.
          const double dx = effective.x - base.x, dy = effective.y - base.y;
          const double u = dx * axisCos + dy * axisSin;
          const double v = -dx * axisSin + dy * axisCos;
          const double xs[4] = {base.x, base.x + u * axisCos, base.x + u * axisCos - v * axisSin,
                                base.x - v * axisSin};
          const double ys[4] = {base.y, base.y + u * axisSin, base.y + u * axisSin + v * axisCos,
                                base.y + v * axisCos};
          out->DrawClosedPolyline(xs, ys, 4);
        } else {
          out->DrawRectangleBox(Box(base, effective));
        }
        break;
      case 4: {
        const double cx = (base.x + effective.x) * 0.5, cy = (base.y + effective.y) * 0.5;
        const double r = std::hypot(cx - base.x, cy - base.y);
        const double zero = 0.0;
        if (!NearlyEqual(r, zero)) out->DrawCircle(cx, cy, r);
        out->DrawLineP(base, effective);
        break;
      }
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
        if (mode_.callback) mode_.callback(*out, *this, draw);
        break;
      default:
        break;
    }
  }
}

// ---- the effective point

int32_t CursorTrack::ApplyOrtho(GraphikInput& view) {
  if (!ortho_ || (mode_.kind != 2 && mode_.kind != 6)) return 1;
  const double dx = effectiveX - mode_.baseX, dy = effectiveY - mode_.baseY;
  double x = effectiveX, y = effectiveY;
  if (rotation) {
    const double a = dx * axisCos + dy * axisSin;
    const double b = -dx * axisSin + dy * axisCos;
    if (std::fabs(b) > std::fabs(a)) {
      x = mode_.baseX - b * axisSin;
      y = mode_.baseY + b * axisCos;
    } else {
      x = mode_.baseX + a * axisCos;
      y = mode_.baseY + a * axisSin;
    }
  } else if (std::fabs(dy) > std::fabs(dx)) {
    x = mode_.baseX;
  } else {
    y = mode_.baseY;
  }
  if (!InWindow(view, x, y)) return 0;
  effectiveX = x;
  effectiveY = y;
  return 1;
}

void CursorTrack::UpdateEffective(GraphikInput& view) {
  if (mode_.placementMode == 3) {
    effectiveX = mode_.placementX;
    effectiveY = mode_.placementY;
  } else {
    effectiveX = rawX;
    effectiveY = rawY;
  }
  ApplyOrtho(view);
}

void CursorTrack::MoveTo(GraphikInput& view, int32_t x, int32_t y, int32_t force) {
  Hide(view);
  GraphikOutput* out = view.Output();
  if (force && out) {
    int32_t device[2];
    const double raw[2] = {rawX, rawY};
    out->DeviceFromWorld(device, raw);
    deviceX = device[0];
    deviceY = device[1];
  }
  const bool changed = x != deviceX || y != deviceY;
  if (changed) {
    deviceX = x;
    deviceY = y;
    if (out) {
      const int32_t device[2] = {x, y};
      double raw[2];
      out->WorldFromDevice(device, raw);
      rawX = raw[0];
      rawY = raw[1];
    }
  }
  if (changed || force) {
    if (mode_.placementMode <= 1) {
      mode_.placementX = rawX;
      mode_.placementY = rawY;
    }
    UpdateEffective(view);
  }
  Show(view);
  const double raw[2] = {rawX, rawY};
  view.ShowCoordinates(raw);
}

void CursorTrack::SetMode(GraphikInput& view, const CursorTrackMode& mode, int32_t apply) {
  const int32_t counter = shown_;
  if (counter > 0) {
    view.DrawFeedback(0);
    shown_ = 0;
  }
  const bool hadCursor = mode_.mouseCursor != nullptr;
  if (apply) {
    mode_.kind = mode.kind;
    if (mode.kind != 0) {
      mode_.baseX = mode.baseX;
      mode_.baseY = mode.baseY;
    }
    mode_.colour = mode.colour;
    mode_.lineType = mode.lineType;
    mode_.callback = mode.callback;
    mode_.aligned = mode.aligned;
    mode_.mouseCursor = mode.mouseCursor;
    if (mode.placementMode == 4) {
      if (mode_.placementMode != 0) {
        mode_.placementMode = 2;
        mode_.placementX = mode.placementX;
        mode_.placementY = mode.placementY;
      } else {
        mode_.placementX = rawX;
        mode_.placementY = rawY;
      }
    } else if (mode.placementMode == 2 || mode.placementMode == 3) {
      mode_.placementMode = mode.placementMode;
      mode_.placementX = mode.placementX;
      mode_.placementY = mode.placementY;
    } else {
      mode_.placementMode = mode.placementMode;
      mode_.placementX = rawX;
      mode_.placementY = rawY;
    }
  } else {
    mode_ = mode;
    if (mode_.placementMode == 1) {
      mode_.placementX = rawX;
      mode_.placementY = rawY;
    }
  }
  if ((mode_.placementMode == 2 || mode_.placementMode == 3) && !InWindow(view, mode_.placementX, mode_.placementY))
    mode_.placementMode = 1;
  if (!apply && mode_.placementMode == 1 && mode_.HasBasePoint() && InWindow(view, mode_.baseX, mode_.baseY)) {
    mode_.placementX = mode_.baseX;
    mode_.placementY = mode_.baseY;
    mode_.placementMode = 2;
  }
  UpdateEffective(view);
  if (view.HasKeyboardFocus() && view.IsTracking()) {
    const bool hasCursor = mode_.mouseCursor != nullptr;
    if (hasCursor && !hadCursor) ShowMouseCursor(true);
    if (!hasCursor && hadCursor) ShowMouseCursor(false);
  }
  if (counter > 0) {
    view.DrawFeedback(1);
    shown_ = counter;
  }
}

void CursorTrack::SetPoint(GraphikInput& view, double x, double y, int32_t action) {
  rawX = x;
  rawY = y;
  mode_.placementX = x;
  mode_.placementY = y;
  if (mode_.placementMode == 1) {
    if (action == 1) mode_.placementMode = 3;
  } else if (mode_.placementMode == 2 || mode_.placementMode == 3) {
    mode_.placementMode = action == 3 ? 2 : 3;
  }
  UpdateEffective(view);
}

void CursorTrack::SetAxisAngle(GraphikInput& view, double angle) {
  Hide(view);
  axisAngle = angle;
  axisCos = std::cos(angle);
  axisSin = std::sin(angle);
  rotation = angle != 0.0 ? 1 : 0;
  UpdateEffective(view);
  Show(view);
}

void CursorTrack::SetOrtho(GraphikInput& view, int32_t flag) {
  Hide(view);
  ortho_ = flag;
  UpdateEffective(view);
  Show(view);
}

// ---- the guard

namespace {
int g_guardDepth = 0;
}  // namespace

CursorTrackGuard::CursorTrackGuard(GraphikInput& view) : view_(view) {
  ++g_guardDepth;
  CursorTrack& track = view_.Track();
  const bool cursor = track.Mode().mouseCursor != nullptr;
  if (cursor) ShowMouseCursor(false);
  const bool erase = track.ShowCounter() == 1;
  track.Hide(view_);
  if (erase && cursor) ShowMouseCursor(true);
}

CursorTrackGuard::~CursorTrackGuard() {
  // The outermost delivery has done its work: what its erasing drew over is
  // drawn again before the feedback comes back, and elements it deleted
  // after erasing them stay away.
  if (--g_guardDepth == 0) RedrawErasedArea();
  CursorTrack& track = view_.Track();
  if (track.Mode().mouseCursor) ShowMouseCursor(true);
  track.Show(view_);
}
