#include "commands/Cmd_WAND_NSCH.h"

#include "commands/PickMarks.h"
#include "commands/SnapServices.h"
#include "commands/WallSidePick.h"
#include "kernel/KernelServices.h"
#include "kernel/list_walkers.h"
#include "kernel/view_transforms.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kParamBar = 1346;
constexpr int32_t kElementText = 13749;      // "Nische "
constexpr int32_t kFirstPointPrompt = 13750;  // "Nische 1.Punkt", 13751 "Nische 2.Punkt"

}  // namespace

Cmd_WAND_NSCH::Cmd_WAND_NSCH() : WallSideInput(kParamBar, kElementText, kFirstPointPrompt, 2) {}

void Cmd_WAND_NSCH::ToView() {
  for (int i = 0; i < 2; ++i) viewPoints[i] = WorldToView(worldPoints[i]);
}
void Cmd_WAND_NSCH::ToWorld() {
  for (int i = 0; i < 2; ++i) worldPoints[i] = ViewToWorld(viewPoints[i]);
}

void Cmd_WAND_NSCH::ClearPolygon() {
  Cmd_EinPoly::ClearPolygon();
  markers[1].Clear();
  markers[0].Clear();
  UnmarkAllPicks();
  step = 0;
}

void Cmd_WAND_NSCH::PointInput(double x, double y) {
  if (step >= 2) {
    Cmd_EinPoly::AddPoint(x, y);
    return;
  }
  if (step == 0) {
    // A niche goes into a long side; an end face holds none.
    if (!TakeFirstSidePoint(x, y, wall, side, pickedFigures[0], viewPoints[0])) return;
    MarkPoint(markers[0], viewPoints[0]);
    step = 1;
    return;
  }
  WallSideHit pick;
  if (!PickOnFigureList(wall, WallSideList(wall, side), x, y, ActiveWindowBox(), GETFENST10(), pick)) return;
  const Punkt3D picked = FromPicturePlane(pick.point);
  if (picked.IsEqualTol2D(viewPoints[0])) return;
  pickedFigures[1] = pick.figure;
  viewPoints[1] = picked;
  MarkPoint(markers[1], picked);
  step = 2;
  markers[0].Clear();
  Reset(0);
  double px = viewPoints[0].x, py = viewPoints[0].y, pz = ParDouble(heightPickParam1);
  PROJPKT(px, py, pz);
  Cmd_EinPoly::AddPoint(px, py);
}

void Cmd_WAND_NSCH::UndoPoint() {
  ToView();
  if (step <= 1) {
    ClearPolygon();
  } else {
    if (lastPoint > 0) {
      const bool noFigure = segmentList == 0;
      Cmd_EinPoly::UndoPoint();
      if (noFigure) {
        markers[1].Clear();
        MarkPoint(markers[0], viewPoints[0]);
      }
    }
    if (lastPoint == 0) step = 1;
  }
  ToWorld();
}

void Cmd_WAND_NSCH::Finish() {
  ToView();
  if (step <= 1) {
    ClearPolygon();
    ToWorld();
    return;
  }
  markers[1].Clear();
  int32_t polygon = segmentList;
  segmentList = 0;
  Cmd_EinPoly::Finish();
  ClosePathToPoint(polygon, viewPoints[0], viewPoints[1], ParDouble(kParZBottom));
  // A single line would give a niche without depth.
  if (LENLIS(polygon) == 1 && AFigur(LISVAL(polygon), 0).subtype == AFigur::kLine) {
    Services().ZEIGELEM(LISVAL(polygon), 0);
    ReleaseFigurList(polygon);
    // Nothing is made: the picked side is shown unmarked again.
    UnmarkAllPicks();
  }
  if (polygon > 0) {
    segmentList = polygon;
    BuildNiche();
  }
  Reset(0);
  step = 0;
  ToWorld();
}

void Cmd_WAND_NSCH::BuildNiche() {
  ToWorld();
  int32_t polygon = segmentList;
  segmentList = 0;
  BuildNicheOutline(*this, polygon);
  ClearPolygon();
}
