#include "commands/WallOpeningOutline.h"

#include <utility>

#include "app/ErrorReport.h"
#include "commands/PickMarks.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "kernel/list_walkers.h"
#include "kernel/view_transforms.h"
#include "model/AFigur.h"
#include "model/AoFlaeche.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int kMsgArcsNotParallel = 10411;  // "Fehler MDN 003:\nWand mit Kreisen muß parallel sein !"

bool IsArcSubtype(int32_t subtype) { return subtype >= AFigur::kArcCcw && subtype <= AFigur::kCircle; }

Punkt3D PointOf(int32_t n) {
  Punkt3D p;
  PktMemGetPunkt(n, p);
  return p;
}

// A new figure on the given point numbers (taken over as they are), with
// the pen and line type of the input parameters.
int32_t NewFigure(int32_t subtype, int32_t start, int32_t end, int32_t centre = 0) {
  AFigur f;
  f.subtype = subtype;
  f.pen = static_cast<int16_t>(ParInt(kParCurrentColour, 1));
  f.lineType = static_cast<int16_t>(ParInt(kParCurrentLineType, 1));
  f.pointNr[0] = start;
  f.pointNr[1] = end;
  f.pointNr[2] = centre;
  return f.PutFObjekt(0);
}

int32_t NewPointAtView(const Punkt3D& view) {
  const Punkt3D w = ViewToWorld(view);
  return PktMemNew(w.x, w.y, w.z);
}

void SwapFigures(int32_t* figures, int a, int b) { std::swap(figures[a], figures[b]); }
template <std::size_t N>
void SwapPoints(Punkt3D (&view)[N], Punkt3D (&world)[N], int a, int b) {
  std::swap(view[a], view[b]);
  std::swap(world[a], world[b]);
}

// Moves every figure of `from` (popped from its head) onto the head of `to`.
void MoveAll(int32_t& from, int32_t& to) {
  while (from > 0) {
    int32_t figure = 0;
    from = LISPOP(from, figure);
    to = LISPUSH(to, figure);
  }
}

// Whether figure A comes before figure B in the list (1 when neither is met).
int32_t FirstInList(int32_t list, int32_t figureA, int32_t figureB) {
  for (int32_t cursor = list, figure = 0; LISNEXT(cursor, figure) != 0;) {
    if (figure == figureA) return 1;
    if (figure == figureB) return 0;
  }
  return 1;
}

bool SameCorner(int32_t pointA, int32_t pointB) {
  if (pointA == pointB) return true;
  if (pointA <= 0 || pointB <= 0) return false;
  return PointOf(pointA).IsEqualTol2D(PointOf(pointB)) != 0;
}

// The outline becomes the base face, its copy at the top height the top
// face, and the body between them a void attached to the wall. The void, or
// 0 when there was no body.
int32_t MakeVoid(int32_t& outline, int32_t wall) {
  // The faces take arcs as four-point arc pieces.
  FIGLISBOGZERL(outline);
  int32_t faces = 0;
  FLSCHLIESS(outline, faces);
  int32_t none = 0;
  FLSCHLIESS(none, faces);
  const int32_t before = GETATT(wall, 6);
  LEER2FL(faces, wall);
  const int32_t after = GETATT(wall, 6);
  return after > 0 && after != before ? LISVAL(after) : 0;
}

Ao::Wand LoadWall(int32_t wall) {
  ObjRef ref(wall, 0);
  Ao::Wand w;
  if (ref.objClass == Ao::Wand::kObjClass && ref.typeCode == Ao::Wand::kTypeCode) w.Load(&ref);
  return w;
}

}  // namespace

int32_t FourPointArcCentre(const AFigur& arc, Punkt3D& centre) {
  const Punkt3D& first = arc.pt[0];
  const Punkt3D& second = arc.pt[3];
  const Punkt3D& third = arc.pt[4];
  const Punkt3D& fourth = arc.pt[1];
  const Punkt3D m13 = (first + third) * 0.5;
  const Punkt3D m24 = (second + fourth) * 0.5;
  // A point on its own midpoint leaves the line without a direction.
  if (second.IsEqualTol(m13) || third.IsEqualTol(m24)) return 0;
  return IntersectLines3D(second, m13, third, m24, centre) == 1 ? 1 : 0;
}

void AdjustPathEnd(int32_t figure, Punkt3D& viewPoint, Punkt3D& worldPoint, int32_t path, int32_t atStart) {
  const AFigur arc(figure, 1);
  if (arc.subtype != AFigur::kBogen4P || path <= 0) return;
  Punkt3D centre;
  if (FourPointArcCentre(arc, centre) != 1) return;
  Punkt3D onChord;
  if (worldPoint.IsEqualTol(centre) || IntersectLines3D(worldPoint, centre, arc.pt[0], arc.pt[1], onChord) != 1)
    return;
  worldPoint = onChord;
  viewPoint = WorldToView(worldPoint);
  const AFigur end(atStart == 1 ? LISVAL(path) : LASTLIS(path), 0);
  const int32_t point = atStart == 1 ? end.pointNr[0] : end.pointNr[1];
  if (point <= 0) return;
  Punkt3D p = WorldToView(PointOf(point));
  p.x = viewPoint.x;
  p.y = viewPoint.y;
  p = ViewToWorld(p);
  PktMemSet(point, p.x, p.y, p.z);
}

int32_t ExtractSidePath(int32_t figureA, int32_t figureB, int32_t startPoint, int32_t endPoint, int32_t sideList) {
  const AFigur a(figureA, 1);
  int32_t result = 0;
  int32_t subtype = a.subtype == AFigur::kCircle ? AFigur::kArcCcw : a.subtype;
  int32_t current = startPoint;
  PktMemAddRef(current, 1, 1);
  int32_t centre = 0;
  if (subtype == AFigur::kArcCcw || subtype == AFigur::kArcCw) {
    // The centre at the height of the path's start: the wall's edge may lie
    // at another height, and the outline must stay in one plane.
    Punkt3D c = WorldToView(a.pt[2]);
    c.z = WorldToView(PointOf(startPoint)).z;
    centre = NewPointAtView(c);
  } else if (!(subtype == AFigur::kLine && figureA == figureB)) {
    subtype = AFigur::kLine;
    const double height = WorldToView(PointOf(startPoint)).z;
    // Find A; B met on the way means the walk continues at the head once.
    int32_t cursor = sideList, figure = 0;
    bool passedB = false, foundA = false;
    while (LISNEXT(cursor, figure) != 0) {
      if (figure == figureA) {
        foundA = true;
        break;
      }
      if (figure == figureB) passedB = true;
    }
    if (foundA && figureA != figureB) {
      int32_t previous = figureA;
      bool wrapped = false;
      for (;;) {
        if (cursor <= 0 && passedB && !wrapped) {
          cursor = sideList;
          wrapped = true;
        }
        int32_t next = 0;
        if (LISNEXT(cursor, next) == 0) break;
        if (wrapped && next == figureA) break;  // round the whole side without meeting B
        const AFigur prev(previous, 0), here(next, 0);
        const int32_t corner = SameCorner(here.pointNr[0], prev.pointNr[0]) ||
                                       SameCorner(here.pointNr[1], prev.pointNr[0])
                                   ? prev.pointNr[0]
                                   : prev.pointNr[1];
        Punkt3D c = WorldToView(PointOf(corner));
        c.z = height;
        // A corner where the path already is, or where it ends (a pick on a
        // corner), makes no line of no length.
        if (!c.IsEqualTol2D(WorldToView(PointOf(current))) && !c.IsEqualTol2D(WorldToView(PointOf(endPoint)))) {
          const int32_t cornerPoint = NewPointAtView(c);
          const int32_t made = NewFigure(subtype, current, cornerPoint);
          if (made > 0) result = LISPUSH(result, made);
          // The figure took the new corner's first reference; the next one
          // starts on a reference of its own.
          current = cornerPoint;
          PktMemAddRef(current, 1, 1);
        }
        if (next == figureB) break;
        previous = next;
      }
    }
  }
  PktMemAddRef(endPoint, 1, 1);
  const int32_t made = NewFigure(subtype, current, endPoint, centre);
  if (made > 0) result = LISPUSH(result, made);
  return result;
}

int32_t IsBeforeOnSide(const Punkt3D& pointA, const Punkt3D& pointB, int32_t figureA, int32_t figureB,
                       int32_t sideList) {
  if (figureA == figureB) {
    const AFigur f(figureA, 1);
    return f.IsBetween(pointA, pointB);
  }
  return FirstInList(sideList, figureA, figureB);
}

void ClosePathToPoint(int32_t& path, const Punkt3D& start, const Punkt3D& target, double bottomZ) {
  int32_t lastPoint = 0;
  Punkt3D last = start;
  if (path > 0) {
    const AFigur newest(LISVAL(path), 0);
    lastPoint = newest.pointNr[1];
    if (lastPoint > 0) last = WorldToView(PointOf(lastPoint));
  }
  last.z = bottomZ;
  if (last.IsEqualTol2D(target)) return;
  int32_t from = lastPoint;
  if (from > 0)
    PktMemAddRef(from, 1, 1);
  else
    from = NewPointAtView(last);
  const int32_t to = NewPointAtView(Punkt3D(target.x, target.y, last.z));
  const int32_t line = NewFigure(AFigur::kLine, from, to);
  if (line <= 0) return;
  path = LISPUSH(path, line);
  Services().ZEIGELEM(line, 1);
}

int32_t WallSideList(int32_t wall, int32_t group) {
  if (group < 0 || group >= Ao::Wand::kLists) return 0;
  return LoadWall(wall).edges[group];
}

int32_t WallSideOf(int32_t wall, int32_t figure) {
  const Ao::Wand w = LoadWall(wall);
  for (int32_t group : {0, 4, 1, 5})
    if (FINDLIS(w.edges[group], figure) != 0) return group;
  return -1;
}

int32_t BuildOpeningOutline(WallOpeningFields& f) {
  UnmarkAllPicks();
  AdjustPathEnd(f.pickedFigures[0], f.viewPoints[0], f.worldPoints[0], f.pathA, 1);
  AdjustPathEnd(f.pickedFigures[1], f.viewPoints[1], f.worldPoints[1], f.pathB, 1);
  AdjustPathEnd(f.pickedFigures[2], f.viewPoints[2], f.worldPoints[2], f.pathA, 0);
  AdjustPathEnd(f.pickedFigures[3], f.viewPoints[3], f.worldPoints[3], f.pathB, 0);

  const AFigur f0(f.pickedFigures[0], 1), f2(f.pickedFigures[2], 1);
  if (IsArcSubtype(f0.subtype) && !f0.pt[2].IsEqualTol2D(f2.pt[2])) {
    ReleaseFigurList(f.pathA);
    ReleaseFigurList(f.pathB);
    ShowError(nullptr, kMsgArcsNotParallel, 0);
    return 0;
  }
  Services().ZEIGELEM(f.wall, 0);

  // Points 0 and 1 go on a left side.
  if (f.side == 1 || f.side == 5) {
    std::swap(f.side, f.oppositeSide);
    SwapFigures(f.pickedFigures, 0, 2);
    SwapFigures(f.pickedFigures, 1, 3);
    SwapPoints(f.viewPoints, f.worldPoints, 0, 2);
    SwapPoints(f.viewPoints, f.worldPoints, 1, 3);
    REVFGLIS(f.pathA);
    REVFGLIS(f.pathB);
  }
  // Point 0 before point 1 along the side.
  const int32_t sideList = WallSideList(f.wall, f.side);
  const auto swapPairs = [&f]() {
    SwapFigures(f.pickedFigures, 0, 1);
    SwapFigures(f.pickedFigures, 2, 3);
    SwapPoints(f.viewPoints, f.worldPoints, 0, 1);
    SwapPoints(f.viewPoints, f.worldPoints, 2, 3);
    std::swap(f.pathA, f.pathB);
  };
  int32_t inOrder = 1;
  if (f.pickedFigures[0] == f.pickedFigures[1]) {
    const AFigur on(f.pickedFigures[0], 1);
    inOrder = on.IsBetween(f.worldPoints[0], f.worldPoints[1]);
  } else {
    inOrder = FirstInList(sideList, f.pickedFigures[0], f.pickedFigures[1]);
  }
  if (inOrder == 0) swapPairs();
  // A wall closed on itself: its side has no first figure; the turn of the
  // arc decides.
  if (f0.subtype == AFigur::kBogen4P && sideList > 0) {
    const AFigur head(LISVAL(sideList), 1), tail(LASTLIS(sideList), 1);
    Punkt3D centre;
    if (head.pt[0].IsEqualTol(tail.pt[1]) && FourPointArcCentre(f0, centre) == 1) {
      const Punkt3D c = WorldToView(centre);
      if (SideOfLine2D(c.x, c.y, f.viewPoints[0].x, f.viewPoints[0].y, f.viewPoints[1].x, f.viewPoints[1].y) > 0.0)
        swapPairs();
    }
  }

  f.pathEnds[0] = AFigur(LISVAL(f.pathA), 0).pointNr[0];
  f.pathEnds[2] = AFigur(LASTLIS(f.pathA), 0).pointNr[1];
  f.pathEnds[1] = AFigur(LISVAL(f.pathB), 0).pointNr[0];
  f.pathEnds[3] = AFigur(LASTLIS(f.pathB), 0).pointNr[1];

  int32_t side1 = ExtractSidePath(f.pickedFigures[0], f.pickedFigures[1], f.pathEnds[0], f.pathEnds[1], sideList);
  int32_t side2 = ExtractSidePath(f.pickedFigures[3], f.pickedFigures[2], f.pathEnds[3], f.pathEnds[2],
                                  WallSideList(f.wall, f.oppositeSide));
  // One loop: point 0 along the side to 1, path B to 3, the opposite side
  // to 2, path A back to 0; the loop's last figure at the head.
  REVFGLIS(f.pathA);
  MoveAll(side2, f.pathA);
  REVLIS(f.pathB);
  MoveAll(f.pathB, f.pathA);
  MoveAll(side1, f.pathA);
  REVLIS(f.pathA);

  const int32_t made = MakeVoid(f.pathA, f.wall);
  Services().ZEIGELEM(f.wall, 1);
  return made;
}

int32_t BuildNicheOutline(WallNicheFields& f, int32_t& polygon) {
  UnmarkAllPicks();
  REVLIS(polygon);
  Services().ZEIGELEM(f.wall, 0);
  const int32_t sideList = WallSideList(f.wall, f.side);
  AdjustPathEnd(f.pickedFigures[0], f.viewPoints[0], f.worldPoints[0], polygon, 1);
  AdjustPathEnd(f.pickedFigures[1], f.viewPoints[1], f.worldPoints[1], polygon, 0);
  if (IsBeforeOnSide(f.worldPoints[0], f.worldPoints[1], f.pickedFigures[0], f.pickedFigures[1], sideList) == 0) {
    SwapFigures(f.pickedFigures, 0, 1);
    SwapPoints(f.viewPoints, f.worldPoints, 0, 1);
    REVFGLIS(polygon);
  }
  const int32_t start = AFigur(LISVAL(polygon), 0).pointNr[0];
  const int32_t end = AFigur(LASTLIS(polygon), 0).pointNr[1];
  int32_t sidePath = ExtractSidePath(f.pickedFigures[0], f.pickedFigures[1], start, end, sideList);
  REVFGLIS(sidePath);
  MoveAll(sidePath, polygon);
  REVLIS(polygon);
  const int32_t made = MakeVoid(polygon, f.wall);
  Services().ZEIGELEM(f.wall, 1);
  return made;
}
