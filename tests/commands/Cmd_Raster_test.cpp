#include "commands/Cmd_Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/InputTestEnv.h"
#include "graphics/DrawingGrid.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "params/ParamFakes.h"
#include "params/KernelMessageServices.h"
#include "params/ParamRegistry.h"
#include "support/KeptBoxes.h"

namespace {

struct DialogLog {
  int opened = 0, applied = 0, closed = 0;
  std::vector<bool> switches;
};

class FakeDialog : public GridDialog {
 public:
  explicit FakeDialog(DialogLog& log) : m_log(log) { ++m_log.opened; }
  ~FakeDialog() override { ++m_log.closed; }
  void ApplyCopies() override { ++m_log.applied; }
  void ShowSwitch(bool on) override { m_log.switches.push_back(on); }

 private:
  DialogLog& m_log;
};

class FakeHost : public GridDialogHost {
 public:
  std::unique_ptr<GridDialog> Open(GraphikInput&, Cmd_Raster&) override { return std::make_unique<FakeDialog>(log); }
  DialogLog log;
};

// A view that keeps where the cross-hair was sent.
class RecordingView : public GraphikInput {
 public:
  int32_t MoveCursorTo(double x, double y, int32_t keep) override {
    moved = {x, y, static_cast<double>(keep)};
    return 1;
  }
  std::vector<double> moved;
};

class GridCommand : public DocumentKernelTest<DocumentParamServices> {
 protected:
  void SetUp() override {
    DocumentKernelTest::SetUp();
    previousHost = SetGridDialogHost(&host);
    CALLG.tolerance = kKernelTolerance;
    CALLG.view.kind = 0;
    const double box[4] = {0, 0, 10, 10};
    std::copy(box, box + 4, CALLG.view.windows[0]);
    RegisterTableCommands(view.Manager(), {1045});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetGridDialogHost(previousHost);
    DocumentKernelTest::TearDown();
  }

  FakeHost host;
  RecordingView view;
  GridDialogHost* previousHost = nullptr;
};

}  // namespace

// Each picked point becomes the grid's origin with the dialog's values; the
// command stays with its dialog until a command of its kind ends it.
TEST_F(GridCommand, PickedPointsDefineTheGridAndTheDialogFollows) {
  view.Manager().Execute(view, 1045, 0);
  ASSERT_EQ(view.Manager().Current().id, 1045);
  EXPECT_EQ(host.log.opened, 1);
  EXPECT_EQ(Par(5042), 1);

  view.Manager().InputPoint(view, 3.3, 4.6, 0);
  const DrawingGrid& g = CurrentDrawingGrid();
  EXPECT_NEAR(g.origin[0], 3.3, 1e-12);
  EXPECT_NEAR(g.origin[1], 4.6, 1e-12);
  EXPECT_EQ(Par(5042), 2);
  EXPECT_EQ(host.log.applied, 1);
  EXPECT_EQ(host.log.switches, std::vector<bool>{true});

  // A second point moves the grid without closing the dialog.
  view.Manager().InputPoint(view, 6.0, 1.5, 0);
  EXPECT_NEAR(g.origin[0], 6.0, 1e-12);
  EXPECT_EQ(view.Manager().Current().id, 1045);
  EXPECT_EQ(host.log.opened, 1);

  // "Ändern" keeps the origin and takes the typed values.
  FindParameter(5046)->SetDouble(4.0);
  auto* command = dynamic_cast<Cmd_Raster*>(view.Manager().Current().command);
  ASSERT_NE(command, nullptr);
  command->Change(view);
  EXPECT_NEAR(g.origin[0], 6.0, 1e-12);
  EXPECT_NEAR(g.origin[1], 1.5, 1e-12);
  EXPECT_NEAR(std::hypot(g.v2[0], g.v2[1]), 4.0, 1e-9);

  // "Raster aus" and "Raster EIN".
  command->Switch(view, false);
  EXPECT_EQ(Par(5042), 1);
  EXPECT_EQ(g.drawn, 0);
  command->Switch(view, true);
  EXPECT_EQ(Par(5042), 2);

  view.Manager().EndBelowKind(view, 3, 1);
  EXPECT_EQ(view.Manager().Current().id, 0);
  EXPECT_EQ(host.log.closed, 1);
}

// The nearest-point snap (F3) lands on the grid's crossing only while
// "Raster automatisch anspringen" is ticked; with nothing drawn it finds
// nothing otherwise.
TEST_F(GridCommand, TheGridIsSnappedToOnlyWhileAutomaticSnappingIsTicked) {
  view.Manager().Execute(view, 1045, 0);
  view.Manager().InputPoint(view, 3.3, 4.6, 0);
  view.Manager().EndBelowKind(view, 3, 1);
  ASSERT_EQ(CurrentDrawingGrid().drawn, 1);
  RegisterTableCommands(view.Manager(), {1013});
  SETFENSTER(0, 0, 10, 10);
  const auto press = [&] {
    view.moved.clear();
    view.Track().rawX = 3.45;
    view.Track().rawY = 4.5;
    view.Manager().Execute(view, 1013, 0);
    view.Manager().ProcessQueue(view);
    return view.moved;
  };
  EXPECT_EQ(Par(5049), 2) << "ticked by default";
  const std::vector<double> moved = press();
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_NEAR(moved[0], 3.3, 1e-9);
  EXPECT_NEAR(moved[1], 4.6, 1e-9);
  FindParameter(5049)->SetInt(1);
  EXPECT_TRUE(press().empty());
}

// Axes at the same angle or half a turn apart would give a grid without
// crossings, a spacing within the tolerance (the dialog refuses 0 itself) one
// without room between its lines: the grid
// stays as it was and the user is told why, in the message box the view
// shows for the kernel's message.
TEST_F(GridCommand, ParallelAxesOrNoSpacingKeepTheGridAndAreTold) {
  const std::string parallel = "Fehler 14:\nWinkel dürfen nicht gleich sein !";
  const std::string spacing = "Raster nicht geändert:\nDer Rasterabstand muss größer als 0 sein !";
  const struct {
    int32_t id;
    double value;
    int32_t message;
    const std::string& text;
  } cases[] = {
      {5045, 0.0, 14, parallel}, {5045, std::numbers::pi, 14, parallel},
      {5046, 1e-7, 281, spacing}, {5047, 1e-7, 281, spacing},
  };
  view.Manager().Execute(view, 1045, 0);
  view.Manager().InputPoint(view, 3.3, 4.6, 0);
  const DrawingGrid before = CurrentDrawingGrid();
  for (const auto& c : cases) {
    FindParameter(5045)->SetDouble(std::numbers::pi / 2);
    FindParameter(5046)->SetDouble(1.0);
    FindParameter(5047)->SetDouble(1.0);
    ASSERT_EQ(FindParameter(c.id)->SetDouble(c.value), 1) << c.id;
    kernel.messages.clear();
    view.Manager().InputPoint(view, 6.0, 1.5, 0);
    EXPECT_EQ(kernel.messages, std::vector<int32_t>{c.message}) << c.id;
    EXPECT_EQ(std::memcmp(&before, &CurrentDrawingGrid(), sizeof before), 0) << c.id;
    KeptBoxes boxes;
    CADMSGBOX(c.message, 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.text}) << c.id;
  }
}

TEST_F(GridCommand, WithoutItsDialogTheCommandIsNotOffered) {
  SetGridDialogHost(nullptr);
  view.Manager().Execute(view, 1045, 0);
  EXPECT_NE(view.Manager().Current().id, 1045);
  EXPECT_EQ(host.log.opened, 0);
}
