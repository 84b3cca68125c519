#include "commands/CommandManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/GraphikInput.h"
#include "tests/commands/HeadlessView.h"
#include "commands/RegisterCommands.h"
#include "support/Installed.h"

namespace {

// Every call into a command and every feedback step, in order.
using Log = std::vector<std::string>;

class RecordingView : public HeadlessView {
 public:
  explicit RecordingView(Log& log) : log_(log) {}
  void ShowStatus(const char16_t* text) override {
    if (!text) ++statusRefreshes;
  }
  void DrawFeedback(int32_t draw) override { log_.push_back(draw ? "draw" : "erase"); }
  bool HasKeyboardFocus() override { return focused; }
  void TakeKeyboardFocus() override {
    focused = true;
    log_.push_back("focus");
  }
  bool focused = true;
  int statusRefreshes = 0;

 private:
  Log& log_;
};

// Answers of one command by operation, default 1 (stay); a hook may act on
// the manager from inside a call.
class RecordingCommand : public Command {
 public:
  RecordingCommand(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

  std::map<std::string, int32_t> answers;
  std::function<void(GraphikInput&, const std::string&)> during;
  std::u16string prompt;
  int32_t bandKind = 0;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override {
    Command::Start(view, previous, restart);
    if (!prompt.empty()) view.SetPrompt(prompt);
    if (bandKind) {
      CursorTrackMode mode;
      mode.kind = bandKind;
      view.Track().SetMode(view, mode, 1);
    }
    return Call(view, "Start(" + std::to_string(previous) + "," + std::to_string(restart) + ")", "Start");
  }
  void End(GraphikInput& view, int32_t by) override { Call(view, "End(" + std::to_string(by) + ")", "End"); }
  int32_t AllowInterrupt(GraphikInput& view, int32_t id) override {
    return Call(view, "AllowInterrupt(" + std::to_string(id) + ")", "AllowInterrupt");
  }
  int32_t Resume(GraphikInput& view) override { return Call(view, "Resume", "Resume"); }
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override {
    return Call(view, "Param(" + std::to_string(id) + "," + std::to_string(current) + ")",
                current ? "ParamCurrent" : "ParamStacked");
  }
  int32_t PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) override {
    return Call(view,
                "Point(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(keys) + ")",
                "Point");
  }
  int32_t Key(GraphikInput& view, int32_t code) override {
    return Call(view, "Key(" + std::to_string(code) + ")", "Key");
  }

 private:
  int32_t Call(GraphikInput& view, const std::string& entry, const std::string& op) {
    log_.push_back(name_ + "." + entry);
    if (during) during(view, op);
    const auto it = answers.find(op);
    return it == answers.end() ? 1 : it->second;
  }
  std::string name_;
  Log& log_;
};

constexpr int32_t kWall = 1203;     // kind 4
constexpr int32_t kPoly = 1205;     // kind 4
constexpr int32_t kZoom = 1015;     // kind 2
constexpr int32_t kMeasure = 1031;  // kind 3
constexpr int32_t kSubmenu = 1200;  // kind 5
constexpr int32_t kSnap = 1033;     // kind 0

class CommandManagerTest : public ::testing::Test {
 protected:
  CommandManagerTest() : view(log) {
    wall = Add(kWall, 4, "wall");
    poly = Add(kPoly, 4, "poly");
    zoom = Add(kZoom, 2, "zoom");
    measure = Add(kMeasure, 3, "measure");
    submenu = Add(kSubmenu, 5, "submenu");
    snap = Add(kSnap, 0, "snap");
  }
  RecordingCommand* Add(int32_t id, int32_t kind, const std::string& name) {
    auto command = std::make_unique<RecordingCommand>(name, log);
    RecordingCommand* raw = command.get();
    EXPECT_TRUE(view.Manager().Register(id, kind, std::move(command)));
    return raw;
  }
  // The calls into commands only, without the feedback steps.
  Log Calls() const {
    Log calls;
    for (const auto& e : log)
      if (e != "draw" && e != "erase" && e != "focus") calls.push_back(e);
    return calls;
  }
  std::vector<int32_t> StackIds() {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < M().StackDepth(); ++i) ids.push_back(M().StackEntry(i).id);
    return ids;
  }
  CommandManager& M() { return view.Manager(); }
  void Run(int32_t id, int32_t restart = 0) { M().Execute(view, id, restart); }

  Log log;
  RecordingView view;
  RecordingCommand *wall, *poly, *zoom, *measure, *submenu, *snap;
};

TEST_F(CommandManagerTest, FirstRegistrationWinsAndLookupGivesIdlePromptAndDefaultCursor) {
  EXPECT_FALSE(M().Register(kWall, 3, std::make_unique<RecordingCommand>("other", log)));
  CmdEnv env;
  for (int32_t id : {kWall, kSnap}) {  // registered first and last
    ASSERT_EQ(M().Lookup(id, &env), 1);
    EXPECT_EQ(env.id, id);
  }
  ASSERT_EQ(M().Lookup(kWall, &env), 1);
  EXPECT_EQ(env.kind, 4);
  EXPECT_EQ(env.command, wall);
  EXPECT_EQ(env.prompt, u"Menüwahl");
  EXPECT_EQ(env.cursorMode.kind, 0);
  EXPECT_EQ(env.cursorMode.colour, -1);
  EXPECT_EQ(M().Lookup(4711, &env), 0);
  EXPECT_EQ(env.id, 0);
  EXPECT_EQ(env.kind, 6);
  EXPECT_EQ(env.command, nullptr);
}

TEST_F(CommandManagerTest, ChoosingTheCurrentCommandAgainKeepsItUnlessRestarted) {
  Run(kWall);
  Run(kWall);
  EXPECT_EQ(Calls(), (Log{"wall.Start(0,0)"}));
  Run(kWall, 1);
  EXPECT_EQ(Calls(), (Log{"wall.Start(0,0)", "wall.End(1203)", "wall.Start(1203,1)"}));
  EXPECT_EQ(M().Current().id, kWall);
}

TEST_F(CommandManagerTest, LowerKindInterruptsAndTheInterruptedCommandResumesWithItsPromptAndBand) {
  wall->prompt = u"Anfangspunkt:";
  wall->bandKind = 1;
  Run(kWall);
  Run(kZoom);
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kWall}));
  EXPECT_EQ(M().Current().id, kZoom);
  EXPECT_EQ(M().StackEntry(0).cursorMode.kind, 1);
  zoom->answers["Point"] = 0;
  M().InputPoint(view, 3, 4, 0);
  EXPECT_EQ(Calls(), (Log{"wall.Start(0,0)", "wall.AllowInterrupt(1015)", "zoom.Start(1203,0)", "zoom.Point(3,4,0)",
                          "wall.Resume"}));
  EXPECT_EQ(M().Current().id, kWall);
  EXPECT_EQ(M().GetCurrentPrompt(), u"Anfangspunkt:");
  CursorTrackMode mode;
  view.Track().GetMode(mode);
  EXPECT_EQ(mode.kind, 1);
}

TEST_F(CommandManagerTest, RefusedInterruptionDropsTheCommandWithoutEnd) {
  Run(kWall);
  wall->answers["AllowInterrupt"] = 0;
  Run(kZoom);
  EXPECT_EQ(M().StackDepth(), 0);
  zoom->answers["Point"] = 0;
  M().InputPoint(view, 0, 0, 0);
  EXPECT_EQ(M().Current().id, 0);
  EXPECT_EQ(Calls(), (Log{"wall.Start(0,0)", "wall.AllowInterrupt(1015)", "zoom.Start(1203,0)", "zoom.Point(0,0,0)"}));
  EXPECT_EQ(M().GetCurrentPrompt(), u"");
}

TEST_F(CommandManagerTest, ChoosingTheStackedCommandAgainEndsTheUpperOneAndResumesIt) {
  Run(kWall);
  Run(kZoom);
  log.clear();
  Run(kWall);
  EXPECT_EQ(Calls(), (Log{"zoom.End(1203)", "wall.Resume"}));
  EXPECT_EQ(M().Current().id, kWall);
  EXPECT_EQ(M().StackDepth(), 0);
}

TEST_F(CommandManagerTest, HigherKindEndsEveryLowerCommandAndLowerKindStacksBelowItself) {
  Run(kSubmenu);
  Run(kWall);  // the submenu stays below the input command
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kSubmenu}));
  Run(kMeasure);
  Run(kZoom);
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kSubmenu, kWall, kMeasure}));
  log.clear();
  Run(kPoly);  // kind 4: ends zoom and measure, replaces the wall input
  EXPECT_EQ(Calls(), (Log{"zoom.End(1205)", "measure.End(1205)", "wall.End(1205)", "poly.Start(1203,0)"}));
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kSubmenu}));
  log.clear();
  Run(kSubmenu);
  EXPECT_EQ(Calls(), (Log{"poly.End(1200)", "submenu.Resume"}));
}

TEST_F(CommandManagerTest, HigherKindOverAnInterruptedCommandOfLowerKindPushesItAgainWithoutAsking) {
  Run(kWall);
  Run(kSnap);  // kind 0 over kind 4
  log.clear();
  Run(kZoom);  // kind 2: ends the snap, the wall is popped and stacked again without asking
  EXPECT_EQ(Calls(), (Log{"snap.End(1015)", "zoom.Start(1203,0)"}));
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kWall}));
}

TEST_F(CommandManagerTest, QueueRunsLastPostedFirstAndAcceptsNineteenEntries) {
  wall->during = [&](GraphikInput&, const std::string& op) {
    if (op != "Point") return;
    wall->during = nullptr;
    M().PostInput(kCodeBackspace);  // A
    M().PostInput(kCodeF1);         // B
  };
  Run(kWall);
  M().InputPoint(view, 1, 2, 1);
  EXPECT_EQ(Calls(), (Log{"wall.Start(0,0)", "wall.Point(1,2,1)", "wall.Key(504)", "wall.Key(503)"}));

  for (int i = 0; i < 19; ++i) EXPECT_EQ(M().PostInput(kCodeBackspace), 1);
  EXPECT_EQ(M().PostInput(kCodeBackspace), 0);
  EXPECT_EQ(M().QueueCount(), 19);
}

TEST_F(CommandManagerTest, QueuedCodesMoveTheCrossHairDeliverItsPointAndStartCommands) {
  view.Enter(50, 50);
  Run(kWall);
  log.clear();
  M().PostInput(kCodeCursorPoint);
  M().PostInput(kCodeMoveCursor, 7, 8);
  M().PostInput(kZoom);
  M().ProcessQueue(view);
  EXPECT_EQ(Calls(), (Log{"wall.AllowInterrupt(1015)", "zoom.Start(1203,0)", "zoom.Point(7,8,0)"}));
}

TEST_F(CommandManagerTest, F1TakesTheFocusBeforeTheCommandSeesIt) {
  Run(kWall);
  view.focused = false;
  log.clear();
  M().InputKey(view, kCodeF1);
  EXPECT_EQ(log, (Log{"focus", "wall.Key(504)"}));
}

TEST_F(CommandManagerTest, ParameterChangeEndingTheCurrentReachesTheResumedOneAndFiltersTheStack) {
  Run(kSubmenu);
  Run(kWall);
  Run(kMeasure);
  Run(kZoom);
  log.clear();
  zoom->answers["ParamCurrent"] = 0;
  submenu->answers["ParamStacked"] = 2;  // anything but 1 leaves the stack
  M().InputParameter(view, 5021);
  EXPECT_EQ(Calls(), (Log{"zoom.Param(5021,1)", "measure.Resume", "measure.Param(5021,1)", "submenu.Param(5021,0)",
                          "wall.Param(5021,0)"}));
  EXPECT_EQ(M().Current().id, kMeasure);
  EXPECT_EQ(StackIds(), (std::vector<int32_t>{kWall}));
}

TEST_F(CommandManagerTest, MacroStepNeverReachesTheRegistry) {
  auto* step = Add(1041, 0, "step");
  Run(1041);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(M().Current().id, 0);
  (void)step;
}

TEST_F(CommandManagerTest, CommandFinishingAtStartLeavesTheManagerIdleWithTheIdlePrompt) {
  measure->answers["Start"] = 0;
  Run(kMeasure);
  EXPECT_EQ(M().Current().id, 0);
  EXPECT_EQ(M().Current().prompt, u"Menüwahl");
  EXPECT_EQ(M().FindActiveOfKind(3), 0);
}

TEST_F(CommandManagerTest, ActiveCommandsAreFoundByKindAndEndedBelowAKind) {
  Run(kSubmenu);
  Run(kWall);
  Run(kZoom);
  EXPECT_EQ(M().FindActiveOfKind(4), kWall);
  EXPECT_EQ(M().FindActiveOfKind(2), kZoom);
  EXPECT_EQ(M().FindActiveOfKind(3), 0);
  EXPECT_EQ(M().FindActiveOfKind(6), kZoom);
  EXPECT_EQ(M().IsActive(kSubmenu), 1);
  EXPECT_EQ(M().IsActive(kPoly), 0);
  log.clear();
  M().EndBelowKind(view, 4, 0);
  EXPECT_EQ(Calls(), (Log{"zoom.End(0)", "wall.Resume"}));
  log.clear();
  M().EndBelowKind(view, 4, 1);
  EXPECT_EQ(Calls(), (Log{"wall.End(0)", "submenu.Resume"}));
  EXPECT_EQ(M().Current().id, kSubmenu);
}

// A command that draws when it is handed a point draws with the cross-hair
// taken off the picture, which is put back after: once the cross-hair goes,
// what the command drew is whole, as if no cross-hair had been shown.
TEST(CommandFeedbackTest, WhatACommandDrawsOnAPointIsWholeOnceTheCrossHairGoes) {
  class CrossCommand : public Command {
   public:
    int32_t PointWithKeys(GraphikInput& view, double, double, int32_t) override {
      Draw(view);
      return 1;
    }
    // Drawn over what is there (not inverted): a line through the middle,
    // where the cross-hair stands, and one beside its lines.
    static void Draw(GraphikInput& view) {
      view.Output()->SetDrawMode(13);  // copy
      view.Output()->SelectPen();
      view.Output()->DrawLine(5, 50, 95, 50);
      view.Output()->DrawLine(20, 10, 20, 40);
    }
  };
  HeadlessView plain;
  CrossCommand::Draw(plain);
  ASSERT_FALSE(plain.Blank());

  HeadlessView view;
  view.Enter(50, 50);  // the cross-hair shows at the mouse
  ASSERT_EQ(view.Track().ShowCounter(), 1);
  ASSERT_TRUE(view.Manager().Register(kWall, 4, std::make_unique<CrossCommand>()));
  view.Manager().Execute(view, kWall, 0);
  view.Manager().InputPoint(view, 50, 50, 0);
  EXPECT_EQ(view.Track().ShowCounter(), 1);
  EXPECT_NE(view.Pixels(), plain.Pixels()) << "the cross-hair is back";
  view.Track().Hide(view);
  EXPECT_EQ(view.Pixels(), plain.Pixels());
}

TEST_F(CommandManagerTest, PromptsSetWhileRestoringOrIdleAreIgnored) {
  view.SetPrompt(u"x");
  EXPECT_EQ(M().GetCurrentPrompt(), u"");
  Run(kWall);
  view.SetPrompt(u"Endpunkt:");
  EXPECT_EQ(M().GetCurrentPrompt(), u"Endpunkt:");
}

int g_autoSaveCalls = 0;
int32_t g_autoSaveLastId = 0;
void CountAutoSave(int32_t id) {
  ++g_autoSaveCalls;
  g_autoSaveLastId = id;
}

TEST_F(CommandManagerTest, InputCommandsTellTheAutomaticSaveUnlessItIsHeld) {
  const Installed autoSave(SetAutoSaveCommandHook, &CountAutoSave);
  g_autoSaveCalls = 0;
  Run(kZoom);  // not an input command
  Run(kWall);
  EXPECT_EQ(g_autoSaveCalls, 1);
  EXPECT_EQ(g_autoSaveLastId, kWall);
  AutoSaveHold(1);
  AutoSaveHold(1);
  AutoSaveHold(-1);
  Run(kPoly);
  EXPECT_EQ(g_autoSaveCalls, 1);
  AutoSaveHold(-1);
  AutoSaveHold(-1);  // not below 0
  EXPECT_EQ(AutoSaveHoldCount(), 0);
  Run(kWall);
  EXPECT_EQ(g_autoSaveCalls, 2);
}

TEST(RegisterCommandsTest, RegistersTheEmptyInputCommandOnce) {
  Log log;
  RecordingView view(log);
  RegisterCommands(view);
  CmdEnv env;
  ASSERT_EQ(view.Manager().Lookup(1388, &env), 1);
  EXPECT_EQ(env.kind, 4);
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(view.Manager().Current().id, 1388);
}

}  // namespace
