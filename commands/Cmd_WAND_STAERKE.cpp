#include "commands/Cmd_WAND_STAERKE.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/WallThickness.h"
#include "graphics/DrawServices.h"
#include "graphics/VisitorView.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_points.h"
#include "kernel/views.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kPrompt = 13862;
constexpr int32_t kNewWallThickness = 6022;  // "Neue Wandstärke"
constexpr int32_t kPointSlot = 1;
constexpr int32_t kObjectSlot = 4;

// The snap visitor with the thickness filter over the model: the pick, the
// object visited alone and the opposite face share one visitor.
class SnapWallPicker : public WallPicker {
 public:
  bool Pick(double x, double y, int32_t, WallPick& found) override {
    visitor = std::make_unique<VisitorSnap>();
    filter = std::make_unique<VisFilter1::WAND_STAERKE>(visitor.get());
    RunVisitorFiltered(*visitor, filter.get(), Punkt3D(x, y, 0.0), ActiveWindowBox());
    if (visitor->foundFlag != 1) return false;
    const VSnapInfo& info = visitor->snapInfo;
    found.pathElement = info.GetPathElem(0);
    found.picked3D = info.GetPicked3DObject(0);
    info.GetPoint(&found.point[0], &found.point[1], &found.point[2]);
    found.last2DFigure = info.GetLast2DFigure();
    return true;
  }
  bool LastFigureOf(int32_t obj, double, double, int32_t& figure) override {
    if (!visitor) return false;
    ViewStateScope scope(*visitor, 0, -1e10, 1e10, 1);
    visitor->ResetPath();
    ObjRef ref(obj, 0);
    visitor->Visit(ref);
    figure = visitor->snapInfo.GetLast2DFigure();
    return figure != 0;
  }
  bool NearestOnFaces(int32_t figureList, double x, double y, double point[3]) override {
    if (!visitor) return false;
    ViewStateScope scope(*visitor, 0, -1e10, 1e10, 1);
    visitor->ResetPath();
    visitor->Snap(x, y, Box(x - 1000, y - 1000, x + 1000, y + 1000), 1000);
    // The wall's side figures themselves take part.
    visitor->substituteColour = 1;
    visitor->VisitList(figureList, 0);
    visitor->substituteColour = 0;
    if (visitor->foundFlag != 1) return false;
    visitor->snapInfo.GetPoint(&point[0], &point[1], &point[2]);
    return true;
  }

 private:
  std::unique_ptr<VisitorSnap> visitor;
  std::unique_ptr<VisFilter1::WAND_STAERKE> filter;
};

SnapWallPicker g_snap;
WallPicker* g_picker = nullptr;

double DistSq2D(const double a[3], const double b[2]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

// The run when every member is a wall; a run holding anything else is not
// changed as a whole.
bool RunOfWallsOnly(int32_t run) {
  const ObjRef r(run, 0);
  int32_t walls = 0;
  GETMZUG(r.recordHandle, walls);
  for (int32_t cursor = walls, member = 0; MemListNext(cursor, member) != 0;)
    if (!ObjRef(member, 0).IsWand()) return false;
  return true;
}

// A marked entry pushed onto the list of a marker slot, highlighted.
void PushMarked(int32_t& list, int32_t entry, int32_t slot) {
  list = LISPUSH(list, entry);
  ZEIGMARKELEM(entry, slot, 1);
  GetDrawServices().PUTMARKLIS(list, slot);
}

// The last marked entry taken off the list of a marker slot, drawn normal.
int32_t PopMarked(int32_t& list, int32_t slot) {
  int32_t entry = 0;
  list = LISPOP(list, entry);
  ZEIGMARKELEM(entry, slot, 0);
  GetDrawServices().PUTMARKLIS(list, slot);
  return entry;
}

}  // namespace

bool WallPicker::Pick(double, double, int32_t, WallPick&) { return false; }
bool WallPicker::LastFigureOf(int32_t, double, double, int32_t&) { return false; }
bool WallPicker::NearestOnFaces(int32_t, double, double, double[3]) { return false; }

WallPicker& GetWallPicker() { return g_picker ? *g_picker : g_snap; }

WallPicker* SetWallPicker(WallPicker* picker) { return std::exchange(g_picker, picker); }

Cmd_WAND_STAERKE::Cmd_WAND_STAERKE(int32_t dialogId) : Cmd_EinPunkt(dialogId, 2) { cursorFlag = 1; }

Cmd_WAND_STAERKE::~Cmd_WAND_STAERKE() = default;

void Cmd_WAND_STAERKE::GetPrompt(std::u16string& text) {
  if (tirk::res::HasText(kPrompt)) text = tirk::res::Text16(kPrompt);
  markedObjects = markerPoints = sides = 0;
}

void Cmd_WAND_STAERKE::AddPoint(double x, double y) {
  WallPicker& picker = GetWallPicker();
  WallPick pick;
  const auto done = [this] {
    if (markedObjects != 0) pointCount = 1;
    inputActive = markedObjects != 0 ? 1 : 0;
  };
  if (!picker.Pick(x, y, ParInt(kParCurrentLayerOnly) == 2 ? 1 : 0, pick)) return done();
  const int32_t target = ParInt(kParWholeWallRun) == 1 ? pick.picked3D : pick.pathElement;
  if (target <= 0 || FINDLIS(markedObjects, target) != 0) return done();
  double p[3] = {pick.point[0], pick.point[1], pick.point[2]};
  const int32_t wall = pick.picked3D;
  int32_t figure = pick.last2DFigure;
  if (figure == 0) picker.LastFigureOf(wall, x, y, figure);
  ObjRef ref(wall, 0);
  if (!ref.IsWand()) return done();
  const Ao::Wand w(&ref);
  // The figure lists of the long faces, bottom and top of either side, each
  // with the one opposite it.
  struct Side {
    int32_t group, opposite, side;
  };
  static constexpr Side kSides[] = {{0, 1, -1}, {4, 5, -1}, {1, 0, 1}, {5, 4, 1}};
  const Side* found = nullptr;
  for (const Side& s : kSides)
    if (FINDLIS(w.edges[s.group], figure) != 0) {
      found = &s;
      break;
    }
  if (!found) return done();
  int32_t side = found->side;
  const double input[2] = {x, y};
  double q[3] = {};
  if (w.edges[found->opposite] != 0 && picker.NearestOnFaces(w.edges[found->opposite], x, y, q) &&
      DistSq2D(q, p) > DistSq2D(q, input)) {
    // The pick lay between the faces: the middle line keeps its place.
    for (int i = 0; i < 3; ++i) p[i] = (p[i] + q[i]) * 0.5;
    side = 0;
  }
  int32_t mark = wall;
  if (target != wall && ObjRef(target, 0).IsMZug() && RunOfWallsOnly(target)) mark = target;

  RPROJPKT(p[0], p[1], p[2]);
  double world[3] = {};
  ANSWELT(p[0], p[1], p[2], world[0], world[1], world[2]);
  const int32_t point = PktMemNew(world[0], world[1], world[2]);
  PushMarked(markerPoints, point, kPointSlot);
  PushMarked(markedObjects, mark, kObjectSlot);
  sides = LISPUSH(sides, side);
  done();
}

void Cmd_WAND_STAERKE::UndoPoint() {
  if (markedObjects != 0) {
    PopMarked(markedObjects, kObjectSlot);
    const int32_t point = PopMarked(markerPoints, kPointSlot);
    if (point > 0) PKTLOES(point);
    int32_t side = 0;
    sides = LISPOP(sides, side);
  }
  if (markedObjects == 0) {
    pointCount = 0;
    inputActive = 0;
  }
}

void Cmd_WAND_STAERKE::Finish() {
  // The marks, oldest first, then taken back before the walls change.
  std::vector<MarkedWall> marks;
  for (int32_t c = markedObjects, s = sides, obj = 0, side = 0; LISNEXT(c, obj) && LISNEXT(s, side);)
    marks.push_back(MarkedWall{obj, side});
  std::reverse(marks.begin(), marks.end());
  Reset();
  ChangeWallThickness(WallsOfMarks(marks), ParDouble(kNewWallThickness));
}

void Cmd_WAND_STAERKE::Reset() {
  GetDrawServices().NIMMMARKLIS(kObjectSlot);
  GetDrawServices().NIMMMARKLIS(kPointSlot);
  DELLIS(markedObjects);
  for (int32_t point = 0; markerPoints != 0;) {
    markerPoints = LISPOP(markerPoints, point);
    if (point > 0) PKTLOES(point);
  }
  DELLIS(sides);
  Cmd_EinPunkt::Reset();
}
