// Walls drawn with the wall command and openings placed with the opening
// command, and the walls of the architect's day (made through the
// program's windows), in the floor plan of the 2D export: every wall is a
// 2D wall record with its openings cut in, and the plan region the records
// draw is the one Boost.Geometry computes from the walls and the openings.
#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/Export2DFile.h"
#include "commands/InputTestEnv.h"
#include "commands/WallOpeningEnv.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ScreenDraw.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorDump.h"
#include "graphics/WallPlanDraw.h"
#include "graphics/VisitorExtent.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "io/Zng2d.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "kernel/section_buffer.h"
#include "graphics/VisitorExtent.h"
#include "graphics/VisitorLayerExptGrundrisz.h"
#include "kernel/wall_export.h"
#include "model/AGeschoss.h"
#include "model/AoAtm.h"
#include "model/AoPoly.h"
#include "model/AoWandDB.h"
#include "model/BlockDefine.h"
#include "model/FigureKernel.h"
#include "model/KernelAccess.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "model/AoVBlock.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "model/AGeschossTabelle.h"
#include "model/ModelVisitors.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"
#include "store/CadFile.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "kernel/line_types.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/PlanRegion.h"
#include "tests/support/ProgramLineTypes.h"
#include "tests/support/StoreyBand.h"
#include "tests/support/TempFile.h"
#include "tests/graphics/HatchCanvas.h"

#include "tests/support/SamplesDir.h"

namespace {

using namespace planregion;
using wallopen::Voids;

constexpr int32_t kWallCommand = 1203;
constexpr int32_t kOpeningCommand = 1345;
constexpr int32_t kEnd = 1388;

// The walls of the document: those of the object list and the members of
// its wall runs.
std::vector<int32_t> DocumentWalls() {
  std::vector<int32_t> walls;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 3 && e.type == 3) {
      int32_t members = 0;
      GETMZUG(e.rec, members);
      for (int32_t w : ListValues(members)) walls.push_back(w);
    } else if (e.cls == 2 && e.type == 61) {
      walls.push_back(obj);
    }
  }
  return walls;
}

// The floor plan of the document as a 2D drawing, decoded; the window
// corner the points were written relative to is added back. The plan view
// takes its depth range from the current storey as on the screen.
d2::Drawing ExportPlan(const std::filesystem::path& path) {
  CALLG.view.kind = 8;
  double from = 0, to = 0, section = 0;
  GESCH2DBEREICH(from, to, section);
  CALLG.view.lowerLimit = from;
  CALLG.view.upperLimit = to;
  d2::Drawing d = ExportDrawing2D(path);
  for (d2::Element& e : d.elements) {
    auto unshift = [](std::vector<d2::Figure>& figures) {
      for (d2::Figure& f : figures)
        for (d2::Point& p : f.points) p.x += CKONST.window[0], p.y += CKONST.window[1];
    };
    for (auto& list : e.wall.lists) unshift(list);
    for (auto& o : e.wall.openings) unshift(o.figures);
    unshift(e.group.members);
  }
  return d;
}

struct PlanOfWalls {
  int32_t wallRecords = 0, openings = 0;
  BMulti region;
  std::string why;
};

// The 2D wall records' region: the sides, the ends and the drawn jambs
// of the openings of all records chained by their places (the walls'
// shared ends at their joins are not drawn), filled even-odd.
PlanOfWalls WallRecords(const d2::Drawing& d) {
  PlanOfWalls plan;
  std::vector<d2::Figure> drawn;
  for (const d2::Element& e : d.elements) {
    if (e.cls != 2 || e.kind != 10) continue;
    ++plan.wallRecords;
    for (const auto& list : e.wall.lists) drawn.insert(drawn.end(), list.begin(), list.end());
    for (const d2::Opening& o : e.wall.openings) {
      ++plan.openings;
      for (const d2::Figure& f : o.figures)
        if (f.pen != 0 || f.lineType != 0) drawn.push_back(f);
    }
  }
  const BMulti loops = Loops(drawn, plan.why, true);
  for (const BPolygon& loop : loops) {
    BMulti next;
    bg::sym_difference(plan.region, BMulti{loop}, next);
    plan.region = next;
  }
  return plan;
}

double Apart(const BMulti& a, const BMulti& b) {
  BMulti apart;
  bg::sym_difference(a, b, apart);
  return bg::area(apart);
}

// The plan polygon of a face: its figures' ends chained, whichever way
// each figure runs.
BPolygon FacePolygon(int32_t face) {
  BPolygon p;
  std::vector<int32_t> figures = wallopen::Outline(face);
  if (figures.empty()) return p;
  const AFigur first(figures[0], 1);
  XY at{first.pt[1].x, first.pt[1].y};
  bg::append(p.outer(), BPoint(first.pt[0].x, first.pt[0].y));
  figures.erase(figures.begin());
  while (!figures.empty()) {
    bg::append(p.outer(), BPoint(at.x, at.y));
    bool found = false;
    for (size_t k = 0; k < figures.size() && !found; ++k) {
      const AFigur f(figures[k], 1);
      const XY a{f.pt[0].x, f.pt[0].y}, b{f.pt[1].x, f.pt[1].y};
      if (!(a == at) && !(b == at)) continue;
      at = a == at ? b : a;
      figures.erase(figures.begin() + static_cast<std::ptrdiff_t>(k));
      found = true;
    }
    if (!found) break;
  }
  bg::append(p.outer(), p.outer().front());
  bg::correct(p);
  return p;
}

// The lowest and highest z of a body's faces.
std::pair<double, double> Heights(const std::vector<int32_t>& faces) {
  double lo = 1e20, hi = -1e20;
  for (int32_t face : faces)
    for (int32_t f : wallopen::Outline(face)) {
      const AFigur c(f, 1);
      for (int i = 0; i < 2; ++i) {
        lo = std::min(lo, c.pt[i].z);
        hi = std::max(hi, c.pt[i].z);
      }
    }
  return {lo, hi};
}

// The voids a wall's openings cut: its voids, and those of the blocks that
// stand for theirs.
std::vector<int32_t> OpeningVoids(int32_t wall) {
  std::vector<int32_t> voids;
  for (int32_t entry : ListValues(GETATT(wall, 6))) {
    const ObjEntry e = ReadObj(entry);
    if (e.cls == 2 && e.type == 4) voids.push_back(entry);
    if (e.cls == 6)
      for (int32_t member : ListValues(GETATT(entry, 17)))
        if (ReadObj(member).cls == 2 && ReadObj(member).type == 4) voids.push_back(member);
  }
  return voids;
}

// The window corner the floor plan's points are written relative to.
double WindowCorner(int i) { return CKONST.window[i]; }

class WallPlanExport : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SetKernelServices(&services);
    InitScreenKinds();
    InstallModelDumpOps();
    UNDOINIT();
    ResetPickMarks();
    SetParI(5066, 3);
    WallBar();
    SetParI(5857, 1);
    SetParI(6021, 1);
    SETFENSTER(-5.0, -5.0, 95.0, 95.0);
    CALLG.view.windowTenth = 0.5;
    RegisterTableCommands(view.Manager(), {kWallCommand, kOpeningCommand, kEnd, 1020, 1021});
  }
  void TearDown() override {
    view.Manager().Execute(view, kEnd, 0);
    CALLG.view.kind = 0;
    InputTest::TearDown();
  }
  // The wall with the door of the room: the one holding (20.5, 9.85).
  static int32_t DoorWall() {
    for (int32_t wall : DocumentWalls())
      for (int32_t hole : Voids(wall)) {
        const BPolygon p = FacePolygon(wallopen::FaceAt(hole, Heights(wallopen::Faces(hole)).first));
        if (bg::within(BPoint(20.5, 9.85), p)) return wall;
      }
    return 0;
  }
  // An opening between two picks on a wall's side, from the bottom to the top height.
  void Opening(XY a, XY b, double bottom, double top) {
    SetPar(5012, bottom);
    SetPar(5013, top);
    SetParI(kParOpeningInputMode, 1);
    Run(kOpeningCommand);
    Pick(a.x, a.y);
    Pick(b.x, b.y);
    Run(kEnd);
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
  }
  // A wall 2 thick from (10, y) to (30, y), the thickness to the right (down
  // to y - 2), whose record gives no plan outline: its first edge list lost.
  int32_t WallWithoutOutline(double y) {
    Run(kWallCommand);
    Pick(10, y);
    Pick(30, y);
    Run(kEnd);
    const int32_t wall = DocumentWalls().back();
    WallFields f;
    Records().getWall(ReadObj(wall).rec, f);
    const int32_t none = 0;
    for (int32_t cell = f.edges[0]; cell > 0; cell = LISREST(cell)) MEMSETW(cell, &none, 1);
    return wall;
  }
  void OpeningMovedAlongItsWall(bool asBlock);
  DocumentParamServices services;
  TempDir dir{"wall_plan_export"};
};

// A room of four walls mitred at its corners with a door and a window, and
// a wall with an arc joined to it: each wall one record, the openings cut
// out of the room's ring.
TEST_F(WallPlanExport, WallsAndOpeningsMadeByTheCommandsAreWallRecordsWithTheirOpenings) {
  AddGroundFloor();
  Run(kWallCommand);
  for (const XY p : {XY{10, 10}, XY{50, 10}, XY{50, 40}, XY{10, 40}, XY{10, 10}}) Pick(p.x, p.y);
  Key(kCodeF1);
  Run(kEnd);
  ASSERT_EQ(DocumentWalls().size(), 4u);
  // Outside the room (the thickness to the right of the way round): the
  // door in the lower wall, the window in the upper one, above the section.
  Opening({20, 10}, {21, 10}, 0.0, 2.0);
  Opening({32, 40}, {30, 40}, 1.2, 2.4);
  int32_t openings = 0;
  for (int32_t wall : DocumentWalls()) openings += static_cast<int32_t>(Voids(wall).size());
  ASSERT_EQ(openings, 2);

  const d2::Drawing d = ExportPlan(dir / "raum.2d");
  const PlanOfWalls plan = WallRecords(d);
  ASSERT_TRUE(plan.why.empty()) << plan.why;
  EXPECT_EQ(plan.wallRecords, 4);
  EXPECT_EQ(plan.openings, 2);
  BMulti ring, holes, want;
  bg::difference(Rect(9.7, 9.7, 50.3, 40.3), Rect(10, 10, 50, 40), ring);
  bg::union_(Rect(20, 9.7, 21, 10), Rect(30, 40, 32, 40.3), holes);
  bg::difference(ring, holes, want);
  EXPECT_NEAR(bg::area(plan.region), bg::area(want), 1e-6);
  EXPECT_LT(Apart(plan.region, want), 1e-6);

  // On the screen's plan the same gaps: 10 pixels a unit over 5 to 55.
  HatchCanvas canvas{501, 501};
  canvas.out.SetWindow(Box(5, 5, 55, 55));
  VisitorDraw draw;
  draw.SetOutput(&canvas.out);
  draw.SetDrawMode(1);
  for (int32_t wall : DocumentWalls()) DrawWallSection(draw, wall, 1);
  const auto ink = [&](double x, double y) {
    const int px = static_cast<int>(std::lround((x - 5) * 10)), py = static_cast<int>(std::lround((y - 5) * 10));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (canvas.Inked(px + dx, py + dy)) return true;
    return false;
  };
  for (const double y : {9.7, 10.0}) {
    for (const double x : {15.0, 19.6, 21.4}) EXPECT_TRUE(ink(x, y)) << "side " << x << "," << y;
    EXPECT_FALSE(ink(20.5, y)) << "door " << y;
  }
  for (const double y : {40.0, 40.3}) {
    for (const double x : {25.0, 29.6, 32.4}) EXPECT_TRUE(ink(x, y)) << "side " << x << "," << y;
    EXPECT_FALSE(ink(31.0, y)) << "window " << y;
  }
}

// The wall's plan on the screen, 10 pixels a unit over 5 to 55.
struct ScreenPlan {
  explicit ScreenPlan(int32_t wall, int32_t kind = 1) {
    canvas.out.SetWindow(Box(5, 5, 55, 55));
    draw.SetOutput(&canvas.out);
    draw.SetDrawMode(1);
    DrawWallSection(draw, wall, kind);
  }
  static int Px(double v) { return static_cast<int>(std::lround((v - 5) * 10)); }
  // Ink within a pixel of the world point.
  bool Ink(double x, double y) const {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (canvas.Inked(Px(x) + dx, Px(y) + dy)) return true;
    return false;
  }
  // The pixels from x = 11 to 29 along y inked within a pixel across.
  int InkedAlong(double y) const {
    int inked = 0;
    for (int px = Px(11); px <= Px(29); ++px)
      inked += canvas.Inked(px, Px(y) - 1) || canvas.Inked(px, Px(y)) || canvas.Inked(px, Px(y) + 1);
    return inked;
  }
  HatchCanvas canvas{501, 501};
  VisitorDraw draw;
};

// An opening moved along its wall by the move command's back-ends takes
// its gap along: in the floor plan's wall record, on the screen's plan and
// in the drawing saved and opened again; the opening alone, or a door: the
// block formed of it, which stands for it in the wall.
TEST_F(WallPlanExport, AnOpeningMovedAlongItsWallTakesItsGapAlong) { OpeningMovedAlongItsWall(false); }
TEST_F(WallPlanExport, ADoorMovedAlongItsWallTakesItsGapAlong) { OpeningMovedAlongItsWall(true); }

void WallPlanExport::OpeningMovedAlongItsWall(bool asBlock) {
  AddGroundFloor();
  Run(kWallCommand);
  Pick(10, 10);
  Pick(50, 10);
  Run(kEnd);
  Opening({20, 10}, {21, 10}, 0.0, 2.0);
  ASSERT_EQ(DocumentWalls().size(), 1u);
  const int32_t wall = DocumentWalls()[0];
  ASSERT_EQ(Voids(wall).size(), 1u);
  int32_t selection = LISPUSH(0, Voids(wall)[0]);
  if (asBlock) {
    const int32_t door = VERBDEF(selection);
    ASSERT_GT(door, 0);
    ASSERT_EQ(GETATT(door, 8), wall);
    selection = LISPUSH(0, door);
  }
  PUTMARKLIS(selection, 4);
  MANPREFSETZ(20.0, 10.0);
  MANPVERAUSF(selection, 30.0, 10.0);
  MANPREFLOES();

  BMulti want;
  bg::difference(Rect(10, 9.7, 50, 10), Rect(30, 9.7, 31, 10), want);
  const auto expectGapAt30 = [&](const char* when) {
    SCOPED_TRACE(when);
    const int32_t w = DocumentWalls().at(0);
    const PlanOfWalls plan = WallRecords(ExportPlan(dir / "verschoben.2d"));
    ASSERT_TRUE(plan.why.empty()) << plan.why;
    EXPECT_EQ(plan.openings, 1);
    EXPECT_LT(Apart(plan.region, want), 1e-6);
    const ScreenPlan screen(w);
    for (const double y : {9.7, 10.0}) {
      EXPECT_TRUE(screen.Ink(20.5, y)) << "the old place is wall again " << y;
      EXPECT_FALSE(screen.Ink(30.5, y)) << "the gap at the new place " << y;
    }
  };
  expectGapAt30("moved");
  ASSERT_TRUE(SaveDrawingFile(dir / "verschoben.3d"));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(dir / "verschoben.3d"));
  expectGapAt30("saved and opened again");
}

// The picture the move leaves: the screen's plan drawn whole, the opening
// moved along its wall, the erased area drawn again as after a command.
// The opening's jambs are at the new place and the old place shows the
// wall's sides.
TEST_F(WallPlanExport, TheScreenShowsTheGapOfAMovedOpeningAtItsNewPlace) {
  AddGroundFloor();
  SetParI(5157, 1);
  Run(kWallCommand);
  Pick(10, 10);
  Pick(50, 10);
  Run(kEnd);
  Opening({20, 10}, {21, 10}, 0.0, 2.0);
  const int32_t wall = DocumentWalls().at(0);
  ASSERT_EQ(Voids(wall).size(), 1u);
  HatchCanvas canvas{501, 501};
  canvas.out.SetWindow(Box(5, 5, 55, 55));
  GraphikOutput* previous = CurrentDrawVisitor->GetOutput();
  CurrentDrawVisitor->SetOutput(&canvas.out);
  CurrentDrawVisitor->SetDrawMode(1);
  for (int32_t obj : ListValues(GETOBJLIS())) CurrentDrawVisitor->VisitObject(obj, 0);
  const auto ink = [&](double x, double y) {
    const int px = static_cast<int>(std::lround((x - 5) * 10)), py = static_cast<int>(std::lround((y - 5) * 10));
    for (int dx = -1; dx <= 1; ++dx)
      if (canvas.Inked(px + dx, py)) return true;
    return false;
  };
  // The jambs across the wall show where the opening is.
  for (const double x : {20.0, 21.0}) {
    ASSERT_TRUE(ink(x, 9.85)) << "a jamb before " << x;
    ASSERT_FALSE(ink(x + 10, 9.85)) << "no jamb before " << x + 10;
  }
  int32_t selection = LISPUSH(0, Voids(wall)[0]);
  PUTMARKLIS(selection, 4);
  MANPREFSETZ(20.0, 10.0);
  MANPVERAUSF(selection, 30.0, 10.0);
  MANPREFLOES();
  RedrawErasedArea();
  CurrentDrawVisitor->SetOutput(previous);
  for (const double x : {20.0, 21.0}) {
    EXPECT_FALSE(ink(x, 9.85)) << "the old place is wall again " << x;
    EXPECT_TRUE(ink(x + 10, 9.85)) << "a jamb at the new place " << x + 10;
  }
  for (const double y : {9.7, 10.0}) EXPECT_TRUE(ink(20.5, y)) << "the wall's side at the old place " << y;
}

// Such a wall is drawn on the screen's plan from the cut of its faces:
// with all of them its closed outline; without its end face the other
// three sides, and no line across the gap or through the wall.
TEST_F(WallPlanExport, AWallWithoutAnOutlineIsDrawnFromTheCutOfItsFaces) {
  AddGroundFloor();
  SetPar(5062, 2.0);
  for (const bool endFace : {true, false}) {
    SCOPED_TRACE(endFace);
    const double y = endFace ? 10 : 30;
    const int32_t wall = WallWithoutOutline(y);
    if (!endFace) {
      WallFields f;
      Records().getWall(ReadObj(wall).rec, f);
      const int32_t none = 0;
      for (int32_t list : f.faces)
        for (int32_t cell = list; cell > 0; cell = LISREST(cell))
          if (LISVAL(cell) > 0 && wallopen::Corners(LISVAL(cell)) == std::set<XY>{{30, y - 2}, {30, y}})
            MEMSETW(cell, &none, 1);
    }
    const ScreenPlan plan(wall);
    for (const XY p : {XY{15, y}, XY{25, y}, XY{15, y - 2}, XY{25, y - 2}, XY{10, y - 1}})
      EXPECT_TRUE(plan.Ink(p.x, p.y)) << "side " << p.x << "," << p.y;
    EXPECT_EQ(plan.Ink(30, y - 1), endFace);
    for (const XY p : {XY{20, y - 1}, XY{28, y - 0.4}, XY{12, y - 1.6}})
      EXPECT_FALSE(plan.Ink(p.x, p.y)) << "inside " << p.x << "," << p.y;
  }
  SetPar(5062, 0.3);
}

// Such a wall with an opening through the section: the opening's cut, from
// the void module's plan, is taken out of the cut of its faces.
TEST_F(WallPlanExport, AWallWithoutAnOutlineShowsTheGapOfItsOpening) {
  AddGroundFloor();
  SetPar(5062, 2.0);
  Run(kWallCommand);
  Pick(10, 10);
  Pick(30, 10);
  Run(kEnd);
  const int32_t wall = DocumentWalls().back();
  Opening({20, 10}, {22, 10}, 0.0, 2.0);
  ASSERT_EQ(Voids(wall).size(), 1u);
  WallFields f;
  Records().getWall(ReadObj(wall).rec, f);
  const int32_t none = 0;
  for (int32_t cell = f.edges[0]; cell > 0; cell = LISREST(cell)) MEMSETW(cell, &none, 1);
  const ScreenPlan plan(wall);
  for (const double y : {10.0, 8.0}) {
    for (const double x : {15.0, 19.5, 22.5, 25.0}) EXPECT_TRUE(plan.Ink(x, y)) << "side " << x << "," << y;
    for (const double x : {20.5, 21.0, 21.5}) EXPECT_FALSE(plan.Ink(x, y)) << "gap " << x << "," << y;
  }
}

// Such a wall wholly below the section is drawn as seen from above in its
// own line type; one wholly above the band dashed in the plain plan (kind
// 1), in its own line type in a plan of another kind (2), which the parts
// are handed as it is. Nothing is cut: no line runs through the wall.
TEST_F(WallPlanExport, AWallWithoutAnOutlineOutsideTheCutIsDrawnAsSeenFromAbove) {
  AddGroundFloor();
  SetPar(5062, 2.0);
  const struct {
    int32_t kind;
    double bottom, top, y;
    bool dashed;
  } cases[] = {{1, 0.0, 0.5, 10, false}, {1, 2.8, 3.5, 30, true}, {2, 0.0, 0.5, 20, false}, {2, 2.8, 3.5, 40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.bottom);
    SetPar(5012, c.bottom);
    SetPar(5013, c.top);
    const ScreenPlan plan(WallWithoutOutline(c.y), c.kind);
    for (const double side : {c.y, c.y - 2}) {
      const int inked = plan.InkedAlong(side);
      if (c.dashed) {
        EXPECT_GT(inked, 40) << side;
        EXPECT_LT(inked, 170) << side;
      } else {
        EXPECT_EQ(inked, 181) << side;
      }
    }
    EXPECT_EQ(plan.InkedAlong(c.y - 1), 0);
  }
  SetPar(5012, 0.0);
  SetPar(5013, 3.0);
  SetPar(5062, 0.3);
}

TEST_F(WallPlanExport, ACurvedWallMadeByTheCommandKeepsItsOpening) {
  AddGroundFloor();
  // A quarter circle about (30, 30) from (40, 30) to (30, 40), the
  // thickness inside the arc.
  SetParI(5063, 2);
  Run(kWallCommand);
  Pick(40, 30);
  SetBarInt(5072, 2);
  Pick(30, 30);
  Pick(30, 45);
  Key(kCodeF1);
  Run(kEnd);
  const std::vector<int32_t> walls = DocumentWalls();
  ASSERT_EQ(walls.size(), 1u);
  const double pi = std::numbers::pi;
  const auto at = [&](double r, double degrees) {
    return XY{30 + r * std::cos(degrees * pi / 180), 30 + r * std::sin(degrees * pi / 180)};
  };
  Opening(at(10, 30), at(10, 50), 0.0, 2.0);
  ASSERT_EQ(Voids(walls[0]).size(), 1u);

  const d2::Drawing d = ExportPlan(dir / "bogen.2d");
  const PlanOfWalls plan = WallRecords(d);
  ASSERT_TRUE(plan.why.empty()) << plan.why;
  EXPECT_EQ(plan.wallRecords, 1);
  EXPECT_EQ(plan.openings, 1);
  // The opening's jambs are radial; the region is the ring sector less the
  // opening's, moved to the arc's centre.
  BMulti want;
  bg::difference(Sector(9.7, 10, 0, 90), Sector(9.7, 10, 30, 50), want);
  BMulti moved;
  bg::transform(want, moved, bg::strategy::transform::translate_transformer<double, 2, 2>(30, 30));
  EXPECT_NEAR(bg::area(plan.region), bg::area(moved), 1e-3);
  EXPECT_LT(Apart(plan.region, moved), 1e-3);
}

// The floor plan exported and read back through the 2D drawing reader
// into an emptied document: a room of four mitred walls with a door and a
// window, and a curved wall with an opening, come back as walls of the
// same plan and thickness, each opening as a void of the same plan.
TEST_F(WallPlanExport, TheFloorPlanReadsBackAsTheSameWallsAndOpenings) {
  AddGroundFloor();
  Run(kWallCommand);
  for (const XY p : {XY{10, 10}, XY{50, 10}, XY{50, 40}, XY{10, 40}, XY{10, 10}}) Pick(p.x, p.y);
  Key(kCodeF1);
  Run(kEnd);
  Opening({20, 10}, {21, 10}, 0.0, 2.0);
  Opening({32, 40}, {30, 40}, 1.2, 2.4);
  // The door is a block, as a placed door is: the void and the swing's
  // line, standing for the void in the wall.
  const int32_t doorWall = DoorWall();
  ASSERT_GT(doorWall, 0);
  ASSERT_FALSE(Voids(doorWall).empty());
  const int32_t doorVoid = Voids(doorWall)[0];
  const int32_t swing = [] {
    int32_t poly = 0;
    PUTPOLY(poly, 2, LISPUSH(0, wallopen::Line({20, 10}, {20, 11})), 0, 0);
    return poly;
  }();
  // The door's macro record (as a macro run leaves it): a point on a corner
  // of the opening's figures (a point of its own there, put on the corner
  // once the plan has shown where it lies), one beside it, values and
  // texts.
  double cx = 0, cy = 0, cz = 0;
  const int32_t macroPoints[2] = {PktMemNew(cx, cy, cz), PktMemNew(25, 12, 0)};
  const int32_t macroValues[3] = {3, -7, 4711};
  int32_t pointArray = 0, valueArray = 0, macroName = 0, macroText = 0, macro = 0;
  MEMPUTI(pointArray, macroPoints, 2);
  MEMPUTI(valueArray, macroValues, 3);
  MemPutWString(macroName, u"TUER.M3E");
  MemPutWString(macroText, u"Türbreite");
  PUTATM(macro, 12, macroName, pointArray, valueArray, LISPUSH(0, macroText));
  int32_t door = 0;
  PUTVBLK(door, LISPUSH(LISPUSH(0, swing), doorVoid), 0, macro, doorWall, 0);
  {
    PUTATT(doorVoid, 8, door);
    int32_t openings = GETATT(doorWall, 6);
    REMLIS(openings, doorVoid);
    PUTATT(doorWall, 6, LISPUSH(openings, door));
  }
  // The curved wall: a quarter circle about (75, 30), radius 10, the
  // thickness inside.
  SetParI(5063, 2);
  Run(kWallCommand);
  Pick(85, 30);
  SetBarInt(5072, 2);
  Pick(75, 30);
  Pick(75, 45);
  Key(kCodeF1);
  Run(kEnd);
  const double pi = std::numbers::pi;
  const auto at = [&](double r, double degrees) {
    return XY{75 + r * std::cos(degrees * pi / 180), 30 + r * std::sin(degrees * pi / 180)};
  };
  Opening(at(10, 30), at(10, 50), 0.0, 2.0);

  // The plans of the walls and of the voids before.
  struct Plan {
    std::vector<BPolygon> walls, voids;
  };
  const auto plans = [] {
    Plan p;
    for (int32_t wall : DocumentWalls()) {
      WallFields f;
      Records().getWall(ReadObj(wall).rec, f);
      p.walls.push_back(FacePolygon(LISVAL(f.faces[0])));
      for (int32_t hole : OpeningVoids(wall))
        p.voids.push_back(FacePolygon(wallopen::FaceAt(hole, Heights(wallopen::Faces(hole)).first)));
    }
    return p;
  };
  const Plan before = plans();
  ASSERT_EQ(before.walls.size(), 5u);
  ASSERT_EQ(before.voids.size(), 3u);

  const std::filesystem::path path = dir / "grundriss.2d";
  for (const d2::Element& e : ExportPlan(path).elements)
    for (const d2::Opening& o : e.wall.openings)
      if (!o.objects.empty() && !o.figures.empty()) {
        // The plan's figures come unshifted.
        cx = o.figures[0].points[0].x;
        cy = o.figures[0].points[0].y;
      }
  ASSERT_FALSE(cx == 0 && cy == 0);
  PktMemSet(macroPoints[0], cx, cy, 0.0);
  const d2::Drawing d = ExportPlan(path);
  const PlanOfWalls written = WallRecords(d);
  ASSERT_EQ(written.wallRecords, 5);
  ASSERT_EQ(written.openings, 3);
  // The door's block goes with its opening, with the swing among its
  // members, and only there.
  int32_t blocks = 0, nested = 0;
  for (const d2::Element& e : d.elements) {
    blocks += e.cls == 6;
    for (const d2::Opening& o : e.wall.openings)
      for (const d2::Element& x : o.objects) {
        ASSERT_EQ(x.cls, 6);
        ASSERT_EQ(x.block.size(), 1u);
        EXPECT_EQ(x.kind, 3);
        ++nested;
        bool line = false;
        for (const d2::Element& m : x.block[0].members)
          line = line || (m.cls == 1 && m.kind == 1 && std::fabs(m.figure.points.front().x + WindowCorner(0) - 20) < 1e-9);
        EXPECT_TRUE(line) << "the swing";
        // Its macro record: the point on the opening's corner has that
        // corner's number, the other one a new number.
        ASSERT_EQ(x.block[0].macro.size(), 1u);
        const d2::Macro& m = x.block[0].macro[0];
        EXPECT_EQ(m.number, 12);
        EXPECT_EQ(m.name, u"TUER.M3E");
        EXPECT_EQ(m.values, (std::vector<int32_t>{3, -7, 4711}));
        EXPECT_EQ(m.texts, (std::vector<std::u16string>{u"Türbreite"}));
        ASSERT_EQ(m.points.size(), 2u);
        ASSERT_FALSE(o.figures.empty());
        const d2::Point& corner = o.figures[0].points[0];
        EXPECT_EQ(m.points[0].number, corner.number);
        EXPECT_NEAR(m.points[0].x + WindowCorner(0), corner.x, 1e-9);
        EXPECT_NEAR(m.points[0].y + WindowCorner(1), corner.y, 1e-9);
        EXPECT_GT(m.points[1].number, 0);
        for (const d2::Figure& f : o.figures)
          for (const d2::Point& q : f.points) EXPECT_NE(q.number, m.points[1].number);
        EXPECT_NEAR(m.points[1].x + WindowCorner(0), 25, 1e-9);
        EXPECT_NEAR(m.points[1].y + WindowCorner(1), 12, 1e-9);
      }
  }
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(nested, 1);
  const double cornerX = CKONST.window[0], cornerY = CKONST.window[1];
  // Layers matched by their numbers.
  GetDrawingParameters().SetInt(5986, 1);
  ResetDrawingDocument();
  const DrawingFileResult read = InsertDrawing2d(path, cornerX, cornerY);
  ASSERT_EQ(read.code, 0) << read.value;
  const Plan after = plans();
  ASSERT_EQ(after.walls.size(), before.walls.size());
  ASSERT_EQ(after.voids.size(), before.voids.size());

  // Each plan before has one read back that covers it; the curved wall's
  // sides come back as arc pieces, whose chords stay within 0.01 of the arc.
  const auto matched = [](const std::vector<BPolygon>& want, const std::vector<BPolygon>& got, const char* what) {
    std::vector<bool> used(got.size(), false);
    for (const BPolygon& w : want) {
      size_t best = got.size();
      double bestApart = 1e9;
      for (size_t k = 0; k < got.size(); ++k) {
        if (used[k]) continue;
        BMulti apart;
        bg::sym_difference(w, got[k], apart);
        if (bg::area(apart) < bestApart) bestApart = bg::area(apart), best = k;
      }
      ASSERT_LT(best, got.size()) << what;
      used[best] = true;
      EXPECT_LT(bestApart, 0.01 * bg::perimeter(w)) << what << " of area " << bg::area(w);
      EXPECT_NEAR(bg::area(got[best]), bg::area(w), 0.01 * bg::perimeter(w)) << what;
    }
  };
  matched(before.walls, after.walls, "wall");
  matched(before.voids, after.voids, "opening");
  // The door came back as a block of the wall standing for its void.
  int32_t doors = 0;
  for (int32_t wall : DocumentWalls())
    for (int32_t entry : ListValues(GETATT(wall, 6))) {
      const ObjEntry e = ReadObj(entry);
      if (e.cls != 6) continue;
      ++doors;
      EXPECT_EQ(e.type, 23);
      EXPECT_EQ(GETATT(GETATT(entry, 18), 8), entry);
      // With its macro record.
      int32_t members = 0, attributes = 0, record = 0, owner = 0, value = 0;
      GETVBLK(e.rec, members, attributes, record, owner, value);
      ASSERT_GT(record, 0);
      int32_t number = 0, name = 0, points = 0, values = 0, texts = 0;
      GETATM(record, number, name, points, values, texts);
      EXPECT_EQ(number, 12);
      EXPECT_EQ(MemGetString(name), u"TUER.M3E");
      int32_t p[4] = {}, n = 0;
      MEMGETI(points, p, 4, n);
      ASSERT_EQ(n, 2);
      double x = 0, y = 0, z = 0;
      PktMemGet(p[0], x, y, z);
      EXPECT_NEAR(x, cx, 1e-9);
      EXPECT_NEAR(y, cy, 1e-9);
      PktMemGet(p[1], x, y, z);
      EXPECT_NEAR(x, 25, 1e-9);
      EXPECT_NEAR(y, 12, 1e-9);
      int32_t v[4] = {}, m = 0;
      MEMGETI(values, v, 4, m);
      EXPECT_EQ(std::vector<int32_t>(v, v + m), (std::vector<int32_t>{3, -7, 4711}));
      ASSERT_EQ(LENLIS(texts), 1);
      EXPECT_EQ(MemGetString(LISVAL(texts)), u"Türbreite");
    }
  EXPECT_EQ(doors, 1);
  // The straight walls' thickness: their plan is their length times 0.3
  // (the room's walls mitred, so along their middle line).
  double straight = 0;
  for (const BPolygon& w : after.walls) straight += bg::area(w);
  EXPECT_NEAR(straight, 2 * (40.3 + 30.3) * 0.3 + pi / 4 * (100 - 9.7 * 9.7), 0.05);
}

// The samples: the architect's day (made through the program's windows)
// with its house and annex, a door and a window on the ground floor, and
// the small house with its outer walls, a door and a window (boxes that
// reach out of their walls on both sides) and an inner run of two walls. Each ground floor's walls are wall records with their
// openings.
TEST_F(WallPlanExport, TheSamplesGroundFloorWallsAreWallRecordsWithTheirOpenings) {
  struct Case {
    const char* sample;
    int32_t walls, openings;
  };
  for (const Case c : {Case{"tag.3d", 8, 2}, Case{"haus.3d", 4, 2}}) {
    SCOPED_TRACE(c.sample);
    ResetDrawingDocument();
    // The drawing's line types are read through the program's table; the
    // export writes the stand-in's (none), which the test's decoder reads.
    const KeptLineTypeServices kept;
    LineTypeServices* const standIn = InstallProgramLineTypes();
    const DrawingFileResult r = OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / c.sample);
    SetLineTypeServices(standIn);
    ASSERT_TRUE(r) << r.code << " " << r.value;
    // The window over the whole drawing, as fitting the drawing shows it.
    SETFENSTER(-10.0, -10.0, 120.0, 120.0);
    int32_t ground = 0;
    for (int32_t i = 1; i < g_CurStoreyTable->GetCount(); ++i)
      if (g_CurStoreyTable->GetGeschoss(i)->name == u"EG") ground = i;
    ASSERT_GT(ground, 0);
    g_CurStoreyTable->SetCurrent(ground);
    const double section = g_CurStoreyTable->GetGeschoss(ground)->sectionHeight;

    // What Boost.Geometry makes of the model: the base faces of the walls
    // the section cuts, less the bottom faces of their voids.
    BMulti walls, holes;
    int32_t wallCount = 0;
    for (int32_t wall : DocumentWalls()) {
      WallFields f;
      Records().getWall(ReadObj(wall).rec, f);
      std::vector<int32_t> faces;
      for (int32_t list : f.faces)
        for (int32_t face : ListValues(list)) faces.push_back(face);
      const auto [lo, hi] = Heights(faces);
      if (lo > section || hi < section) continue;
      ++wallCount;
      BMulti joined;
      bg::union_(walls, BMulti{FacePolygon(LISVAL(f.faces[0]))}, joined);
      walls = joined;
      for (int32_t hole : Voids(wall)) {
        const double bottom = Heights(wallopen::Faces(hole)).first;
        BMulti more;
        bg::union_(holes, BMulti{FacePolygon(wallopen::FaceAt(hole, bottom))}, more);
        holes = more;
      }
    }
    ASSERT_EQ(wallCount, c.walls);
    BMulti want;
    bg::difference(walls, holes, want);

    const d2::Drawing d = ExportPlan(dir / "sample.2d");
    const PlanOfWalls plan = WallRecords(d);
    ASSERT_TRUE(plan.why.empty()) << plan.why;
    EXPECT_EQ(plan.wallRecords, c.walls);
    EXPECT_EQ(plan.openings, c.openings);
    EXPECT_NEAR(bg::area(plan.region), bg::area(want), 1e-6);
    EXPECT_LT(Apart(plan.region, want), 1e-6);
  }
}

// The floor plan's layer walk measures a wall of straight edges by its
// edges' points: the same box as the extent visitor gives, for the walls
// of both samples.
TEST_F(WallPlanExport, AWallsEdgeBoxIsItsExtent) {
  int32_t measured = 0;
  for (const char* sample : {"tag.3d", "haus.3d"}) {
    SCOPED_TRACE(sample);
    ResetDrawingDocument();
    const KeptLineTypeServices kept;
    LineTypeServices* const standIn = InstallProgramLineTypes();
    const DrawingFileResult r = OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / sample);
    SetLineTypeServices(standIn);
    ASSERT_TRUE(r) << r.code << " " << r.value;
    CALLG.view.kind = 8;
    for (int32_t wall : DocumentWalls()) {
      Box3D edges;
      if (!WallEdgeBox(ReadObj(wall).rec, edges)) continue;
      ++measured;
      double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
      int32_t one = LISPUSH(0, wall);
      ObjListExtentInView(1, one, x0, y0, z0, x1, y1, z1);
      DELLIS(one);
      EXPECT_NEAR(edges.xmin, x0, 1e-9);
      EXPECT_NEAR(edges.ymin, y0, 1e-9);
      EXPECT_NEAR(edges.zmin, z0, 1e-9);
      EXPECT_NEAR(edges.xmax, x1, 1e-9);
      EXPECT_NEAR(edges.ymax, y1, 1e-9);
      EXPECT_NEAR(edges.zmax, z1, 1e-9);
    }
  }
  EXPECT_GT(measured, 8);
}

}  // namespace
