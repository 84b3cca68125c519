// The floor plan of a storey: the walls its section height cuts are drawn,
// those of the other storey are not.
#include <cmath>
#include <memory>
#include <vector>

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "commands/Cmd_GeschossAuswahl.h"
#include "commands/InputTestEnv.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "commands/WallOpeningEnv.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "graphics/WallPlanDraw.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "kernel/view_reset.h"
#include "kernel/view_store.h"
#include "io/NamedViews.h"
#include "support/Installed.h"
#include "support/StoreyBand.h"
#include "tests/graphics/HatchCanvas.h"

namespace {

using namespace wallopen;

class StoreyFloorPlan : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    RegisterWallKindsWithPlainLineTurn();
    SetPar(5062, 0.3);
    SetParI(5063, 1);
    SETFENSTER(-5.0, -5.0, 15.0, 15.0);
    // Ground floor walls from 0 to 2.6 along y = 0, upper floor walls from
    // 2.8 to 5.4 along y = 5.
    SetPar(5012, 0.0);
    SetPar(5013, 2.6);
    lower = Walls({{0, 0}, {10, 0}})[0];
    SetPar(5013, 5.4);
    upper = Walls({{0, 5}, {10, 5}}, 2.8)[0];
    AddTwoStoreys(storeys, true);
    previousStoreys = g_CurStoreyTable;
    g_CurStoreyTable = &storeys;
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    folders.Start();
    InitSettingsFiles();
    int32_t result = 0;
    ANSICHTRESET(0, result);
    EMNAMENINIT();
  }
  void TearDown() override {
    ENDEANSDAT();
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
    SetSectionRangeFrom(0);
    g_CurStoreyTable = previousStoreys;
    InputTest::TearDown();
  }
  // The whole drawing through the screen's visitor in the kernel's current
  // view, as a redraw does.
  static void Draw(HatchCanvas& canvas) {
    canvas.out.SetWindow(Box(-5, -5, 15, 15));
    VisitorDraw draw;
    draw.SetOutput(&canvas.out);
    draw.SetDrawMode(1);
    draw.LoadViewMatrices();
    for (int32_t pass : {1, 2, 3}) {
      draw.drawPass = pass;
      draw.VisitList(GETOBJLIS(), 0);
    }
  }
  // The 3D object a pick at (x, y) finds in the kernel's current view; 0 none.
  static int32_t Picked(double x, double y) {
    VisitorSnap v;
    VisFilter1::Normal filter(&v);
    v.LoadViewMatrices();
    v.SnapAtTol(x, y, Box(-5, -5, 15, 15), 0.5);
    v.ResetPath();
    v.VisitList(GETOBJLIS(), 0);
    return v.foundFlag == 1 ? v.snapInfo.GetPicked3DObject(0) : 0;
  }
  // The whole drawing through the screen's visitor, as a redraw does.
  static bool Ink(HatchCanvas& canvas, double x, double y) {
    const int px = static_cast<int>(std::lround((x + 5) * 10)), py = static_cast<int>(std::lround((y + 5) * 10));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (canvas.Inked(px + dx, py + dy)) return true;
    return false;
  }
  TempFolders folders;
  int32_t lower = 0, upper = 0;
  AGeschossTabelle storeys;
  AGeschossTabelle* previousStoreys = nullptr;
};

// Chosen with the automatic floor plan on, each storey shows its own walls
// cut at its section height, and nothing of the other storey's.
TEST_F(StoreyFloorPlan, ChoosingAStoreyShowsItsWallsOnTheScreen) {
  IniWriteEinstellungenInt("GeschossAutoGrundriss", 1);
  ScreenKernelServices screen;
  const Installed services(SetKernelServices, &screen);
  struct Case {
    int32_t storey;
    double shown, hidden;  // y of the walls' guide lines
  };
  for (const Case& c : {Case{2, 5.0, 0.0}, Case{1, 0.0, 5.0}}) {
    SCOPED_TRACE(c.storey);
    ASSERT_TRUE(MakeStoreyCurrent(c.storey));
    ASSERT_EQ(GETANSKD(), 5);
    HatchCanvas canvas{201, 201};
    canvas.out.SetWindow(Box(-5, -5, 15, 15));
    VisitorDraw draw;
    draw.SetOutput(&canvas.out);
    draw.SetDrawMode(1);
    draw.LoadViewMatrices();
    EXPECT_EQ(draw.View().viewId, 3);
    for (int32_t pass : {1, 2, 3}) {
      draw.drawPass = pass;
      draw.VisitList(GETOBJLIS(), 0);
    }
    for (const double x : {1.0, 5.0, 9.0}) {
      for (const double side : {0.0, -0.3}) {
        EXPECT_TRUE(Ink(canvas, x, c.shown + side)) << x << ", " << c.shown + side;
        EXPECT_FALSE(Ink(canvas, x, c.hidden + side)) << x << ", " << c.hidden + side;
      }
    }
  }
}

// In the top view, with a storey current the display and the pick keep to
// its height band: the upper floor's wall standing over the ground floor's
// one is neither drawn nor picked while the ground floor is current. With
// "Alles" current every storey is drawn.
TEST_F(StoreyFloorPlan, TheTopViewShowsAndPicksOnlyTheCurrentStorey) {
  IniWriteEinstellungenInt("GeschossAutoGrundriss", 0);
  ScreenKernelServices screen;
  const Installed services(SetKernelServices, &screen);
  SetPar(5013, 5.4);
  const int32_t over = Walls({{0, 0}, {10, 0}}, 2.8)[0];
  ASSERT_GT(over, 0);
  ASSERT_EQ(GETANSKD(), 0);
  struct Case {
    int32_t storey;
    bool lowerShown, upperShown;
    int32_t picked;  // at the stacked walls' guide line; -1 either
  };
  for (const Case& c : {Case{1, true, false, lower}, Case{2, false, true, over}, Case{0, true, true, -1}}) {
    SCOPED_TRACE(c.storey);
    // Only the chosen storey is shown.
    for (int32_t k = 0; k < storeys.GetCount(); ++k) storeys.ClearFlags(k);
    ASSERT_TRUE(MakeStoreyCurrent(c.storey));
    ASSERT_EQ(GETANSKD(), 0);
    HatchCanvas canvas{201, 201};
    Draw(canvas);
    for (const double x : {1.0, 5.0, 9.0}) {
      EXPECT_EQ(Ink(canvas, x, 0.0), c.lowerShown || c.upperShown) << x;
      EXPECT_EQ(Ink(canvas, x, 5.0), c.upperShown) << x;
    }
    const int32_t picked = Picked(5.0, 0.0);
    if (c.picked >= 0)
      EXPECT_EQ(picked, c.picked);
    else
      EXPECT_TRUE(picked == lower || picked == over) << picked;
  }
}

}  // namespace
