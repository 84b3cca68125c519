#include "commands/SceneMoveCommands.h"
#include "commands/WalkCommands.h"
#include "geom/Punkt3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/CursorTrack.h"
#include "graphics/RealtimeView.h"
#include "kernel/element_list.h"
#include "kernel/face_lists.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/AoVoll.h"
#include "platform/keystate.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kKeyUp = 0x26, kKeyDown = 0x28, kKeyLeft = 0x25, kKeyF1 = 0x70;

// The real-time view's camera, moved as the engine's would be.
class WalkingView : public RealtimeView {
 public:
  WalkingView() { previous = SetCurrentRealtimeView(this); }
  ~WalkingView() override { SetCurrentRealtimeView(previous); }
  int32_t IsActive() const override { return 1; }
  int32_t SceneState() const override { return 1; }
  void SetSceneState(int32_t) override {}
  int32_t BuildScene() override { return 0; }
  void ClearScene() override {}
  void DeleteObject(int32_t) override {}
  bool WalkCamera(double* e, double* t) const override {
    for (int i = 0; i < 3; ++i) e[i] = eye[i], t[i] = target[i];
    return true;
  }
  void WalkShift(double dx, double dy, double dz) override {
    const double d[3] = {dx, dy, dz};
    for (int i = 0; i < 3; ++i) eye[i] += d[i], target[i] += d[i];
    heights.push_back(eye[2]);
  }
  int32_t WalkTurn(double turn, double tilt, int32_t) override {
    turns.push_back({turn, tilt});
    return 1;
  }
  void WalkMove(double sideways, double forward) override { moves.push_back({sideways, forward}); }
  void WalkPan(double sideways, double upward) override { pans.push_back({sideways, upward}); }
  void WalkLevel() override { ++levelled; }
  void WalkApply() override { ++applied; }
  void SetFilledAreaReplay(int32_t on) override { replay = on; }
  int32_t applied = 0;
  int32_t replay = 1;
  double eye[3] = {5, 5, 1.7};
  double target[3] = {6, 5, 1.7};
  std::vector<std::array<double, 2>> turns, moves, pans;
  int32_t levelled = 0;
  std::vector<double> heights;  // the eye's height after each move
  RealtimeView* previous = nullptr;
};

// The fall's clock: a quarter second on at each reading.
double g_now = 0;
double Now() { return g_now += 250; }

// The keys held down, as the window system would tell.
std::vector<int32_t>& HeldDown() {
  static std::vector<int32_t> keys;
  return keys;
}
bool IsHeld(int32_t key) { return std::find(HeldDown().begin(), HeldDown().end(), key) != HeldDown().end(); }

// Floors 0 (x 0 to 10), -1 (10 to 20) and -5 (20 to 30), y 0 to 10; the eye
// looks along x from (5, 5), 1.7 above the first.
class Walking : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(100);
    Floor(0, 0, 10);
    Floor(-1, 10, 20);
    Floor(-5, 20, 30);
    RegisterTableCommands(view.Manager(), {2177, 2178, 2179, 2180, 2181, 2182, 2183, 2184, 2185, 2186, 2187, 2188,
                                           2189, 2190, 2191, 2192, 2193, 2194, 2195, 2196});
    previousClock = SetWalkClock(Now);
    previousKeys = tirk::platform::SetKeyHeldQuery(IsHeld);
    HeldDown().clear();
    SetParI(5031, 6);
    view.leftGroup = 4;  // the render menu: the main frame in its 3D mode
    view.width = 600;
    view.height = 400;
  }
  void TearDown() override {
    tirk::platform::SetKeyHeldQuery(previousKeys);
    HeldDown().clear();
    SetWalkClock(previousClock);
    InputTest::TearDown();
  }
  // A walk key's message while the key (of the virtual-key code) is held.
  void Press(int32_t id, int32_t key) {
    HeldDown() = {key};
    Run(id);
    HeldDown().clear();
  }
  static void Floor(double z, double x0, double x1) {
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {0, 0, 10, 10};
    int32_t pts[4], figures[4];
    for (int i = 0; i < 4; ++i) pts[i] = PktMemNew(xs[i], ys[i], z);
    for (int i = 0; i < 4; ++i) {
      const int32_t ends[2] = {pts[i], pts[(i + 1) % 4]};
      PKTREF(ends[0]);
      PKTREF(ends[1]);
      PUTLIN(figures[i], 1, 1, ends);
    }
    int32_t count = 0, area = 0, error = 0;
    FLFGLIS(3, figures, 4, count, area, error);
    int32_t record = 0, solid = 0;
    PUTVOLL(record, 0, 0, 0, LISPUSH(0, area), 0, 0);
    NEWOBJ(solid, 2, 1, 1, record);
    ADDOBJ(solid);
  }
  void ExpectEye(double x, double y, double z) {
    EXPECT_NEAR(camera.eye[0], x, 1e-9);
    EXPECT_NEAR(camera.eye[1], y, 1e-9);
    EXPECT_NEAR(camera.eye[2], z, 1e-9);
  }
  WalkingView camera;
  WalkClock previousClock = nullptr;
  tirk::platform::KeyHeldQuery previousKeys = nullptr;
};

TEST_F(Walking, StepsFollowTheFloorAndATypedValueIsOneStep) {
  SetParI(5726, 2);  // gravity
  Press(2183, kKeyUp);  // Up: 0.5 forward
  ExpectEye(5.5, 5, 1.7);
  for (const char16_t c : std::u16string(u"4.7")) view.Entry().AddChar(c);
  Press(2183, kKeyUp);
  ExpectEye(10.2, 5, 0.7);  // a step down of 1 is taken at once
  EXPECT_NEAR(FindParameter(5724)->GetDouble(), 0.7, 1e-9);
  EXPECT_EQ(view.Entry().Count(), 0);
  Press(2179, kKeyDown);  // Down: back
  ExpectEye(9.7, 5, 1.7);
  Press(2177, kKeyLeft);  // Left: to the left of the line of sight
  ExpectEye(9.7, 5.5, 1.7);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Walking, AStepOverADeepEdgeFallsInOneSecond) {
  SetParI(5726, 2);
  camera.eye[0] = 19.8, camera.eye[2] = 0.7;
  camera.target[0] = 20.8, camera.target[2] = 0.7;
  g_now = 0;
  Press(2183, kKeyUp);  // the fall's frames follow as posted commands
  ExpectEye(20.3, 5, -3.3);
  ASSERT_EQ(camera.heights.size(), 5u);
  const double expected[5] = {0.7, -0.3, -1.3, -2.3, -3.3};  // the horizontal part first
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(camera.heights[static_cast<size_t>(i)], expected[i], 1e-9);
  EXPECT_NEAR(FindParameter(5724)->GetDouble(), -3.3, 1e-9);
}

TEST_F(Walking, WithoutAFloorTheStepWarnsAndMoves) {
  SetParI(5726, 2);
  camera.eye[0] = 40, camera.target[0] = 41;
  Press(2183, kKeyUp);
  ExpectEye(40.5, 5, 1.7);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Kein Boden"), std::string::npos) << boxes.texts[0];
}

TEST_F(Walking, JumpsAndTurns) {
  SetParI(5726, 1);  // no gravity
  Run(2185);         // Shift+Up: the jump of 5729
  ExpectEye(5, 5, 4.7);
  SetParI(5726, 2);
  Run(2185);  // with gravity on open ground the eye stays where the floor keeps it
  ExpectEye(5, 5, 1.7);
  Run(2187);  // Ctrl+Left: a turn by 5730 (2 degrees) to the left
  Run(2193);  // Ctrl+Up: up
  ASSERT_EQ(camera.turns.size(), 2u);
  const double two = 2 * kKernelPi / 180;
  EXPECT_NEAR(camera.turns[0][0], -two, 1e-12);
  EXPECT_NEAR(camera.turns[0][1], 0, 1e-12);
  EXPECT_NEAR(camera.turns[1][0], 0, 1e-12);
  EXPECT_NEAR(camera.turns[1][1], -two, 1e-12);
}

TEST_F(Walking, WalkModeBindsTheWalkKeysUntilF1) {
  view.Keys().SetCode('B', 0, 1017);
  view.Keys().SetCode(kKeyF1, 0, 504);
  Run(2196);
  EXPECT_TRUE(WalkModeOn());
  EXPECT_EQ(ViewPrompt(), "Gehen Ende = <F1>, Optionen=<ESC>");
  EXPECT_EQ(view.Keys().GetCodes('B', 0), nullptr) << "keys without a walk binding do nothing";
  ASSERT_NE(view.Keys().GetCodes(kKeyUp, 0), nullptr);
  EXPECT_EQ(*view.Keys().GetCodes(kKeyUp, 0), (KeyTable::Codes{2183}));
  EXPECT_EQ(*view.Keys().GetCodes('W', 0), (KeyTable::Codes{2183}));
  EXPECT_EQ(*view.Keys().GetCodes('W', 2), (KeyTable::Codes{504}));
  EXPECT_EQ(*view.Keys().GetCodes(kKeyUp, 1), (KeyTable::Codes{2185}));
  EXPECT_EQ(*view.Keys().GetCodes(kKeyF1, 0), (KeyTable::Codes{504}));
  HeldDown() = {kKeyUp};
  view.TranslateKey(kKeyUp, 0);
  HeldDown().clear();
  ExpectEye(5.5, 5, 1.7);
  view.TranslateKey(kKeyF1, 0);
  EXPECT_FALSE(WalkModeOn());
  ASSERT_NE(view.Keys().GetCodes('B', 0), nullptr);
  EXPECT_EQ(*view.Keys().GetCodes('B', 0), (KeyTable::Codes{1017}));
  EXPECT_EQ(view.Keys().GetCodes('W', 0), nullptr);
}

TEST_F(Walking, TheMouseTurnsTheHead) {
  const double eighth = kKernelPi / 4;
  SetParI(5727, 1);               // up and down too
  WalkMouseStep(view, 450, 300);  // half the width to the right, half the height down
  SetParI(5727, 2);               // only sideways
  WalkMouseStep(view, 150, 100);
  WalkMouseStep(view, 300, 0);  // straight up: nothing to turn
  ASSERT_EQ(camera.turns.size(), 2u);
  EXPECT_NEAR(camera.turns[0][0], eighth / 2, 1e-12);
  EXPECT_NEAR(camera.turns[0][1], eighth / 3, 1e-12);
  EXPECT_NEAR(camera.turns[1][0], -eighth / 2, 1e-12);
  EXPECT_NEAR(camera.turns[1][1], 0, 1e-12);
  EXPECT_EQ(camera.applied, 2) << "each turn without a held key is applied by itself";
  ExpectEye(5, 5, 1.7);
}

TEST_F(Walking, HeldKeysStepWhileTheMouseTurnsAndTheFirstInTheTableDecides) {
  Run(2196);  // the walk bindings: W, A, S, D step as well
  struct Case {
    const char* what;
    std::vector<int32_t> held;
    double dx, dy;  // the step, looking along x
  } cases[] = {
      {"Up", {kKeyUp}, 0.5, 0},
      {"W", {'W'}, 0.5, 0},
      {"D, to the right", {'D'}, 0, -0.5},
      {"Left and Up: Left comes first", {kKeyUp, kKeyLeft}, 0, 0.5},
      {"nothing held", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double x = camera.eye[0], y = camera.eye[1];
    HeldDown() = c.held;
    WalkMouseStep(view, 320, 200);  // a little to the right: a turn
    EXPECT_NEAR(camera.eye[0] - x, c.dx, 1e-9);
    EXPECT_NEAR(camera.eye[1] - y, c.dy, 1e-9);
  }
  EXPECT_EQ(camera.turns.size(), 5u);
  // A key message while the mouse is away from the centre leaves the step
  // to the mouse; a key message whose key is not the first held does nothing.
  const double x = camera.eye[0];
  view.mouseKnown = true;
  view.mouseX = 400;
  view.mouseY = 200;
  Press(2183, kKeyUp);
  EXPECT_DOUBLE_EQ(camera.eye[0], x);
  view.mouseX = 300;
  HeldDown() = {kKeyUp, kKeyLeft};
  Run(2183);
  EXPECT_DOUBLE_EQ(camera.eye[0], x);
  Run(2177);
  EXPECT_NEAR(camera.eye[1], 5.5, 1e-9);
  Key(kCodeF1);
}

TEST_F(Walking, TheWalkCursorFollowsTheLevelTurnSwitch) {
  SetParI(5727, 2);
  Run(2196);
  EXPECT_EQ(CurrentMouseCursorShape(), MouseCursorShape::SizeWestEast);
  class Options : public WalkOptionsHost {
   public:
    int32_t RunOptions() override {
      FindParameter(5727)->SetInt(1);
      return 0;
    }
  } options;
  WalkOptionsHost* previous = SetWalkOptionsHost(&options);
  Pick(10, 10);
  SetWalkOptionsHost(previous);
  EXPECT_EQ(CurrentMouseCursorShape(), MouseCursorShape::SizeAll);
  EXPECT_EQ(camera.replay, 0) << "no filled-area replay while walking";
  Key(kCodeF1);
  EXPECT_EQ(CurrentMouseCursorShape(), MouseCursorShape::Arrow);
  EXPECT_EQ(camera.replay, 1);
}

// A click opens the options; "Springen" takes over the edited height and jumps.
TEST_F(Walking, AClickOpensTheOptionsWhoseJumpButtonJumps) {
  class Options : public WalkOptionsHost {
   public:
    int32_t RunOptions() override {
      ++runs;
      FindParameter(5729)->SetDouble(2.0);
      return 2185;
    }
    int runs = 0;
  } options;
  WalkOptionsHost* previous = SetWalkOptionsHost(&options);
  SetParI(5726, 1);
  Run(2196);
  Pick(10, 10);
  SetWalkOptionsHost(previous);
  EXPECT_EQ(options.runs, 1);
  ExpectEye(5, 5, 3.7);
  EXPECT_TRUE(WalkModeOn()) << "walk mode goes on after the options";
  Key(kCodeF1);
  EXPECT_FALSE(WalkModeOn());
}

TEST_F(Walking, WalkModeStartsOnlyInThePerspectiveOfTheRenderMenu) {
  SetParI(5031, 1);
  Run(2196);
  EXPECT_FALSE(WalkModeOn());
  SetParI(5031, 6);
  view.leftGroup = 3;
  Run(2196);
  EXPECT_FALSE(WalkModeOn());
}

// The scene move in the real-time view: the navigation keys step the
// camera while the render display is on.
class SceneMove : public Walking {
 protected:
  void SetUp() override {
    Walking::SetUp();
    RegisterTableCommands(view.Manager(), {1216, 2151, 2152, 2153, 2154, 2155, 2156, 2157, 2158, 2159, 2160,
                                           2161, 2162, 2163, 2164, 2165, 2166, 2167, 2168, 2169, 2170, 2171, 2172,
                                           2173, 2174, 2175, 2176});
    view.Keys().SetCode(kKeyUp, 0, 1082);
  }
  const KeyTable::Codes* UpKey(int32_t slot) { return view.Keys().GetCodes(kKeyUp, slot); }
};

TEST_F(SceneMove, KeysStepTheCameraOnlyWhileTheRenderDisplayIsOn) {
  SetParI(5157, 1);
  Run(1216);
  EXPECT_EQ(ViewPrompt(), "Szene aufbereiten --> <F1>");
  ASSERT_NE(UpKey(0), nullptr);
  EXPECT_EQ(*UpKey(0), (KeyTable::Codes{1082})) << "the view's own meaning";
  SetBarInt(5157, 4);
  EXPECT_EQ(ViewPrompt(), "Bewegen");
  EXPECT_EQ(*UpKey(0), (KeyTable::Codes{2157}));
  EXPECT_EQ(*UpKey(1), (KeyTable::Codes{2165}));
  EXPECT_EQ(*UpKey(2), (KeyTable::Codes{2173}));
  view.TranslateKey(kKeyUp, 0);     // walk by 5684 (1)
  view.TranslateKey(0x22, 1);       // Shift+PageDown: pan right and down
  view.Entry().AddChar(u'2');
  view.TranslateKey(kKeyUp, 2);     // Ctrl+Up with a typed 2: turn up by 2
  view.TranslateKey(0x25, 2);       // Ctrl+Left by 5683 (10 degrees)
  EXPECT_EQ(camera.moves, (std::vector<std::array<double, 2>>{{0, 1}}));
  EXPECT_EQ(camera.pans, (std::vector<std::array<double, 2>>{{1, -1}}));
  ASSERT_EQ(camera.turns.size(), 2u);
  EXPECT_EQ(camera.turns[0], (std::array<double, 2>{0, -2}));
  EXPECT_NEAR(camera.turns[1][0], -10 * kKernelPi / 180, 1e-12);
  Run(2175);
  EXPECT_EQ(camera.levelled, 1);
  EXPECT_EQ(ViewPrompt(), "Bewegen") << "the steps end at once; the move stays";
  // Ending the move gives the keys back.
  SetBarInt(5157, 1);
  EXPECT_EQ(*UpKey(0), (KeyTable::Codes{1082}));
  EXPECT_EQ(UpKey(1), nullptr);
}

TEST_F(SceneMove, F1WithoutTheRealtimeViewReportsIt) {
  SetParI(5157, 1);
  SetCurrentRealtimeView(nullptr);
  Run(1216);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler OGL 001:\nOpenGL-Funktionen sind deaktiviert!");
  SetCurrentRealtimeView(&camera);
}

// The rendered axonometric view: on by its switch, back to the view it left.
TEST_F(SceneMove, TheAxonometricViewReturnsToTheViewItLeft) {
  RegisterTableCommands(view.Manager(), {1218});
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  CALLG.view.kind = 0;
  SetParI(5031, 1);
  SetParI(5157, 1);
  SetParI(5309, 1);
  Run(1218);  // switched off: nothing
  EXPECT_EQ(CALLG.view.kind, 0);
  SetParI(5309, 2);
  Run(1218);
  EXPECT_EQ(CALLG.view.kind, 7);
  EXPECT_EQ(ParI(5031), 8);
  EXPECT_EQ(ParI(5157), 4);
  Run(1216);  // another command ends it
  EXPECT_EQ(CALLG.view.kind, 0);
  EXPECT_EQ(ParI(5157), 1);
  EXPECT_EQ(ParI(5309), 1);
  Punkt3D v;
  WELTANS(3, 4, 5, v.x, v.y, v.z);
  EXPECT_NEAR(v.x, 3, 1e-9);
  EXPECT_NEAR(v.y, 4, 1e-9);
}

}  // namespace

// The direction pad's spins step like the navigation key of their direction,
// in the key mode of the movement kind.
TEST(CameraPad, EachSpinChangeRunsTheStepOfItsDirection) {
  struct Case {
    int32_t spin, delta;
    double dx, dy;
  } cases[] = {{4461, -1, 0, 1}, {4461, 1, -1, 1}, {4462, -1, 1, 1},  {4462, 1, 1, 0},
               {4463, -1, -1, 0}, {4463, 0, -1, -1}, {4464, -1, 1, -1}, {4464, 1, 0, -1}};
  // Movement kind 1 turns, 2 walks, 3 pans; the step commands go walk, pan, turn.
  const int32_t modes[][2] = {{1, 2}, {2, 0}, {3, 1}};
  for (const auto& [kind, mode] : modes)
    for (const Case& c : cases) {
      const int32_t id = CameraPadCommand(c.spin, c.delta, kind);
      ASSERT_GE(id, 2151) << c.spin << " " << c.delta;
      EXPECT_EQ((id - 2151) / 8, mode);
      double dx = 0, dy = 0;
      CameraKeyDirection(kCameraStepKeys[(id - 2151) % 8], dx, dy);
      EXPECT_EQ(dx, c.dx) << c.spin << " " << c.delta;
      EXPECT_EQ(dy, c.dy) << c.spin << " " << c.delta;
    }
  EXPECT_EQ(CameraPadCommand(4460, 1, 2), 0);
}
