#include "commands/DrawingOptionCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/InputTestEnv.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/view_reset.h"
#include "kernel/view_switches.h"
#include "kernel/views.h"
#include "kernel/kernel_state.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "support/KeptBoxes.h"

// The drawing limits, the screen display and the origin commands driven
// through the manager, with their dialogs recorded.

namespace {

struct DialogLog {
  int opened = 0, applied = 0, refreshed = 0, closed = 0, focused = 0;
};

class FakeOrigin : public OriginDialog {
 public:
  explicit FakeOrigin(DialogLog& log) : m_log(log) { ++m_log.opened; }
  ~FakeOrigin() override { ++m_log.closed; }
  void ApplyCopies() override { ++m_log.applied; }
  void RefreshCopies() override { ++m_log.refreshed; }

 private:
  DialogLog& m_log;
};

// The modal dialogs answer with what the test typed: OK sets the values,
// Cancel leaves them.
class FakeHost : public OptionDialogHost {
 public:
  bool RunLimits() override {
    ++limitRuns;
    if (!ok) return false;
    FindParameter(5040)->SetDouble(typedMin);
    FindParameter(5041)->SetDouble(typedMax);
    return true;
  }
  bool RunDisplay() override { return ok; }
  bool RunFloorPlanDisplay() override {
    ++floorPlanRuns;
    return ok;
  }
  int floorPlanRuns = 0;
  std::unique_ptr<OriginDialog> OpenOrigin(GraphikInput&, Cmd_OPT_NULLPUNKT&) override {
    return std::make_unique<FakeOrigin>(log);
  }
  void FocusMainWindow() override { ++log.focused; }

  bool ok = true;
  double typedMin = 0, typedMax = 100;
  int limitRuns = 0;
  DialogLog log;
};

// Counts the kernel's calls on the zoom boxes.
class ZoomServices : public DocumentParamServices {
 public:
  void SETZOOMBOXES(int32_t number, const double windows[10][4]) override {
    ++zoomSets;
    DocumentParamServices::SETZOOMBOXES(number, windows);
  }
  int zoomSets = 0;
};

class CountingView : public GraphikInput {
 public:
  void Redraw() override { ++redraws; }
  void PostCommand(int32_t id) override { posted.push_back(id); }
  int redraws = 0;
  std::vector<int32_t> posted;
};

class OptionCommands : public DocumentKernelTest<ZoomServices> {
 protected:
  void SetUp() override {
    DocumentKernelTest::SetUp();
    previousHost = SetOptionDialogHost(&host);
    ResetOriginDefinedForTest();
    ResetViewSwitches();
    SetView(0);
    const double box[4] = {0, 0, 100, 100};
    std::copy(box, box + 4, CALLG.view.windows[0]);
    CALLG.view.windowNumber = 1;
    RegisterTableCommands(view.Manager(), {1049, 1050, 1059, 1098});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetOptionDialogHost(previousHost);
    ResetOriginDefinedForTest();
    ResetViewSwitches();
    DocumentKernelTest::TearDown();
  }
  static void SetView(int32_t kind) {
    CALLG.view.kind = kind;
    ASSERT_TRUE(StandardViewMatrices(kind, CALLG.view.worldToView, CALLG.view.viewToWorld));
  }
  static void Set(int32_t id, double v) { FindParameter(id)->SetDouble(v); }

  FakeHost host;
  CountingView view;
  OptionDialogHost* previousHost = nullptr;
};

}  // namespace

// The kernel takes limits only when they are more than 1.0 apart, and the
// user is told when it put the typed ones back; unchanged limits reach
// neither the kernel nor the view; the command ends at once.
TEST_F(OptionCommands, LimitsAreFittedOnlyWhenChangedAndWideEnough) {
  struct Case {
    double min, max;
    bool ok;
    bool fitted;  // the kernel set the view's zoom boxes
    int redraws;
    double keptMin, keptMax;  // the limits after the command
    bool told = false;        // a warning why the limits did not take
  };
  const Case cases[] = {
      {0, 100, true, false, 0, 0, 100},   // OK without a change
      {0, 1.0, true, false, 0, 0, 100, true},   // not wider than 1.0: put back, no redraw
      {0, 1.5, true, true, 1, 0, 1.5},   // accepted
      {-20, 500, false, false, 0, 0, 100},  // cancelled
      {100, 50, true, false, 0, 0, 100, true},  // the wrong way round
      {std::numeric_limits<double>::quiet_NaN(), 100, true, false, 0, 0, 100, true},  // NaN counts as a change, refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    Set(5040, 0);
    Set(5041, 100);
    const double box[4] = {0, 0, 100, 100};
    std::copy(box, box + 4, CALLG.view.windows[0]);
    kernel.zoomSets = 0;
    kernel.messages.clear();
    view.redraws = 0;
    host.ok = c.ok;
    host.typedMin = c.min;
    host.typedMax = c.max;
    KeptBoxes boxes;
    view.Manager().Execute(view, 1049, 0);
    EXPECT_EQ(view.Manager().Current().id, 0);
    if (c.told) {
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_EQ(boxes.texts[0],
                "Zeichnungsgrenzen nicht geändert:\nDas Maximum muss mehr als 1 über dem Minimum liegen !");
    } else {
      EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
    }
    EXPECT_EQ(kernel.zoomSets > 0, c.fitted);
    EXPECT_EQ(view.redraws, c.redraws);
    EXPECT_EQ(Par(5040), c.keptMin);
    EXPECT_EQ(Par(5041), c.keptMax);
    if (c.fitted) {
      EXPECT_EQ(Par(5652), 0);
      EXPECT_EQ(Par(5653), 1.5);
    }
  }
  EXPECT_EQ(host.limitRuns, 6);
}

TEST_F(OptionCommands, TheDisplayDialogRedrawsAfterOkOnly) {
  host.ok = false;
  view.Manager().Execute(view, 1050, 0);
  EXPECT_EQ(view.redraws, 0);
  host.ok = true;
  view.Manager().Execute(view, 1050, 0);
  EXPECT_EQ(view.redraws, 1);
  EXPECT_EQ(view.Manager().Current().id, 0);
}

// Without the program's windows the three commands are not offered.
TEST_F(OptionCommands, WithoutTheirDialogsTheCommandsAreNotOffered) {
  SetOptionDialogHost(nullptr);
  for (int32_t id : {1049, 1050, 1059}) {
    view.Manager().Execute(view, id, 0);
    EXPECT_NE(view.Manager().Current().id, id);
  }
}

// A picked point sets the relative X and Y, keeps Z and fills the absolute
// origin; F1 takes the typed values; other keys do nothing.
TEST_F(OptionCommands, TheOriginFollowsPointsAndF1AndIsKeptForTheNextView) {
  Set(5074, 7);
  Set(5075, 8);
  Set(5076, 2.5);
  view.Manager().Execute(view, 1059, 0);
  ASSERT_EQ(view.Manager().Current().id, 1059);
  EXPECT_EQ(host.log.opened, 1);
  // No origin yet: the relative origin is left as it was.
  EXPECT_EQ(Par(5074), 7);
  EXPECT_FALSE(OriginDefined());

  view.Manager().InputPoint(view, 3.0, 4.0, 0);
  EXPECT_TRUE(OriginDefined());
  EXPECT_EQ(Par(5074), 3.0);
  EXPECT_EQ(Par(5075), 4.0);
  EXPECT_EQ(Par(5076), 2.5);
  // In the top view both triples are equal.
  EXPECT_EQ(Par(5660), 3.0);
  EXPECT_EQ(Par(5661), 4.0);
  EXPECT_EQ(Par(5662), 2.5);
  EXPECT_EQ(host.log.applied, 1);
  EXPECT_EQ(host.log.refreshed, 1);

  view.Manager().InputKey(view, 503);  // Backspace: ignored
  EXPECT_EQ(host.log.applied, 1);
  EXPECT_EQ(view.Manager().Current().id, 1059);

  Set(5074, 10);  // typed and applied by F1
  view.Manager().InputKey(view, 504);
  EXPECT_EQ(view.Manager().Current().id, 1059);
  EXPECT_EQ(Par(5660), 10.0);
  EXPECT_EQ(host.log.applied, 2);
  EXPECT_EQ(host.log.focused, 1);

  view.Manager().EndBelowKind(view, 3, 1);
  EXPECT_EQ(host.log.closed, 1);

  // In the front view a new start shows the same world point in the view's
  // coordinates.
  SetView(4);
  view.Manager().Execute(view, 1059, 0);
  double w[3];
  ANSWELT(Par(5074), Par(5075), Par(5076), w[0], w[1], w[2]);
  EXPECT_NEAR(w[0], 10.0, 1e-9);
  EXPECT_NEAR(w[1], 4.0, 1e-9);
  EXPECT_NEAR(w[2], 2.5, 1e-9);
  EXPECT_FALSE(Par(5074) == 10.0 && Par(5075) == 4.0 && Par(5076) == 2.5);

  // A point there keeps the view's depth and maps back to the world.
  const double depth = Par(5076);
  view.Manager().InputPoint(view, 1.0, 2.0, 0);
  EXPECT_EQ(Par(5076), depth);
  double v[3];
  WELTANS(Par(5660), Par(5661), Par(5662), v[0], v[1], v[2]);
  EXPECT_NEAR(v[0], 1.0, 1e-9);
  EXPECT_NEAR(v[1], 2.0, 1e-9);
  EXPECT_NEAR(v[2], depth, 1e-9);
}

// The fixed views are listed in order, with the kernel's on/off bytes.
TEST_F(OptionCommands, TheFixedViewsAreListedAndSwitched) {
  std::vector<View2DEntry> views = ListedViews2D();
  ASSERT_EQ(views.size(), 5u);
  const char* names[] = {"Links", "Rechts", "Hinten", "Vorne", "Grundriss"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(views[static_cast<size_t>(i)].name, names[i]);
    EXPECT_EQ(views[static_cast<size_t>(i)].number, i + 1);
    EXPECT_TRUE(views[static_cast<size_t>(i)].on);
  }
  SetViews2DShown(views, {false, true, false, true, false});
  views = ListedViews2D();
  EXPECT_FALSE(views[0].on);
  EXPECT_TRUE(views[1].on);
  EXPECT_FALSE(views[4].on);

  // Numbers outside the table: stored at index 100, read as nothing.
  int32_t flag = 7;
  SETANSICHTEIN(-3, 1);
  GETANSICHTEIN(100, flag);
  EXPECT_EQ(flag, 1);
  flag = 7;
  GETANSICHTEIN(0, flag);
  GETANSICHTEIN(101, flag);
  EXPECT_EQ(flag, 7);
  GETANSICHTEIN(50, flag);
  EXPECT_EQ(flag, -1);  // a free number
}

// The floor plan's display sheet: after OK the view is redrawn only while
// the floor plan is the current view; the command ends at once.
TEST_F(OptionCommands, TheFloorPlanDisplayRedrawsOnlyAFloorPlanAfterOk) {
  const struct {
    int32_t viewKindPlusOne;
    bool ok;
    std::vector<int32_t> posted;
  } cases[] = {{9, true, {1017}}, {9, false, {}}, {2, true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewKindPlusOne << " " << c.ok);
    FindParameter(5031)->SetInt(c.viewKindPlusOne);
    host.ok = c.ok;
    view.posted.clear();
    view.Manager().Execute(view, 1098, 0);
    EXPECT_EQ(view.Manager().Current().id, 0);
    EXPECT_EQ(view.posted, c.posted);
  }
  EXPECT_EQ(host.floorPlanRuns, 3);
  SetOptionDialogHost(nullptr);
  EXPECT_FALSE(view.Manager().IsAvailable(1098)) << "without the GUI's sheet";
  SetOptionDialogHost(&host);
}

// The display dialog's 2D views are the drawing's: switching a view off in
// it hides what is drawn in that view, and a section's view is listed by
// its own number.
TEST_F(OptionCommands, TheListedViewsSwitchWhatTheDrawingShows) {
  CALLG.view.kind = 0;
  std::vector<View2DEntry> views = ListedViews2D();
  ASSERT_GE(views.size(), 5u);
  EXPECT_EQ(views[0].name, "Links");
  EXPECT_TRUE(views[0].on);
  EXPECT_EQ(ANSVERGL(1), 1);
  std::vector<bool> shown(views.size(), true);
  shown[0] = false;
  SetViews2DShown(views, shown);
  EXPECT_EQ(ANSVERGL(1), 0) << "an element of the left view is not drawn any more";
  EXPECT_FALSE(ListedViews2D()[0].on);
}
