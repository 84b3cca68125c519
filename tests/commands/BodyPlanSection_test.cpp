// Solids, roofs and voids in the storey section view: their cut at the
// storey's section height, their parts below and above it, the voids taken
// out of their hosts, and snapping onto what is drawn.
#include <cmath>
#include <memory>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/RoofInputCommands.h"
#include "commands/SolidInputCommands.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisFilterKinds.h"
#include "commands/VisitorSnapPoint.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorGraf.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "graphics/BodyPlanDraw.h"
#include "model/AGeschoss.h"
#include "model/AoLeer.h"
#include "model/AoVoll.h"
#include "model/ObjRef.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kSolid = 1201;
constexpr int32_t kVoid = 1202;
constexpr int32_t kRoof = 1204;
constexpr int32_t kDashed = 2;

struct Drawn {
  Punkt3D a, b;
  int32_t lineType;
};

// Keeps what reaches the output stage, with the line type it is drawn in.
class PlanRecorder : public VisitorGraf {
 public:
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t, int32_t) override { lines.push_back({a, b, lineType}); }
  std::vector<Drawn> lines;
};

double Distance(double x, double y, const Drawn& d) {
  const double dx = d.b.x - d.a.x, dy = d.b.y - d.a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - d.a.x) * dx + (y - d.a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (d.a.x + t * dx), y - (d.a.y + t * dy));
}

// The storey section view, its depth range holding every body of the tests.
void SectionView(VisitorGraf& v) {
  v.View().viewId = 3;
  v.View().depthLow = -100.0;
  v.View().depthHigh = 100.0;
}

class BodyPlanTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommandsAndEnd({1201, 1202, 1204, 1205, 1539});
    SetParI(5072, 1);
    SetPar(5488, 2.5);
    SetPar(5489, 5.0);
    SetPar(5441, 0.2);
    // Picks reach 2 units around the cursor; the screen's drawing is installed.
    SnapWindow(20);
    storey.sectionHeight = 1.0;
    // The storey's 3D band and its height band (floor to the top of its
    // walls) hold every body of the tests.
    storey.from3D = -100.0;
    storey.to3D = 100.0;
    storey.floorLevel = -100.0;
    storey.wallHeight = 200.0;
    storeys.Add(&storey, true);
    storeys.SetCurrent(1);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
    SetSectionRangeFrom(1);
  }
  void TearDown() override {
    SetSectionRangeFrom(0);
    g_CurStoreyTable = previousStoreys;
    InputTest::TearDown();
  }
  // A prism over the rectangle from height base to top.
  void Solid(double x0, double y0, double x1, double y1, double base, double top) {
    SetPar(5012, base);
    SetPar(5013, top);
    SetParI(kParSolidInputMode, 1);
    Run(kSolid);
    Rectangle(x0, y0, x1, y1);
  }
  std::vector<Drawn> DrawSection() {
    PlanRecorder recorder;
    SectionView(recorder);
    recorder.drawPass = 3;
    recorder.VisitList(GETOBJLIS(), 0);
    return recorder.lines;
  }
  // Nonzero when a line of the plan passes through (x, y): 1 solid (also
  // where a dashed line of a part above runs along it), 2 dashed only.
  static int Ink(const std::vector<Drawn>& plan, double x, double y) {
    int ink = 0;
    for (const Drawn& d : plan)
      if (Distance(x, y, d) < 1e-6) ink = d.lineType == kDashed && ink != 1 ? 2 : 1;
    return ink;
  }
  struct Case {
    double x, y;
    int ink;
  };
  static void Expect(const std::vector<Drawn>& plan, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Ink(plan, c.x, c.y), c.ink) << c.x << ", " << c.y;
  }

  AGeschoss storey;
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
};

TEST_F(BodyPlanTest, ASolidShowsItsCutOrItsEdgesBelowOrDashedAbove) {
  Solid(2, 2, 6, 5, 0.0, 3.0);    // cut by the section at 1.0
  Solid(8, 2, 10, 4, 0.0, 0.5);   // below it
  Solid(12, 2, 14, 4, 2.0, 3.0);  // above it
  const std::vector<Drawn> plan = DrawSection();
  Expect(plan, {{4, 2, 1}, {6, 3.5, 1}, {4, 5, 1}, {2, 3.5, 1}});  // the cut's outline
  Expect(plan, {{4, 3.5, 0}});                                     // nothing inside
  Expect(plan, {{9, 2, 1}, {10, 3, 1}});                           // the low one's edges
  Expect(plan, {{13, 2, 2}, {14, 3, 2}});                          // the high one's, dashed
  // The cut lies at the section height.
  for (const Drawn& d : plan) {
    if (d.a.x < 7) {
      EXPECT_DOUBLE_EQ(d.a.z, 1.0);
    }
  }
}

TEST_F(BodyPlanTest, ARoofOverTheRoomIsDashedAndCutWhereTheSectionMeetsIt) {
  SetParI(kParRoofInputMode, 1);
  Run(kRoof);
  Rectangle(0, 0, 8, 8);
  Pick(4, 4);  // the apex: a pyramid from the eaves at 2.5 up to 5
  Key(kCodeF1);
  ASSERT_EQ(ListValues(GETOBJLIS()).size(), 1u);
  // The section below the eaves: the whole roof lies above it.
  std::vector<Drawn> plan = DrawSection();
  Expect(plan, {{4, 0, 2}, {8, 4, 2}, {2, 2, 2}, {6, 2, 2}, {4, 2, 0}});
  // The section through the roof at 3: its cut is the square inset by 0.8,
  // the eaves lie below it, the hips above it are dashed.
  storeys.GetGeschoss(1)->sectionHeight = 3.0;
  plan = DrawSection();
  Expect(plan, {{4, 0.8, 1}, {7.2, 4, 1}, {4, 0, 1}, {0.4, 0.4, 1}, {2, 2, 2}, {4, 2, 0}});
}

TEST_F(BodyPlanTest, VoidsAreTakenOutOfTheCutOfASolidAndOfAWall) {
  Solid(0, 0, 4, 4, 0.0, 3.0);
  const sectiontest::BoxFaces box = sectiontest::BuildBox(10, 0, 0, 6, 0.3, 2.5, 1);
  const int32_t wall = Records().putWall(sectiontest::WallOnBox(box, 1, {0, 1, 5, 3, 2, 4}));
  ADDOBJ(wall);
  SetPar(5012, 0.5);
  SetPar(5013, 2.0);
  Run(kVoid);
  Pick(2, 0.5);
  Rectangle(1, 1, 3, 3);
  Key(kCodeBackspace);
  Pick(13, 0.1);
  Rectangle(12, -0.1, 13, 0.4);
  ASSERT_EQ(ListValues(GETATT(wall, 6)).size(), 1u);
  const std::vector<Drawn> plan = DrawSection();
  Expect(plan, {{2, 0, 1}, {2, 1, 1}, {1, 2, 1}});  // the solid's outline and its hole
  Expect(plan, {{2, 2, 0}});                        // nothing in the hole
  Expect(plan, {{11, 0, 1}, {14, 0.3, 1}});         // the wall's sides
  Expect(plan, {{12.5, 0, 0}, {12.5, 0.3, 0}});     // open where the void passes
  Expect(plan, {{12, 0.15, 1}, {13, 0.15, 1}});     // its jambs
  // The void's own edges where its faces leave the wall's planes (outside
  // the wall here), as every void's faces of that type show in plan.
  Expect(plan, {{12, -0.05, 1}, {13, 0.35, 1}});
  // The wall's void drawn on its own: only its part, the jambs.
  PlanRecorder alone;
  SectionView(alone);
  alone.VisitObject(ListValues(GETATT(wall, 6))[0], 0);
  Expect(alone.lines, {{12, 0.15, 1}, {13, 0.15, 1}, {11, 0, 0}, {12.5, 0, 0}});
}

// A single face standing upright, cut by the section: an open line where it
// meets the section height, none where it lies wholly above.
TEST_F(BodyPlanTest, ASingleFaceShowsTheLineWhereTheSectionMeetsIt) {
  for (double z : {0.0, 2.0}) {
    const sectiontest::BoxFaces box = sectiontest::BuildBox(20, z, z, 4, 1, 3, 1);
    BodyFields f;
    f.layer = 1;
    f.faces = LISPUSH(0, box.faces[2]);
    for (int32_t fig : {box.side[0], box.top[0], box.side[1], box.bottom[0]}) f.figures = LISPUSH(f.figures, fig);
    int32_t obj = 0;
    NEWOBJ(obj, 2, 7, 1, Records().putBody(ElementKind::EFl, f));
    ADDOBJ(obj);
  }
  const std::vector<Drawn> plan = DrawSection();
  Expect(plan, {{22, 0, 1}, {20, 0.5, 0}});  // the low face's cut, on its base line only
  Expect(plan, {{22, 2, 2}});                // the high one's edges, dashed
}

// An older wall body (Ao::Wand3) cut by the section shows its outline.
TEST_F(BodyPlanTest, AnOlderWallBodyShowsItsCut) {
  const sectiontest::BoxFaces box = sectiontest::BuildBox(0, 0, 0, 5, 0.5, 2.5, 1);
  BodyFields f;
  f.layer = 1;
  for (int32_t face : box.faces) f.faces = LISPUSH(f.faces, face);
  for (const int32_t* edges : {box.bottom, box.top, box.side})
    for (int i = 0; i < 4; ++i) f.figures = LISPUSH(f.figures, edges[i]);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 3, 1, Records().putBody(ElementKind::Wand3, f));
  ADDOBJ(obj);
  const std::vector<Drawn> plan = DrawSection();
  Expect(plan, {{2.5, 0, 1}, {2.5, 0.5, 1}, {0, 0.25, 1}, {5, 0.25, 1}, {2.5, 0.25, 0}});
}

// On the screen: the solid's cut in the layer's colour and the edges of a
// solid above the section, nothing inside either.
TEST_F(BodyPlanTest, OnTheScreenTheCutAndTheEdgesAboveShow) {
  Solid(2, 2, 10, 8, 0.0, 3.0);
  Solid(12, 2, 18, 8, 2.0, 3.0);
  constexpr uint32_t kWhite = 0xFFFFFF;
  RasterCanvas canvas(101, 101);
  canvas.Clear(kWhite);
  DcOutput out;
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, 101, 101);
  out.SetWindow(Box(0, 0, 20, 20));
  VisitorDraw visitor;
  visitor.SetOutput(&out);
  visitor.SetDrawMode(1);
  SectionView(visitor);
  visitor.drawPass = 3;
  visitor.VisitList(GETOBJLIS(), 0);
  // Five pixels to the unit; rows count from the top.
  const auto ink = [&](double x, double y) { return canvas.Pixel(int(x * 5), 100 - int(y * 5)) != kWhite; };
  EXPECT_TRUE(ink(6, 2));
  EXPECT_TRUE(ink(10, 5));
  EXPECT_FALSE(ink(6, 5));
  int above = 0;
  for (int x = 61; x < 89; ++x) above += canvas.Pixel(x, 100 - 10) != kWhite;
  EXPECT_GT(above, 5);
  EXPECT_FALSE(ink(15, 5));
}

// Snaps a point walk at (x, y): over every object, or through the plan boxes.
template <class Walk = VisitorSnapPoint>
Punkt3D SnapEnd(double x, double y, bool boxes, std::vector<int32_t>& path, bool section = true) {
  Walk v;
  VisFilter1::Normal filter(&v);
  if (section) SectionView(v);
  v.SnapAtTol(x, y, Box(-20, -20, 40, 40), 1.0);
  v.ResetPath();
  if (boxes)
    v.VisitDrawing(GETOBJLIS());
  else
    v.VisitList(GETOBJLIS(), 0);
  path.clear();
  for (int i = 0; i < VSnapInfo::kPathSize && v.snapInfo.GetPathElem(i) > 0; ++i)
    path.push_back(v.snapInfo.GetPathElem(i));
  return v.foundFlag == 1 ? v.snapInfo.snapped : Punkt3D(-1e9, -1e9, -1e9);
}

// In the storey section view a body offers its cut: a corner of the cut is
// snapped, while a body wholly above the section (drawn there with its
// edges) offers nothing.
TEST_F(BodyPlanTest, TheEndsOfABodysCutAreSnappedInTheSectionView) {
  Solid(2, 2, 6, 5, 0.0, 3.0);
  Solid(12, 2, 14, 4, 2.0, 3.0);
  const std::vector<int32_t> objects = ListValues(GETOBJLIS());
  ASSERT_EQ(objects.size(), 2u);
  const Punkt3D none(-1e9, -1e9, -1e9);
  struct Target {
    double x, y;
    Punkt3D end;
    int32_t body;
  } targets[] = {
      {6.2, 2.1, Punkt3D(6, 2, 1.0), objects[0]},  // a corner of the cut
      {13.9, 4.2, none, 0},                        // a corner of the body above
  };
  for (const Target& t : targets) {
    for (bool boxes : {false, true}) {
      std::vector<int32_t> path;
      const Punkt3D p = SnapEnd(t.x, t.y, boxes, path);
      EXPECT_NEAR(p.x, t.end.x, 1e-9) << t.x << (boxes ? " boxes" : "");
      EXPECT_NEAR(p.y, t.end.y, 1e-9) << t.x << (boxes ? " boxes" : "");
      if (t.body == 0) {
        EXPECT_TRUE(path.empty());
        continue;
      }
      ASSERT_FALSE(path.empty());
      EXPECT_EQ(path[0], t.body);
    }
  }
}

// The object snap finds the label point of a body's identification number
// (in the top view, where the body shows its edges), also where it lies
// beside the body and the walk goes through the plan boxes.
TEST_F(BodyPlanTest, TheLabelPointOfABodyIsSnapped) {
  Solid(2, 2, 6, 5, 0.0, 3.0);
  const int32_t solid = ListValues(GETOBJLIS()).at(0);
  for (double x : {4.0, 9.0}) {
    int32_t label = 0;
    NEWPKT(x, 3.5, 0.0, label);
    PUTATT(solid, 13, label);
    ASSERT_EQ(GETATT(solid, 13), label);
    for (bool boxes : {false, true}) {
      std::vector<int32_t> path;
      const Punkt3D p = SnapEnd<VisitorSnap>(x + 0.2, 3.6, boxes, path, false);
      EXPECT_NEAR(p.x, x, 1e-9) << boxes;
      EXPECT_NEAR(p.y, 3.5, 1e-9) << boxes;
      ASSERT_FALSE(path.empty());
      EXPECT_EQ(path[0], solid);
    }
  }
}

// The snap run of the commands in the storey section view: each body offers
// its own snap form. A solid offers its cut (its corners to the point snap,
// its sides to the object snap), a void above the section is cut at its
// middle height for it, and a body wholly above the section offers nothing.
TEST_F(BodyPlanTest, TheSnapRunTakesEachBodysOwnSnapForm) {
  Solid(2, 2, 6, 5, 0.0, 3.0);
  Solid(12, 2, 14, 4, 2.0, 3.0);
  SetPar(5012, 2.0);
  SetPar(5013, 2.8);
  Run(kVoid);
  Pick(2, 3);
  Rectangle(3, 3, 5, 4);
  std::vector<int32_t> solids, voids;
  for (int32_t obj : ListValues(GETOBJLIS())) (GETTYP(obj) == 4 ? voids : solids).push_back(obj);
  ASSERT_EQ(solids.size(), 2u);
  ASSERT_EQ(voids.size(), 1u);
  struct Target {
    const char* what;
    bool points;
    double x, y;
    int32_t obj;  // 0: nothing is hit
    Punkt3D end;
  } targets[] = {
      {"corner of the solid's cut", true, 6.1, 2.1, solids[0], Punkt3D(6, 2, 1.0)},
      {"side of the solid's cut", false, 4.0, 1.9, solids[0], Punkt3D(4, 2, 1.0)},
      {"corner of the void above the section", true, 5.1, 4.1, voids[0], Punkt3D(5, 4, 2.4)},
      {"side of the void above the section", false, 4.0, 4.05, voids[0], Punkt3D(4, 4, 2.4)},
      {"corner of the body above the section", true, 13.9, 4.1, 0, {}},
      {"side of the body above the section", false, 13.0, 4.1, 0, {}},
  };
  for (const Target& t : targets) {
    std::unique_ptr<VisitorSnap> v = t.points ? std::make_unique<VisitorSnapPoint>() : std::make_unique<VisitorSnap>();
    std::unique_ptr<VisFilter> filter;
    if (t.points)
      filter = std::make_unique<VisFilter1::Punkt>(v.get());
    else
      filter = std::make_unique<VisFilter1::Normal>(v.get());
    SectionView(*v);
    RunVisitorFiltered(*v, filter.get(), Punkt3D(t.x, t.y, 0), Box(-20, -20, 40, 40));
    if (t.obj == 0) {
      EXPECT_NE(v->foundFlag, 1) << t.what;
      continue;
    }
    ASSERT_EQ(v->foundFlag, 1) << t.what;
    EXPECT_EQ(v->snapInfo.GetPathElem(0), t.obj) << t.what;
    EXPECT_NEAR(v->snapInfo.snapped.x, t.end.x, 1e-9) << t.what;
    EXPECT_NEAR(v->snapInfo.snapped.y, t.end.y, 1e-9) << t.what;
    EXPECT_NEAR(v->snapInfo.snapped.z, t.end.z, 1e-9) << t.what;
  }
  // The cut height is the storey's again afterwards.
  PlanRecorder recorder;
  EXPECT_DOUBLE_EQ(PlanCutHeight(recorder), 1.0);
}

}  // namespace
