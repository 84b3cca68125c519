#include "commands/Cmd_WAND_DB.h"

#include <cmath>
#include <memory>
#include <utility>

#include "app/ErrorReport.h"
#include "commands/Cmd_WAND_NSCH.h"
#include "commands/CommandManager.h"
#include "commands/PickMarks.h"
#include "commands/SnapServices.h"
#include "commands/WallSidePick.h"
#include "graphics/ScreenDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/body_input.h"
#include "kernel/list_walkers.h"
#include "kernel/plane_geometry.h"
#include "kernel/view_transforms.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kBarTwoAndFourPoints = 1433;
constexpr int32_t kBarDrawnPaths = 1434;
constexpr int32_t kElementText = 13736;     // "Durchbruch "
constexpr int32_t kFirstPointPrompt = 13737; // "Durchbruch 1.Punkt" ... 13740 "Durchbruch 4.Punkt"
constexpr int kMsgNotOnWall = 10409;        // "Fehler MDN 001:\nBerechneter Punkt liegt nicht auf Wand !"

int32_t OppositeOf(int32_t group) {
  switch (group) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 4:
      return 5;
    default:
      return 4;
  }
}

void EraseAndRelease(int32_t& list) {
  for (int32_t cursor = list, figure = 0; LISNEXT(cursor, figure) != 0;) Services().ZEIGELEM(figure, 0);
  ReleaseFigurList(list);
}

Punkt3D Mirrored(const Punkt3D& p, const Punkt3D& m1, const Punkt3D& m2) {
  double fx = p.x, fy = p.y, d = 0.0;
  int32_t status = 0;
  LOTPKT(m1.x, m1.y, m2.x, m2.y, p.x, p.y, fx, fy, d, status);
  if (status != 1) return p;
  return {2.0 * fx - p.x, 2.0 * fy - p.y, p.z};
}

}  // namespace

// ---- Cmd_WAND_DB

Cmd_WAND_DB::Cmd_WAND_DB() {
  SetSub(1, std::make_unique<Cmd_WAND_DB_1>(kBarTwoAndFourPoints));
  SetSub(2, std::make_unique<Cmd_WAND_DB_2>(kBarTwoAndFourPoints));
  SetSub(3, std::make_unique<Cmd_WAND_DB_3>(kBarDrawnPaths));
  SetSub(4, std::make_unique<Cmd_WAND_DB_4>(kBarDrawnPaths));
  SetSub(5, std::make_unique<Cmd_WAND_NSCH>());
  subCount = 5;
  choiceParam = kParOpeningInputMode;
}

// ---- Cmd_WAND_DB_

Cmd_WAND_DB_::Cmd_WAND_DB_(int32_t paramBarId) : WallSideInput(paramBarId, kElementText, kFirstPointPrompt, 4) {}

int32_t Cmd_WAND_DB_::Kind() const { return ParInt(kParOpeningInputMode, 1); }

void Cmd_WAND_DB_::ToView() {
  for (int i = 0; i < 4; ++i) viewPoints[i] = WorldToView(worldPoints[i]);
}
void Cmd_WAND_DB_::ToWorld() {
  for (int i = 0; i < 4; ++i) worldPoints[i] = ViewToWorld(viewPoints[i]);
}

void Cmd_WAND_DB_::ClearMarkers() {
  for (Marker& m : markers) m.Clear();
}

int32_t Cmd_WAND_DB_::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  pathA = 0;
  pathB = 0;
  return WallSideInput::Start(view, previous, restart);
}

void Cmd_WAND_DB_::ClearPolygon() {
  if (step == 5) SCHNITTPOP();
  EraseAndRelease(pathA);
  Cmd_EinPoly::ClearPolygon();
  ClearMarkers();
  UnmarkAllPicks();
  step = 0;
}

void Cmd_WAND_DB_::RedrawKept() {
  if (pathA > 0) ZEIGELEMLIS(pathA, 1);
}

void Cmd_WAND_DB_::StartDrawnPath(const Punkt3D& at) {
  double x = at.x, y = at.y, z = ParDouble(kParZBottom);
  PROJPKT(x, y, z);
  Cmd_EinPoly::AddPoint(x, y);
}

void Cmd_WAND_DB_::PointInput(double x, double y) {
  if (step >= 4) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  if (step == 0) {
    // An end face holds no opening.
    if (!TakeFirstSidePoint(x, y, wall, side, pickedFigures[0], viewPoints[0])) return;
    oppositeSide = OppositeOf(side);
    MarkPoint(markers[0], viewPoints[0]);
    step = 1;
    return;
  }
  const int32_t list = WallSideList(wall, step == 1 ? side : oppositeSide);
  WallSideHit pick;
  if (!PickOnFigureList(wall, list, x, y, ActiveWindowBox(), GETFENST10(), pick)) return;
  const Punkt3D picked = FromPicturePlane(pick.point);
  const int32_t kind = Kind();
  if (step == 1) {
    if (picked.IsEqualTol2D(viewPoints[0])) return;
    pickedFigures[1] = pick.figure;
    viewPoints[1] = picked;
    MarkPoint(markers[1], picked);
    step = 2;
    if (kind != 1) return;
    markers[1].Clear();
    markers[0].Clear();
    pickedFigures[2] = pickedFigures[3] = 0;
    FindOppositePoint(pickedFigures[0], viewPoints[0], viewPoints[1], WallSideList(wall, oppositeSide),
                      viewPoints[2], pickedFigures[2]);
    FindOppositePoint(pickedFigures[1], viewPoints[1], viewPoints[0], WallSideList(wall, oppositeSide),
                      viewPoints[3], pickedFigures[3]);
    if (pickedFigures[2] == 0 || pickedFigures[3] == 0) {
      ShowError(nullptr, kMsgNotOnWall, 0);
      markers[0].Set3D(viewPoints[0].x, viewPoints[0].y, viewPoints[0].z);
      step = 1;
      return;
    }
    ClearMarkers();
    MakeStraightPaths();
    BuildOpening();
    step = 0;
    return;
  }
  if (step == 2) {
    // Point 2 on the perpendicular bisector of 0-1 is its own mirror image:
    // the opening would have no width on the opposite side.
    if (kind == 3 && OnBisector(picked)) return;
    pickedFigures[2] = pick.figure;
    viewPoints[2] = picked;
    if (kind == 3 && MirrorFourthPoint() == 0) {
      ShowError(nullptr, kMsgNotOnWall, 0);
      return;
    }
    MarkPick(pickedFigures[2], wall);
    MarkPoint(markers[2], viewPoints[2]);
    if (kind == 3) {
      step = 4;
      markers[0].Clear();
      Reset(0);
      StartDrawnPath(viewPoints[0]);
    } else {
      step = 3;
    }
    return;
  }
  // step 3; the same point as point 2 would leave the opening no width there.
  if (picked.IsEqualTol2D(viewPoints[2])) return;
  pickedFigures[3] = pick.figure;
  viewPoints[3] = picked;
  worldPoints[3] = ViewToWorld(picked);
  worldPoints[2] = ViewToWorld(viewPoints[2]);
  if (PairsInOrder() == 0) {
    markers[2].Clear();
    std::swap(viewPoints[2], viewPoints[3]);
    std::swap(worldPoints[2], worldPoints[3]);
    std::swap(pickedFigures[2], pickedFigures[3]);
    markers[2].Set3D(viewPoints[2].x, viewPoints[2].y, viewPoints[2].z);
  }
  MarkPoint(markers[3], viewPoints[3]);
  step = 4;
  if (kind == 4) {
    markers[0].Clear();
    Reset(0);
    StartDrawnPath(viewPoints[0]);
    return;
  }
  ClearMarkers();
  MakeStraightPaths();
  BuildOpening();
  step = 0;
}

void Cmd_WAND_DB_::MakeStraightPaths() {
  const double z = ParDouble(heightPickParam1);
  const auto line = [z](const Punkt3D& a, const Punkt3D& b) {
    AFigur f;
    f.subtype = AFigur::kLine;
    f.pen = static_cast<int16_t>(ParInt(kParCurrentColour, 1));
    f.lineType = static_cast<int16_t>(ParInt(kParCurrentLineType, 1));
    f.pt[0] = ViewToWorld(Punkt3D(a.x, a.y, z));
    f.pt[1] = ViewToWorld(Punkt3D(b.x, b.y, z));
    return LISPUSH(0, f.PutFObjekt(1));
  };
  pathA = line(viewPoints[0], viewPoints[2]);
  pathB = line(viewPoints[1], viewPoints[3]);
}

void Cmd_WAND_DB_::FindOppositePoint(int32_t figure, const Punkt3D& point, const Punkt3D& other,
                                     int32_t oppositeList, Punkt3D& found, int32_t& foundFigure) const {
  foundFigure = 0;
  AFigur search;
  search.subtype = AFigur::kLine;
  search.pt[0] = point;
  search.pt[1] = Punkt3D(point.x + (point.y - other.y), point.y + (other.x - point.x), point.z);
  const AFigur picked(figure, 1);
  Punkt3D centre;
  bool radial = false;
  if (picked.subtype == AFigur::kBogen4P && FourPointArcCentre(picked, centre) == 1) {
    centre = WorldToView(centre);
    radial = true;
  } else if (picked.subtype >= AFigur::kArcCcw && picked.subtype <= AFigur::kCircle) {
    // An arc side: the search runs along the radius through the point.
    centre = WorldToView(picked.pt[2]);
    radial = true;
  }
  if (radial && !centre.IsEqualTol2D(point)) search.pt[1] = Punkt3D(centre.x, centre.y, point.z);

  double best = 1e10;
  for (int32_t cursor = oppositeList, candidate = 0; LISNEXT(cursor, candidate) != 0;) {
    AFigur f(candidate, 1);
    int slots[4];
    const int used = f.UsedSlots(slots);
    for (int i = 0; i < used; ++i) f.pt[slots[i]] = WorldToView(f.pt[slots[i]]);
    if (f.subtype == AFigur::kBogen4P && FourPointArcCentre(f, centre) == 1 &&
        NearlyEqual(DistanceSq(centre, f.pt[0]), DistanceSq(centre, f.pt[1]))) {
      f.pt[2] = centre;
      f.subtype = SideOfLine2D(f.pt[3].x, f.pt[3].y, f.pt[0].x, f.pt[0].y, f.pt[1].x, f.pt[1].y) > 0.0
                      ? AFigur::kArcCcw
                      : AFigur::kArcCw;
    }
    Punkt3D hit;
    if (AFigurIntersect(5, search, f, point, hit) < 1) continue;
    const double d = DistSq2D(point.x, point.y, hit.x, hit.y);
    if (d < best) {
      best = d;
      found = hit;
      foundFigure = candidate;
    }
  }
}

bool Cmd_WAND_DB_::OnBisector(const Punkt3D& p) const {
  const double d0 = DistSq2D(p.x, p.y, viewPoints[0].x, viewPoints[0].y);
  const double d1 = DistSq2D(p.x, p.y, viewPoints[1].x, viewPoints[1].y);
  return std::fabs(std::sqrt(d0) - std::sqrt(d1)) < 1e-6;
}

int32_t Cmd_WAND_DB_::PairsInOrder() const {
  const int32_t first =
      IsBeforeOnSide(worldPoints[0], worldPoints[1], pickedFigures[0], pickedFigures[1], WallSideList(wall, side));
  const int32_t second = IsBeforeOnSide(worldPoints[2], worldPoints[3], pickedFigures[2], pickedFigures[3],
                                        WallSideList(wall, oppositeSide));
  return first != second ? 1 : 0;
}

int32_t Cmd_WAND_DB_::MirrorFourthPoint() {
  double fx = 0.0, fy = 0.0, d = 0.0;
  int32_t status = 0;
  LOTPKT(viewPoints[0].x, viewPoints[0].y, viewPoints[1].x, viewPoints[1].y, viewPoints[2].x, viewPoints[2].y, fx, fy,
         d, status);
  if (status != 1) return 0;
  double cx = viewPoints[0].x + viewPoints[1].x + viewPoints[2].x - 2.0 * fx;
  double cy = viewPoints[0].y + viewPoints[1].y + viewPoints[2].y - 2.0 * fy;
  double cz = viewPoints[0].z;
  PROJPKT(cx, cy, cz);
  WallSideHit pick;
  const Box around(cx - 1.0, cy - 1.0, cx + 1.0, cy + 1.0);
  if (!PickOnFigureList(wall, WallSideList(wall, oppositeSide), cx, cy, around, 1.0, pick)) return 0;
  const Punkt3D p3 = FromPicturePlane(pick.point);
  if (Dist2D(cx, cy, p3.x, p3.y) > 1e-6) return 0;
  pickedFigures[3] = pick.figure;
  viewPoints[3] = p3;
  worldPoints[3] = ViewToWorld(p3);
  worldPoints[2] = ViewToWorld(viewPoints[2]);
  if (Distance2D(viewPoints[3], viewPoints[0]) < Distance2D(viewPoints[2], viewPoints[0])) {
    std::swap(viewPoints[2], viewPoints[3]);
    std::swap(worldPoints[2], worldPoints[3]);
    std::swap(pickedFigures[2], pickedFigures[3]);
  }
  return 1;
}

void Cmd_WAND_DB_::MirrorPathB() {
  const Punkt3D m1 = (viewPoints[0] + viewPoints[1]) * 0.5;
  const Punkt3D m2 = (viewPoints[2] + viewPoints[3]) * 0.5;
  const double z = ParDouble(heightPickParam1);
  const auto mirroredPoint = [&](int32_t n) {
    Punkt3D p;
    PktMemGetPunkt(n, p);
    Punkt3D m = Mirrored(WorldToView(p), m1, m2);
    m.z = z;
    const Punkt3D w = ViewToWorld(m);
    return PktMemNew(w.x, w.y, w.z);
  };
  pathB = 0;
  int32_t previousStart = 0;
  for (int32_t cursor = pathA, figure = 0; LISNEXT(cursor, figure) != 0;) {
    const AFigur f(figure, 0);
    AFigur m = f;
    if (previousStart == 0) {
      const Punkt3D w = ViewToWorld(Punkt3D(viewPoints[3].x, viewPoints[3].y, z));
      m.pointNr[1] = PktMemNew(w.x, w.y, w.z);
      pathEnds[3] = m.pointNr[1];
    } else {
      m.pointNr[1] = previousStart;
      PktMemAddRef(previousStart, 1, 1);
    }
    if (f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw || f.subtype == AFigur::kCircle) {
      m.pointNr[2] = mirroredPoint(f.pointNr[2]);
      if (f.subtype == AFigur::kArcCcw) m.subtype = AFigur::kArcCw;
      if (f.subtype == AFigur::kArcCw) m.subtype = AFigur::kArcCcw;
    } else if (f.subtype == AFigur::kBogen4P) {
      // The inner points of a four-point arc are mirrored with it.
      m.pointNr[3] = mirroredPoint(f.pointNr[3]);
      m.pointNr[4] = mirroredPoint(f.pointNr[4]);
    }
    m.pointNr[0] = mirroredPoint(f.pointNr[0]);
    pathEnds[1] = m.pointNr[0];
    previousStart = m.pointNr[0];
    const int32_t made = m.PutFObjekt(0);
    if (made > 0) pathB = LISPUSH(pathB, made);
  }
  REVLIS(pathA);
  BuildOpening();
  step = 0;
}

void Cmd_WAND_DB_::BuildOpening() {
  ToWorld();
  BuildOpeningOutline(*this);
  ClearPolygon();
}

void Cmd_WAND_DB_::UndoPoint() {
  ToView();
  const int32_t kind = Kind();
  switch (step) {
    case 0:
    case 1:
      ClearPolygon();
      break;
    case 2:
      markers[1].Clear();
      step = 1;
      break;
    case 3:
      markers[2].Clear();
      UnmarkLastPick(pickedFigures[2], wall);
      step = 2;
      break;
    case 4:
      if (lastPoint > 0) {
        const bool noFigure = segmentList == 0;
        Cmd_EinPoly::UndoPoint();
        if (noFigure) {
          markers[3].Clear();
          MarkPoint(markers[0], viewPoints[0]);
        }
      }
      if (lastPoint == 0) {
        step = 3;
        if (kind == 3) {
          markers[2].Clear();
          UnmarkLastPick(pickedFigures[2], wall);
          step = 2;
        }
      }
      break;
    case 5:
      if (lastPoint > 0) {
        const bool noFigure = segmentList == 0;
        Cmd_EinPoly::UndoPoint();
        if (noFigure) {
          MarkPoint(markers[1], viewPoints[1]);
          MarkPoint(markers[2], viewPoints[2]);
        }
      }
      if (lastPoint == 0) {
        // The second path is given up: the first one is drawn again from point 0.
        pathA = SCHNITTPOP();
        EraseAndRelease(pathA);
        Reset(0);
        StartDrawnPath(viewPoints[0]);
        step = 4;
      }
      break;
    default:
      break;
  }
  ToWorld();
}

void Cmd_WAND_DB_::Finish() {
  ToView();
  const int32_t kind = Kind();
  const double bottom = ParDouble(kParZBottom);
  if (step == 4) {
    markers[2].Clear();
    pathA = segmentList;
    segmentList = 0;
    Cmd_EinPoly::Finish();
    ClosePathToPoint(pathA, viewPoints[0], viewPoints[2], bottom);
    step = 5;
    if (kind == 3) {
      markers[1].Clear();
      markers[0].Clear();
      MirrorPathB();
    } else {
      SCHNITTPUSH(pathA);
      markers[1].Clear();
      Reset(0);
      StartDrawnPath(viewPoints[1]);
    }
  } else if (step == 5) {
    pathA = SCHNITTPOP();
    markers[3].Clear();
    pathB = segmentList;
    segmentList = 0;
    Cmd_EinPoly::Finish();
    ClosePathToPoint(pathB, viewPoints[1], viewPoints[3], bottom);
    REVLIS(pathA);
    REVLIS(pathB);
    // Off the pending stack already: the clean-up after the opening must not pop again.
    step = 0;
    BuildOpening();
  } else {
    ClearPolygon();
  }
  ToWorld();
}
