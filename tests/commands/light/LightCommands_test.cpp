// The light and sun commands of the render menu as a user drives them.
#include "commands/light/LightCommands.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "commands/InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/KernelSnapServices.h"
#include "commands/SnapServices.h"
#include "graphics/DrawingGrid.h"
#include "model/light/LightInput.h"
#include "commands/render/RenderDialogHost.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/light/sun.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

class RecordingHost : public RenderDialogHost {
 public:
  int32_t RunLightParameters(int32_t kind, int32_t mode) override {
    lights.emplace_back(kind, mode);
    return 1;
  }
  int32_t RunSunPosition() override {
    ++suns;
    return 1;
  }
  int32_t RunBackground(int32_t) override { return 1; }
  int32_t RunRenderParameters(int32_t) override { return 1; }
  int32_t RunLightMapParameters() override { return 1; }
  int32_t RunSurfaceColour() override { return 1; }
  int32_t RunTexture() override { return 1; }
  int32_t RunMaterial(int32_t) override { return 1; }
  std::vector<std::pair<int32_t, int32_t>> lights;
  int32_t suns = 0;
};

class LightCommands : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(100);
    InstallKernelSelectionRuns();
    previousHost_ = SetRenderDialogHost(&host);
    RegisterTableCommands(view.Manager(), {1622, 1679, 1693, 1694, 1695, 1696, 1697, 2251, 2252, 2253, 2254});
  }
  void TearDown() override {
    SetRenderDialogHost(previousHost_);
    InputTest::TearDown();
  }
  static std::vector<int32_t> Lights() {
    std::vector<int32_t> found;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
      if (OBJAKTIV(obj) && (GETTYP(obj) == 18 || GETTYP(obj) == 60)) found.push_back(obj);
    return found;
  }
  RecordingHost host;

 private:
  RenderDialogHost* previousHost_ = nullptr;
};

TEST_F(LightCommands, ASpotPointingDownTakesOneClickAndTheNextLightFollows) {
  SetParI(5494, 1);
  Run(2252);
  EXPECT_EQ(ViewPrompt(), "Position Lichtquelle <ESC>");
  Pick(10, 10);
  Pick(20, 10);
  EXPECT_EQ(Lights().size(), 2u);
  EXPECT_EQ(ViewPrompt(), "Position Lichtquelle <ESC>");
}

TEST_F(LightCommands, ALevelLightWaitsForADifferentDirectionPoint) {
  SetPar(5502, 0.0);
  SetParI(5494, 2);
  Run(2252);
  Pick(10, 10);
  EXPECT_EQ(ViewPrompt(), "Richtung Lichtquelle <ESC>");
  Pick(10, 10);
  EXPECT_TRUE(Lights().empty());
  EXPECT_EQ(ViewPrompt(), "Richtung Lichtquelle <ESC>");
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Position Lichtquelle <ESC>");
  Pick(10, 10);
  Pick(30, 10);
  ASSERT_EQ(Lights().size(), 1u);
  EXPECT_EQ(GETTYP(Lights()[0]), 18);
}

TEST_F(LightCommands, AnAreaLightTakesItsSecondPointEvenOnTheFirst) {
  SetParI(5494, 3);
  Run(2252);
  Pick(10, 10);
  Pick(10, 10);
  ASSERT_EQ(Lights().size(), 1u);
  EXPECT_EQ(GETTYP(Lights()[0]), 60);
}

TEST_F(LightCommands, SwitchingOffMarkedLightsAndUndoingIt) {
  SetParI(5494, 3);
  Run(2252);
  Pick(50, 50);
  Pick(60, 50);
  ASSERT_EQ(Lights().size(), 1u);
  const int32_t light = Lights()[0];
  SetParI(5128, 2);
  Run(2254);
  EXPECT_EQ(ViewPrompt(), "Licht Ein/Aus: Markieren = <ESC>, Ein/Aus = <F1>");
  // The light's edge is 2 long around the centre 50, 50 and 1 wide.
  Pick(50, 50.5);
  Key(kCodeF1);
  EXPECT_LT(GETATT(light, 22), 0);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_GT(GETATT(light, 22), 0);
}

TEST_F(LightCommands, TheSunComesFromTheSecondPointAfterF1) {
  Run(2251);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: Nach Punkt");
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: Von Punkt");
  // The same point again changes nothing.
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: Von Punkt");
  Key(kCodeF1);
  EXPECT_NEAR(FindParameter(5129)->GetDouble(), -135.0 * kDeg, 1e-12) << "F1 before the line changes nothing";
  Pick(0, 10);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: OK = <F1>");
  SetPar(5130, 0.0);
  Key(kCodeF1);
  EXPECT_NEAR(FindParameter(5129)->GetDouble(), 90.0 * kDeg, 1e-12);
  double x = 0, y = 0, z = 0;
  GETSONNE(x, y, z);
  EXPECT_NEAR(x, 0.0, 1e-12);
  EXPECT_NEAR(y, 1.0, 1e-12);
  EXPECT_NEAR(z, 0.0, 1e-12);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: Nach Punkt");
  EXPECT_EQ(CALLG.auxGeo[0], 0) << "the line is gone";
}

TEST_F(LightCommands, BackspaceTakesTheSunLineAway) {
  Run(2251);
  Pick(0, 0);
  Pick(5, 5);
  EXPECT_NE(CALLG.auxGeo[0], 0);
  Key(kCodeBackspace);
  EXPECT_EQ(CALLG.auxGeo[0], 0);
  EXPECT_EQ(ViewPrompt(), "Sonne graphisch: Nach Punkt");
}

TEST_F(LightCommands, TheDialogCommandsOpenTheirDialogInTheirModeAndEnd) {
  for (const int32_t id : {1622, 1694, 1693, 1695, 1696, 1697, 1679}) Run(id);
  EXPECT_EQ(host.lights,
            (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(host.suns, 1);
  SetRenderDialogHost(nullptr);
  EXPECT_FALSE(view.Manager().IsAvailable(1622));
  EXPECT_FALSE(view.Manager().IsAvailable(1679));
  SetRenderDialogHost(&host);
}

// While the light input runs, also under a snap command that interrupts it,
// the intersection and midpoint snaps take its construction points and
// lines: the drawing grid's crossings and lines. Before and after, the grid
// takes no part in them.
TEST_F(LightCommands, TheIntersectionAndMidpointSnapsTakeTheGridOnlyWhileALightIsPut) {
  DrawingGrid& grid = CurrentDrawingGrid();
  const DrawingGrid saved = grid;
  // Lines 10 apart over (0, 0)-(100, 100): y = 10 k and x = 10 k.
  const double g0[3] = {0, 0, 0}, g1[3] = {100, 0, 0}, g2[3] = {0, 100, 0}, v1[3] = {0, 10, 0}, v2[3] = {10, 0, 0};
  std::copy(g0, g0 + 3, grid.g0);
  std::copy(g1, g1 + 3, grid.g1);
  std::copy(g2, g2 + 3, grid.g2);
  std::copy(v1, v1 + 3, grid.v1);
  std::copy(v2, v2 + 3, grid.v2);
  grid.count1 = grid.count2 = 11;
  grid.drawn = grid.display = 1;
  const Punkt3D nearCrossing(21, 19, 0), onLine(25, 19.5, 0);
  const auto snaps = [&](Punkt3D& crossing, Punkt3D& middle) {
    return std::make_pair(SnapIntersection(&nearCrossing, &crossing, 1), SnapMidpoint(&onLine, &middle, 1));
  };
  Punkt3D crossing, middle;
  EXPECT_EQ(snaps(crossing, middle), std::make_pair(0, 0)) << "no light input runs";
  SetParI(5494, 1);
  SetPar(5502, 0.0);
  Run(2252);
  EXPECT_EQ(LightInputRunning(), 1);
  ASSERT_EQ(snaps(crossing, middle), std::make_pair(1, 1));
  EXPECT_DOUBLE_EQ(crossing.x, 20);
  EXPECT_DOUBLE_EQ(crossing.y, 20);
  EXPECT_DOUBLE_EQ(middle.x, 50);  // the middle of the grid line y = 20
  EXPECT_DOUBLE_EQ(middle.y, 20);
  Run(1993);  // the intersection snap of the height group interrupts the input
  EXPECT_EQ(LightInputRunning(), 1);
  Run(2253);  // another input ends it
  EXPECT_EQ(LightInputRunning(), 0);
  EXPECT_EQ(snaps(crossing, middle), std::make_pair(0, 0));
  grid = saved;
}

}  // namespace
