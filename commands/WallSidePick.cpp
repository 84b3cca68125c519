#include "commands/WallSidePick.h"

#include "commands/PickMarks.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/WallOpeningOutline.h"
#include "graphics/VisitorView.h"
#include "kernel/views.h"

namespace {

// The option bit of the opening commands' snaps (four-point arcs look at it).
constexpr int32_t kOpeningSnap = 1;
// The search around a wall's snapped section point for its figure.
constexpr double kFigureSearch = 10.0;
// Heights that hold every wall, whatever the storey's range.
constexpr double kAllHeights = 1e10;

bool Found(const VisitorSnap& v) { return v.foundFlag == 1; }

}  // namespace

bool PickWallSidePoint(double x, double y, WallSideHit& pick, int32_t& group) {
  pick = WallSideHit{};
  group = -1;
  VisitorSnap visitor;
  visitor.SetRequest(kOpeningSnap);
  VisFilter1::WAND_Seite filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  if (!Found(visitor)) return false;
  const VSnapInfo& info = visitor.snapInfo;
  int32_t figure = info.GetLast2DFigure();
  int32_t wall = info.GetPicked3DObject(1);
  if (figure == 0 && wall > 0) {
    // A storey section shows the wall's cut, not its figures: the wall
    // alone again at the snapped point, as the plan draws it.
    const Punkt3D at = info.snapped;
    ViewStateScope scope(visitor, 0, -kAllHeights, kAllHeights, 1);
    visitor.ResetPath();
    visitor.SnapAtTol(at.x, at.y,
                      Box(at.x - kFigureSearch, at.y - kFigureSearch, at.x + kFigureSearch, at.y + kFigureSearch),
                      kFigureSearch);
    visitor.VisitObject(wall, 0);
    figure = info.GetLast2DFigure();
    wall = info.GetPicked3DObject(1);
  }
  if (figure == 0 || wall <= 0) return false;
  pick.point = info.snapped;
  pick.figure = figure;
  pick.wall = wall;
  group = WallSideOf(wall, figure);
  return group >= 0;
}

bool PickOnFigureList(int32_t wall, int32_t list, double x, double y, const Box& box, double tolerance,
                      WallSideHit& pick) {
  pick = WallSideHit{};
  if (wall <= 0 || list <= 0) return false;
  VisitorSnap visitor;
  visitor.SetRequest(kOpeningSnap);
  VisFilter1::Normal filter(&visitor);
  visitor.ReadDisplayOptions();
  visitor.SnapAtTol(x, y, box, tolerance);
  ViewStateScope scope(visitor, 0, -kAllHeights, kAllHeights, 1);
  visitor.ResetPath();
  visitor.VisitList(list, 0);
  if (!Found(visitor)) return false;
  pick.figure = visitor.snapInfo.GetLast2DFigure();
  if (pick.figure == 0) return false;
  pick.point = visitor.snapInfo.snapped;
  pick.wall = wall;
  return true;
}

Punkt3D FromPicturePlane(const Punkt3D& p) {
  double x = p.x, y = p.y, z = p.z;
  RPROJPKT(x, y, z);
  return {x, y, z};
}

bool TakeFirstSidePoint(double x, double y, int32_t& wall, int32_t& side, int32_t& figure, Punkt3D& point) {
  WallSideHit pick;
  int32_t group = -1;
  if (!PickWallSidePoint(x, y, pick, group)) return false;
  wall = pick.wall;
  side = group;
  figure = pick.figure;
  MarkPick(pick.figure, wall);
  point = FromPicturePlane(pick.point);
  return true;
}
