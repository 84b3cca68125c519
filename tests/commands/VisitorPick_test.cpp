// The 3D pick: the front-most face under the cursor decides, in elevations,
// perspectives and sections, through openings and within the storey.
#include <array>
#include <vector>

#include "InputTestEnv.h"
#include "commands/KernelSnapServices.h"
#include "commands/VisitorPick.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/face_lists.h"
#include "kernel/face_pick.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/views.h"
#include "model/AoBibQuad.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoVBlock.h"
#include "model/AoVoll.h"
#include "model/AoWand3.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/UnitBoxSymbol.h"
#include "support/QuadFaces.h"

namespace {

using Corner = std::array<double, 3>;

// An area of the subtype on four corners (counter-clockwise seen from the
// side its normal points to).
int32_t Face(int32_t subtype, const std::array<Corner, 4>& c) {
  int32_t pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = PktMemNew(c[i][0], c[i][1], c[i][2]);
  const int32_t area = QuadFace(subtype, pts);
  EXPECT_NE(area, 0);
  return area;
}

struct Box {
  double x0, y0, z0, x1, y1, z1;
};

// The six outward faces of a box; the front one (y = y0) first.
std::vector<int32_t> BoxFaces(const Box& b) {
  const auto [x0, y0, z0, x1, y1, z1] = b;
  return {
      Face(1, {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}),
      Face(1, {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}}),
      Face(1, {{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}),
      Face(1, {{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}}),
      Face(1, {{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}}),
      Face(1, {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}),
  };
}

int32_t List(const std::vector<int32_t>& values) {
  int32_t list = 0;
  for (auto it = values.rbegin(); it != values.rend(); ++it) list = LISPUSH(list, *it);
  return list;
}

class PickTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    InstallKernelPick3D();
    CALLG.tolerance = 1e-6;
    FrontView();
  }
  void TearDown() override {
    SetCurrentStorey(nullptr);
    SetPick3D(nullptr);
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  // The front elevation: view x = world x, view y = world z, and the
  // viewer looks along +y, so the view depth is -y.
  void FrontView(int32_t projection = 0) {
    KernelView& v = CALLG.view;
    const double toView[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const double toWorld[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    std::copy(std::begin(toView), std::end(toView), v.worldToView);
    std::copy(std::begin(toWorld), std::end(toWorld), v.viewToWorld);
    v.kind = 2;
    v.projection = projection;
    // The projection toggle decides the projection of every walk.
    SetPar(5032, projection == 1 ? 3 : 1);
  }
  // A solid on the layer, in the drawing; its faces as made.
  int32_t Solid(const Box& b, int32_t layer = 1, std::vector<int32_t>* faces = nullptr) {
    const std::vector<int32_t> f = BoxFaces(b);
    if (faces) *faces = f;
    int32_t record = 0, obj = 0;
    PUTVOLL(record, layer, 0, 0, List(f), 0, 0);
    NEWOBJ(obj, 2, 1, 1, record);
    ADDOBJ(obj);
    return obj;
  }
  struct Hit {
    int32_t obj, hit;
  };
  static Hit Pick3D(double x, double y) {
    Hit h{0, 0};
    int32_t status = 0;
    PICK3D(1, x, y, h.obj, h.hit, status);
    return h;
  }
};

TEST_F(PickTest, TheNearerOfTwoBodiesWinsWhateverTheirOrder) {
  std::vector<int32_t> backFaces, frontFaces;
  const int32_t back = Solid({2, 5, 0, 6, 7, 3}, 1, &backFaces);
  const int32_t front = Solid({0, 0, 0, 4, 2, 3}, 1, &frontFaces);
  struct Case {
    const char* what;
    double x, y;
    int32_t obj, hit;
  } cases[] = {
      {"where both lie, the front face of the nearer", 3, 1, front, frontFaces[0]},
      {"beside the nearer, the one behind", 5, 1, back, backFaces[0]},
      {"on the nearer's edge", 4, 1, front, frontFaces[0]},
      {"above both", 3, 4, -1, -1},
      {"beside both", 7, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Hit h = Pick3D(c.x, c.y);
    EXPECT_EQ(h.obj, c.obj);
    EXPECT_EQ(h.hit, c.hit);
  }
  // From behind (the back elevation) the other body is in front.
  KernelView& v = CALLG.view;
  for (int i : {0, 6}) v.worldToView[i] = -v.worldToView[i];
  for (int i : {0, 9}) v.viewToWorld[i] = -v.viewToWorld[i];
  EXPECT_EQ(Pick3D(-3, 1).obj, back);
  EXPECT_EQ(Pick3D(-1, 1).obj, front);
}

TEST_F(PickTest, AClickThroughAWindowOpeningPicksWhatLiesBehind) {
  // A wall 10 long, 0.3 thick, 3 high, with an opening from x 4 to 6 and z
  // 1 to 2: two opening faces in the planes of the wall's sides, and the
  // reveals, which face along the wall's plane.
  const double t = 0.3;
  const std::vector<int32_t> wallFaces = BoxFaces({0, 0, 0, 10, t, 3});
  const int32_t openingFaces = List({
      Face(7, {{{4, 0, 1}, {6, 0, 1}, {6, 0, 2}, {4, 0, 2}}}),
      Face(7, {{{4, t, 1}, {4, t, 2}, {6, t, 2}, {6, t, 1}}}),
      Face(6, {{{4, 0, 2}, {6, 0, 2}, {6, t, 2}, {4, t, 2}}}),
      Face(1, {{{4, 0, 1}, {4, t, 1}, {6, t, 1}, {6, 0, 1}}}),
  });
  int32_t voidRecord = 0, opening = 0;
  PUTLEER(voidRecord, 1, 0, openingFaces, 0, 0);
  NEWOBJ(opening, 2, 4, 1, voidRecord);
  int32_t wallRecord = 0, wall = 0;
  PUTWAND3(wallRecord, 1, 0, 0, List(wallFaces), LISPUSH(0, opening), 0);
  NEWOBJ(wall, 2, 3, 1, wallRecord);
  ADDOBJ(wall);
  const int32_t behind = Solid({3, 3, 0, 7, 4, 3});
  EXPECT_EQ(Pick3D(5, 1.5).obj, behind);
  EXPECT_EQ(Pick3D(3, 1.5).obj, wall);
  EXPECT_EQ(Pick3D(5, 0.5).obj, wall);
  // An opening that is switched off by undo lets no pick through.
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(opening, cls, type, activity, record);
  PUTOBJ(opening, cls, type, -1, record);
  EXPECT_EQ(Pick3D(5, 1.5).obj, wall);
}

TEST_F(PickTest, ABodyOutsideTheStoreyOrOnAHiddenLayerIsNotPicked) {
  SetCurrentStorey([](int32_t& storey, double& lower, double& upper) {
    storey = 1;
    lower = 0;
    upper = 3;
  });
  const int32_t above = Solid({0, -4, 4, 4, -2, 6});
  const int32_t reaching = Solid({0, -2, 2, 4, -1, 5});
  const int32_t hidden = Solid({0, -1, 0, 4, 0, 3}, ~1);
  const int32_t back = Solid({0, 0, 0, 4, 2, 3});
  EXPECT_EQ(Pick3D(2, 5).obj, -1);          // above the storey, whatever is in front
  EXPECT_EQ(Pick3D(2, 2.5).obj, reaching);  // its part within the storey
  EXPECT_EQ(Pick3D(2, 1).obj, back);        // the hidden body lets the pick through
  (void)above;
  (void)hidden;
}

TEST_F(PickTest, APerspectivePicksWhatTheEyeSeesAtThePoint) {
  // Eye 10 in front of the picture plane at depth 0: a point at depth z
  // appears scaled by 10 / (10 - z) towards the eye's axis.
  FrontView(1);
  CALLG.view.eye[0] = CALLG.view.eye[1] = 0;
  CALLG.view.eye[2] = 10;
  CALLG.view.plane = 0;
  const int32_t front = Solid({0, 0, 0, 4, 2, 3});  // front face at depth 0
  const int32_t back = Solid({0, 5, 0, 5, 7, 3});   // front face at depth -5: seen 0 to 3.33
  EXPECT_EQ(Pick3D(3.6, 1).obj, front);
  EXPECT_EQ(Pick3D(3.0, 2.5).obj, front);
  // In parallel the back body reaches x 4.5; seen from the eye it does not.
  EXPECT_EQ(Pick3D(4.5, 1).obj, -1);
  FrontView(0);
  EXPECT_EQ(Pick3D(4.5, 1).obj, back);
}

TEST_F(PickTest, ASectionPicksOnlyBetweenItsPlanes) {
  const int32_t front = Solid({0, 0, 0, 4, 2, 3});
  const int32_t back = Solid({0, 5, 0, 4, 7, 3});
  CDATEI.sectionMode = 1;
  CALLG.view.lowerLimit = -10;
  CALLG.view.upperLimit = -3;  // the front body lies in front of the cut
  EXPECT_EQ(Pick3D(2, 1).obj, back);
  CALLG.view.upperLimit = 1;
  EXPECT_EQ(Pick3D(2, 1).obj, front);
  CDATEI.sectionMode = 0;
}

TEST_F(PickTest, BlocksAndGroupsDecideWhoIsPicked) {
  const std::vector<int32_t> boxFaces = BoxFaces({0, 0, 0, 4, 2, 3});
  int32_t record = 0, member = 0;
  PUTVOLL(record, 1, 0, 0, List(boxFaces), 0, 0);
  NEWOBJ(member, 2, 1, 1, record);
  int32_t block = 0;
  PUTVBLK(block, LISPUSH(0, member), 0, 0, 0, 0);
  ADDOBJ(block);
  SetParI(kParWithBlock, 1);
  Hit h = Pick3D(2, 1);
  EXPECT_EQ(h.obj, block);
  EXPECT_EQ(h.hit, 0);
  int32_t status = 0, obj = 0, hit = 0;
  PICK3D(0, 2, 1, obj, hit, status);
  EXPECT_EQ(status, 8);
  SetParI(kParWithBlock, 2);
  h = Pick3D(2, 1);
  EXPECT_EQ(h.obj, member);
  EXPECT_EQ(h.hit, boxFaces[0]);
  PICK3D(0, 2, 1, obj, hit, status);
  EXPECT_EQ(status, 1);
}

// A placed library symbol is picked as a whole where the placement puts
// its members, in front of a body behind it; the definition's own place
// holds nothing.
TEST_F(PickTest, APlacedSymbolIsPickedWhereItsMembersAre) {
  int32_t record = 0, member = 0;
  PUTVOLL(record, 1, 0, 0, List(BoxFaces({0, 0, 0, 1, 1, 1})), 0, 0);
  NEWOBJ(member, 2, 1, 1, record);
  const int32_t symbol = UnitBoxSymbol(member);
  // Twice as wide and three times as high, at x 10 and a depth of -2.
  int32_t corners[8];
  const double at[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int i = 0; i < 8; ++i) corners[i] = PktMemNew(10 + 2 * at[i][0], 2 + at[i][1], 3 * at[i][2]);
  int32_t placed = 0;
  PUTBIBQUAD(placed, 1, 1, 1, symbol, corners, 0);
  ADDOBJ(placed);
  const int32_t behind = Solid({9, 5, 0, 14, 6, 4});
  struct Case {
    const char* what;
    double x, y;
    int32_t obj;
  } cases[] = {
      {"on the placed member", 11.5, 2.5, placed},
      {"above the placed member", 11.5, 3.5, behind},
      {"beside it", 13, 1, behind},
      {"where the definition lies", 0.5, 0.5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Pick3D(c.x, c.y).obj, c.obj);
  }
  EXPECT_EQ(Pick3D(11.5, 2.5).hit, 0) << "the symbol taken as a whole";
}

TEST_F(PickTest, TheSelectionPicksTheFrontBodyInAnElevation) {
  SnapWindow(20);
  InstallKernelSelectionRuns();
  const int32_t front = Solid({0, 0, 0, 4, 2, 3});
  Solid({2, 5, 0, 6, 7, 3});
  int32_t found = 0;
  KernelSelectPick(2, 0, 0, 3, 1.5, found);
  EXPECT_EQ(found, front);
}

}  // namespace
