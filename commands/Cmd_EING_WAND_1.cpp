#include "commands/Cmd_EING_WAND_1.h"

#include <cmath>

#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "geom/Trafo2D.h"
#include "geom/Vektor2.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelDrawing.h"
#include "graphics/KernelGraphics.h"
#include "kernel/polyline_input.h"
#include "kernel/wall_input.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kWallBarId = 1203;
constexpr int32_t kWallPrefix = 13162;
constexpr int32_t kAxisColour = 6;
constexpr double kSamePoint = 1e-6;

WallFeedback g_wall;

Vektor2 Unit(double x, double y) {
  const double d = std::hypot(x, y);
  return d > 0 ? Vektor2{x / d, y / d} : Vektor2{0.0, 0.0};
}

// The figure the user enters is the wall's axis for guide 3 and is then drawn
// in the axis colour.
class AxisStyle {
 public:
  explicit AxisStyle(GraphikOutput& output) : output_(output), on_(g_wall.wallGuide == 3) {
    if (!on_) return;
    output_.SaveAttributes();
    int32_t mode = 0, colour = 0, lineType = 0;
    output_.GetAttributes(&mode, &colour, &lineType);
    if (colour != 0) output_.SetLineColour(kAxisColour);
  }
  ~AxisStyle() {
    if (on_) output_.RestoreAttributes();
  }
  AxisStyle(const AxisStyle&) = delete;
  AxisStyle& operator=(const AxisStyle&) = delete;

 private:
  GraphikOutput& output_;
  bool on_;
};

// Below two pixels the edges would lie on the entered figure.
bool TooThin(const GraphikOutput& output) { return output.PixelsToWorld(2) > g_wall.wallOffset; }
bool RightEdge() { return g_wall.wallGuide == 1 || g_wall.wallGuide == 3; }
bool LeftEdge() { return g_wall.wallGuide == 3 || g_wall.wallGuide == 2; }

}  // namespace

WallFeedback& WallFeedbackValues() { return g_wall; }

void DrawWallLine(GraphikOutput& output, const Vektor2& a, const Vektor2& b) {
  {
    AxisStyle axis(output);
    output.DrawLineP(a, b);
  }
  if (TooThin(output)) return;
  const Vektor2 n = Unit(b.y - a.y, -(b.x - a.x));
  const double t = g_wall.wallOffset;
  const Vektor2 p{n.x * t, n.y * t};
  if (RightEdge()) output.DrawLine(a.x + p.x, a.y + p.y, b.x + p.x, b.y + p.y);
  if (LeftEdge()) output.DrawLine(a.x - p.x, a.y - p.y, b.x - p.x, b.y - p.y);
}

void DrawWallArc(GraphikOutput& output, int32_t direction, const Vektor2& m, const Vektor2& a, const Vektor2& e) {
  if (direction == 0) {
    AxisStyle axis(output);
    output.DrawLineP(a, e);
    return;
  }
  const auto arc = [&](const Vektor2& s, const Vektor2& f) {
    if (direction > 0)
      output.DrawArcCcw(m.x, m.y, s.x, s.y, f.x, f.y);
    else
      output.DrawArcCw(m.x, m.y, s.x, s.y, f.x, f.y);
  };
  {
    AxisStyle axis(output);
    arc(a, e);
  }
  if (TooThin(output)) return;
  const double t = g_wall.wallOffset;
  const Vektor2 ua = Unit(a.x - m.x, a.y - m.y), ue = Unit(e.x - m.x, e.y - m.y);
  const Vektor2 outA{a.x + ua.x * t, a.y + ua.y * t}, outE{e.x + ue.x * t, e.y + ue.y * t};
  const Vektor2 inA{a.x - ua.x * t, a.y - ua.y * t}, inE{e.x - ue.x * t, e.y - ue.y * t};
  // The right of a counter-clockwise arc is its outside.
  const bool ccw = direction > 0;
  if (RightEdge()) arc(ccw ? outA : inA, ccw ? outE : inE);
  if (LeftEdge()) arc(ccw ? inA : outA, ccw ? inE : outE);
}

void DrawWallRectangle(GraphikOutput& output, const Vektor2& a, const Vektor2& b) {
  {
    AxisStyle axis(output);
    output.DrawRectangle(a.x, a.y, b.x, b.y);
  }
  if (TooThin(output)) return;
  const double t = g_wall.wallOffset;
  const Vektor2 p{a.y > b.y ? -t : t, a.x > b.x ? -t : t};
  if (RightEdge()) output.DrawRectangle(a.x - p.x, a.y - p.y, b.x + p.x, b.y + p.y);
  if (LeftEdge()) output.DrawRectangle(a.x + p.x, a.y + p.y, b.x - p.x, b.y - p.y);
}

void DrawWallFeedback(GraphikOutput& output, CursorTrack& track, int32_t) {
  g_wall.wallGuide = ParInt(kParWallGuide);
  double t = ParDouble(kParWallThickness) * ParDouble(kParLayerFactor);
  if (g_wall.wallGuide == 3) t /= 2;
  g_wall.wallOffset = t;
  const PolyFeedback& f = PolyFeedbackValues();
  const Vektor2 a{f.basePoint[0], f.basePoint[1]};
  const Vektor2 m{f.auxPoint[0], f.auxPoint[1]};
  const Vektor2 q{track.effectiveX, track.effectiveY};
  switch (f.inputState) {
    case Cmd_EinPoly::kLineEnd:
      DrawWallLine(output, a, q);
      break;
    case Cmd_EinPoly::kArcCentre:
    case Cmd_EinPoly::kArc3End:
      output.DrawLineP(a, q);
      break;
    case Cmd_EinPoly::kArcEndCcw:
    case Cmd_EinPoly::kArcStartCw: {
      if (std::fabs(q.x - m.x) <= kSamePoint && std::fabs(q.y - m.y) <= kSamePoint) {
        DrawWallArc(output, 0, m, a, q);
        break;
      }
      const double r = std::hypot(m.x - a.x, m.y - a.y);
      const Vektor2 u = Unit(q.x - m.x, q.y - m.y);
      const Vektor2 e{m.x + r * u.x, m.y + r * u.y};
      DrawWallArc(output, f.inputState == Cmd_EinPoly::kArcEndCcw ? 1 : -1, m, a, e);
      break;
    }
    case Cmd_EinPoly::kArc3Through: {
      const double pa[2] = {a.x, a.y}, pm[2] = {m.x, m.y}, pq[2] = {q.x, q.y};
      double z[2] = {};
      // The side of the point on the arc: left of the chord turns the arc clockwise.
      const int32_t direction = ArcSide3P(pa, pm, pq, z);
      DrawWallArc(output, direction, Vektor2{z[0], z[1]}, a, m);
      break;
    }
    case Cmd_EinPoly::kRectCorner:
      if (track.rotation && track.Mode().aligned == 1) {
        const double w = track.axisAngle, c = std::cos(-w), s = std::sin(-w);
        const Vektor2 d{q.x - a.x, q.y - a.y};
        const Vektor2 turned{a.x + c * d.x - s * d.y, a.y + s * d.x + c * d.y};
        output.PushTransform(Trafo2D::FromPlacement(a, a, w, 1, 1, 0));
        DrawWallRectangle(output, a, turned);
        output.PopTransform();
      } else {
        DrawWallRectangle(output, a, q);
      }
      break;
    case Cmd_EinPoly::kCircleDiameter:
    case Cmd_EinPoly::kCircleRadius: {
      const double factor = ParDouble(kParLayerFactor);
      const double r = f.inputState == Cmd_EinPoly::kCircleDiameter ? ParDouble(kParDiameter) * factor / 2
                                                                    : ParDouble(kParRadius) * factor;
      {
        AxisStyle axis(output);
        output.DrawCircleP(q, r);
      }
      if (TooThin(output)) break;
      if (RightEdge()) output.DrawCircleP(q, r + t);
      // A wall thicker than the circle has no inner edge to show.
      if (LeftEdge() && r - t > 0) output.DrawCircleP(q, r - t);
      break;
    }
    default:
      break;
  }
}

// ---- the command

Cmd_EING_WAND_1::Cmd_EING_WAND_1()
    : Cmd_EinPoly(kWallBarId, {.promptText = kWallPrefix,
                               .menuLayerParam = kParWallMenuLayer,
                               .heightParam = kParZBottom,
                               .heightWhileInput = 1}) {
  heightPickParam2 = kParZTop;
}

void Cmd_EING_WAND_1::Reset(int32_t showBar) {
  WANDINIT();
  DisableParameter(kParWallGuide, 0);
  Cmd_EinPoly::Reset(showBar);
}

void Cmd_EING_WAND_1::ShowCursor(GraphikInput& view) {
  const int32_t colour = ResolveColour(ParInt(kParCurrentColour), 0, 1);
  const int32_t lineType = ResolveLineType(ParInt(kParCurrentLineType), 0, 1);
  double base[2] = {0.0, 0.0};
  PKTANSICHT(lastPoint, base[0], base[1]);
  if (inputState == kNoStart) {
    view.SetCursorMode(1, 1);
    return;
  }
  CursorTrackMode mode;
  mode.colour = colour;
  mode.lineType = lineType;
  mode.placementMode = 1;
  mode.callback = DrawWallFeedback;
  mode.baseX = mode.placementX = base[0];
  mode.baseY = mode.placementY = base[1];
  PolyFeedback& f = PolyFeedbackValues();
  f.inputState = inputState;
  f.basePoint[0] = base[0];
  f.basePoint[1] = base[1];
  switch (inputState) {
    case kLineEnd:
    case kArcCentre:
    case kArc3End:
      mode.kind = 6;
      mode.placementMode = 4;
      break;
    case kArcEndCcw:
    case kArcStartCw:
    case kArc3Through:
      mode.kind = 5;
      MarkerPoint(auxMarkerSlot, auxPoint[0], auxPoint[1]);
      f.auxPoint[0] = auxPoint[0];
      f.auxPoint[1] = auxPoint[1];
      mode.baseX = mode.placementX = auxPoint[0];
      mode.baseY = mode.placementY = auxPoint[1];
      break;
    case kRectCorner:
      mode.kind = 7;
      break;
    default:
      mode.kind = 8;
      break;
  }
  view.Track().SetMode(view, mode, 1);
}

void Cmd_EING_WAND_1::FinishChain() {
  DeleteMarker(auxMarkerSlot);
  DeleteMarker(startMarkerSlot);
  WANDENDE();
  segmentList = 0;
}

void Cmd_EING_WAND_1::ClearPolygon() {
  FinishChain();
  Cmd_EinPoly::ClearPolygon();
}

void Cmd_EING_WAND_1::Finish() {
  FinishChain();
  Cmd_EinPoly::Finish();
}

int32_t Cmd_EING_WAND_1::AcceptStartPoint(double, double) {
  WANDPARAM();
  DisableParameter(kParWallGuide, 1);
  return 1;
}

int32_t Cmd_EING_WAND_1::SegmentsAdded(int32_t count) {
  int32_t error = 0;
  WANDSEGNEU(segmentList, lastPoint, count, error);
  // The chain's walls are in the drawing before F1 records them as one
  // step: the drawing has changed, so that a new or another drawing asks
  // before they go.
  if (error == 0) ActiveViewNotify();
  return error == 0 ? 1 : 0;
}

void Cmd_EING_WAND_1::RemoveLastSegment(int32_t& last) {
  if (segmentList != 0)
    WANDSEGLOES(segmentList, last);
  else
    DisableParameter(kParWallGuide, 0);
}
