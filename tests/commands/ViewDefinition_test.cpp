#include "commands/Cmd_TRAF_ANSI.h"
#include "commands/Cmd_TRAF_DREH.h"
#include "commands/Cmd_TRAF_PERS.h"
#include "commands/WalkCommands.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/CursorTrack.h"
#include "geom/Punkt3D.h"
#include "graphics/RealtimeView.h"
#include "graphics/GraphikOutput.h"
#include "kernel/object_table.h"
#include "io/NamedViews.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/CentralViewInput.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

// The lines and circles a feedback draws.
class Lines : public GraphikOutput {
 public:
  void DrawCircle(double cx, double cy, double r) override { circles.push_back({cx, cy, r}); }
  int DrawLine(double x1, double y1, double x2, double y2) override {
    seen.push_back({x1, y1, x2, y2});
    return 1;
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawDevicePoint(const double[2]) override {}
  void DrawDeviceLine(double, double, double, double) override {}
  void DrawMarker(const double[2], int) override {}
  std::vector<std::array<double, 4>> seen;
  std::vector<std::array<double, 3>> circles;
};

// A plan view of a window 100 by 80 (centre 50, 40) with the command running.
class ViewDefinition : public InputTest {
 protected:
  void Start(int32_t id) {
    EMNAMENINIT();  // the list lived in the word store of an earlier test
    const double window[4] = {0, 0, 100, 80};
    std::memcpy(CALLG.view.windows[0], window, sizeof window);
    KernelIdentity(CALLG.view.worldToView);
    KernelIdentity(CALLG.view.viewToWorld);
    CALLG.view.kind = 0;
    RegisterTableCommands(view.Manager(), {id});
    Run(id);
  }
  // A world point as the screen shows it: view coordinates, projected.
  static Punkt3D Screen(double x, double y, double z) {
    Punkt3D p;
    WELTANS(x, y, z, p.x, p.y, p.z);
    PROJPKT(p.x, p.y, p.z);
    return p;
  }
  static void ExpectScreen(const Punkt3D& world, double sx, double sy) {
    const Punkt3D p = Screen(world.x, world.y, world.z);
    EXPECT_NEAR(p.x, sx, 1e-9) << world.x << ' ' << world.y << ' ' << world.z;
    EXPECT_NEAR(p.y, sy, 1e-9) << world.x << ' ' << world.y << ' ' << world.z;
  }
  static int32_t AuxLineCount() {
    int32_t n = 0;
    for (int32_t cursor = CALLG.auxGeo[0], obj = 0; LISNEXT(cursor, obj) != 0;) ++n;
    return n;
  }
};

TEST_F(ViewDefinition, ALineInThePlanGivesTheElevationAlongIt) {
  Start(1211);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Linie 1. Punkt");
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Linie 2. Punkt");
  Pick(0, 0);  // coincident: refused, the state stays
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Linie 2. Punkt");
  Pick(10, 0);
  EXPECT_EQ(ViewPrompt(), "Ansicht generieren: <F1>");
  EXPECT_EQ(AuxLineCount(), 2);
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Linie 1. Punkt");
  EXPECT_EQ(CALLG.view.kind, 7);
  EXPECT_EQ(AuxLineCount(), 0);
  // The line's middle at the window's middle; x runs along the line, y up,
  // the depth is the distance in front of the plane.
  const struct {
    Punkt3D world;
    double x, y, depth;
  } cases[] = {
      {{5, 0, 0}, 50, 40, 0},
      {{8, 0, 3}, 53, 43, 0},
      {{8, -2, 3}, 53, 43, 2},
      {{0, 5, 1}, 45, 41, -5},
  };
  for (const auto& c : cases) {
    Punkt3D v;
    WELTANS(c.world.x, c.world.y, c.world.z, v.x, v.y, v.z);
    EXPECT_NEAR(v.x, c.x, 1e-9);
    EXPECT_NEAR(v.y, c.y, 1e-9);
    EXPECT_NEAR(v.z, c.depth, 1e-9);
  }
}

TEST_F(ViewDefinition, BackspaceAndTheModeSwitchTakeTheDefinitionBack) {
  Start(1211);
  Pick(0, 0);
  Pick(0, 10);
  ASSERT_EQ(AuxLineCount(), 2);
  Key(kCodeBackspace);
  EXPECT_EQ(AuxLineCount(), 0);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Linie 1. Punkt");
  Pick(0, 0);
  Pick(0, 10);
  ASSERT_EQ(AuxLineCount(), 2);
  SetBarInt(5320, 2);
  EXPECT_EQ(AuxLineCount(), 0) << "the abandoned input leaves no lines";
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Anfangspunkt");
  Key(kCodeF1);
  EXPECT_EQ(CALLG.view.kind, 0) << "F1 before the plane does nothing";
}

TEST_F(ViewDefinition, ThreePointElementsGiveTheViewOntoTheirPlane) {
  SnapWindow(20);
  Start(1211);
  SetBarInt(5320, 2);
  for (const Punkt3D& q : {Punkt3D(0, 0, 0), Punkt3D(10, 0, 0), Punkt3D(5, 0, 3)}) {
    const int32_t points[2] = {PktMemNew(q.x, q.y, q.z), PktMemNew(q.x + 0.01, q.y - 50, q.z)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, points);
    ADDOBJ(obj);
  }
  Pick(0, 0.2);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Ansicht: Richtungs-Punkt 1");
  Pick(10, 0.2);
  Pick(5, 0.2);
  EXPECT_EQ(ViewPrompt(), "Ansicht generieren: <F1>");
  Key(kCodeF1);
  EXPECT_EQ(CALLG.view.kind, 7);
  for (const Punkt3D& q : {Punkt3D(2, 0, 2), Punkt3D(-3, 0, 9)}) {
    Punkt3D v;
    WELTANS(q.x, q.y, q.z, v.x, v.y, v.z);
    EXPECT_NEAR(v.z, 0.0, 1e-9) << "the plane's points lie at depth 0";
  }
}

// Eye (0, 0) and target (0, 10), both 1.7 high, opening 90 degrees: the
// picture's width at the target runs from (-10, 10) to (10, 10).
TEST_F(ViewDefinition, EyeAndTargetGiveThePerspectiveAndItsNamedView) {
  Start(1212);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Augpunkt");
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Blickpunkt");
  Pick(0, 10);
  EXPECT_EQ(ViewPrompt(), "Perspektive generieren: <F1>");
  ASSERT_EQ(AuxLineCount(), 3);
  const Punkt3D expected[3][2] = {{{0, 0, 1.7}, {10, 10, 1.7}},    // E->L at the head
                                  {{10, 10, 1.7}, {-10, 10, 1.7}},  // L->R
                                  {{-10, 10, 1.7}, {0, 0, 1.7}}};   // R->E
  int32_t k = 0;
  for (int32_t cursor = CALLG.auxGeo[0], obj = 0; LISNEXT(cursor, obj) != 0; ++k) {
    int32_t pen = 0, lineType = 0, pts[2] = {};
    GETLIN(ReadObj(obj).rec, pen, lineType, pts);
    for (int e = 0; e < 2; ++e) {
      Punkt3D p;
      PKTGET(pts[e], p.x, p.y, p.z);
      EXPECT_NEAR(p.x, expected[k][e].x, 1e-9);
      EXPECT_NEAR(p.y, expected[k][e].y, 1e-9);
      EXPECT_NEAR(p.z, expected[k][e].z, 1e-9);
    }
  }
  FindParameter(5788)->SetText("  Blick");
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Augpunkt");
  EXPECT_EQ(CALLG.view.kind, 5);
  EXPECT_EQ(GETPROJ(), 1);
  EXPECT_EQ(ParI(5031), 6);
  EXPECT_EQ(AuxLineCount(), 0);
  EXPECT_EQ(FindParameter(6024)->GetText(0), "Blick");
  EXPECT_TRUE(NamedViewExists(u"Blick"));
  // The target at the window's middle; points on one ray from the eye meet
  // on the screen; right is right and up is up.
  ExpectScreen({0, 10, 1.7}, 50, 40);
  ExpectScreen({0, 30, 1.7}, 50, 40);
  ExpectScreen({1, 10, 1.7}, 51, 40);
  ExpectScreen({2, 20, 1.7}, 51, 40);
  ExpectScreen({0, 10, 2.7}, 50, 41);
  ExpectScreen({0, 20, 3.7}, 50, 41);
  ExpectScreen({-3, 10, 0.7}, 47, 39);

  // The same name again asks first; the recorder's OK is no Yes.
  Pick(5, 0);
  Pick(5, 10);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Einstellung Blick überschreiben ?");
  EXPECT_EQ(ViewPrompt(), "Perspektive generieren: <F1>");
  // A name of blanks stores nothing and clears the current name.
  FindParameter(5788)->SetText("   ");
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Augpunkt");
  EXPECT_EQ(FindParameter(6024)->GetText(0), "");
  EXPECT_EQ(boxes.texts.size(), 1u);
  ExpectScreen({5, 10, 1.7}, 50, 40);
}

TEST_F(ViewDefinition, PerspectiveInputStepsBack) {
  Start(1212);
  Pick(2, 2);
  Pick(2, 2);  // eye and target coincide
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Blickpunkt");
  EXPECT_EQ(AuxLineCount(), 0);
  Pick(2, 8);
  ASSERT_EQ(AuxLineCount(), 3);
  Key(kCodeBackspace);
  EXPECT_EQ(AuxLineCount(), 0);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Blickpunkt");
  Pick(4, 8);  // the eye is kept
  Key(kCodeF1);
  EXPECT_EQ(CALLG.view.kind, 5);
  ExpectScreen({6, 14, 1.7}, 50, 40);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Definieren einer Perspektive: Augpunkt");
  // The heights and the angle wait for their points; the next command has them all.
  Pick(4, 8);
  EXPECT_EQ(FindParameter(5037)->IsDisabled(), 0);
  EXPECT_NE(FindParameter(5038)->IsDisabled(), 0);
  RegisterTableCommands(view.Manager(), {1211});
  Run(1211);
  for (const int32_t id : {5037, 5038, 5960}) EXPECT_EQ(FindParameter(id)->IsDisabled(), 0) << id;
}

// A walk step looks from the first point towards the second at the eye height.
TEST_F(ViewDefinition, AWalkStepLooksAlongTheStep) {
  Start(1212);
  int32_t error = 1;
  GEHANS(0, 0, 1.7, 10, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 5);
  ExpectScreen({10, 0, 1.7}, 50, 40);
  ExpectScreen({0.1, 0, 1.7}, 50, 40);
  ExpectScreen({10, -1, 1.7}, 50 + 0.1 / 10 * 1, 40);
  ExpectScreen({20, -2, 3.7}, 50 + 0.1 / 10 * 1, 40 + 0.1 / 10 * 1);
}

// The perspective's field of view (a triangle) and the walk's (its edges and
// the line of sight) follow the cursor.
TEST_F(ViewDefinition, TheConeFollowsTheCursor) {
  struct Case {
    int32_t id;
    void (*feedback)(GraphikOutput& output, CursorTrack& track, int32_t draw);
    std::array<double, 4> lines[3];
  };
  // tan(45 degrees) = 1: from the eye (0, 0) to the cursor (0, 10).
  const Case cases[] = {
      {1212, PerspectiveConeFeedback, {{0, 0, 10, 10}, {10, 10, -10, 10}, {-10, 10, 0, 0}}},
      {2216, WalkConeFeedback, {{0, 0, 0, 10}, {-10, 10, 0, 0}, {0, 0, 10, 10}}},
  };
  SetParI(5031, 1);  // the top view, where the walk takes its points
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Lines lines;
    Start(c.id);
    Pick(0, 0);
    CursorTrack& track = view.Track();
    track.effectiveX = 0;
    track.effectiveY = 10;
    c.feedback(lines, track, 1);
    ASSERT_EQ(lines.seen.size(), 3u);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(lines.seen[i][j], c.lines[i][j], 1e-9);
  }
}

// The orbit's clock: each reading gives the next time of the list.
std::vector<double> g_times;
std::size_t g_nextTime = 0;
double ListedTime() { return g_nextTime < g_times.size() ? g_times[g_nextTime++] : g_times.back(); }

// A progress that lets a fixed number of frames run, then cancels.
class FrameProgress : public RealtimeProgress {
 public:
  void Open(int32_t) override { ++opened; }
  void Show(int32_t percent) override { shown.push_back(percent); }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool KeepGoing() override { return frames-- > 0; }
  void Close() override { ++closed; }
  int frames = 0, opened = 0, closed = 0;
  std::vector<int32_t> shown;
  std::vector<std::string> messages;
};

// Centre (0, 0) and the eye's start (10, 0), both 1.7 high, turns of 30 s.
class CameraOrbit : public ViewDefinition {
 protected:
  void SetUp() override {
    ViewDefinition::SetUp();
    previousProgress = SetRealtimeProgress(&progress);
    previousClock = SetOrbitClock(ListedTime);
    SetOrbitFraction(0);
    SetParI(5031, 1);
    Start(2217);
  }
  void TearDown() override {
    SetOrbitClock(previousClock);
    SetRealtimeProgress(previousProgress);
    ViewDefinition::TearDown();
  }
  // One run of F1 over the clock's readings, frames long.
  void RunOrbit(std::vector<double> times, int frames) {
    g_times = std::move(times);
    g_nextTime = 0;
    progress.frames = frames;
    progress.shown.clear();
    Key(kCodeF1);
  }
  // The eye stands at the angle around the centre, radius 10: the centre
  // and the point beyond it on the line of sight meet at the window's middle.
  static void ExpectEyeAt(double degrees) {
    const double a = degrees * kKernelPi / 180;
    ExpectScreen({0, 0, 1.7}, 50, 40);
    ExpectScreen({-10 * std::cos(a), -10 * std::sin(a), 1.7}, 50, 40);
    ExpectScreen({0, 0, 2.7}, 50, 40 + 0.1 / 10);
  }
  FrameProgress progress;
  RealtimeProgress* previousProgress = nullptr;
  OrbitClock previousClock = nullptr;
};

TEST_F(CameraOrbit, CentreAndEyeSetUpTheRealtimePerspective) {
  EXPECT_EQ(ViewPrompt(), "Objektmittelpunkt = <ESC>");
  Key(kCodeF1);  // nothing to turn yet
  EXPECT_EQ(progress.opened, 0);
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Startposition (Augpunkt) = <ESC>");
  FindParameter(6024)->SetText("Blick");
  Pick(10, 0);
  EXPECT_EQ(ViewPrompt(), "Drehen ... <F1>");
  EXPECT_EQ(CALLG.view.kind, 5);
  EXPECT_EQ(ParI(5157), 4) << "the real-time view";
  EXPECT_EQ(FindParameter(6024)->GetText(0), "") << "no longer a named perspective";
  ExpectEyeAt(0);
  // A point after the set-up starts a new definition.
  Pick(3, 3);
  EXPECT_EQ(ViewPrompt(), "Objektmittelpunkt = <ESC>");
}

TEST_F(CameraOrbit, PointsOutsideTheTopViewAreNotTaken) {
  SetParI(5031, 8);
  Pick(0, 0);
  EXPECT_EQ(ViewPrompt(), "Objektmittelpunkt = <ESC>");
}

TEST_F(CameraOrbit, TheTurnFollowsTheClockAndGoesOnWhereItStopped) {
  Pick(0, 0);
  Pick(10, 0);
  SetParI(5723, 2);  // ticked: counter-clockwise in the plan
  RunOrbit({0, 12000}, 1);
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{40}));
  EXPECT_EQ(progress.messages.back(), " 12.00 sec.");
  EXPECT_EQ(progress.closed, 1);
  EXPECT_NEAR(OrbitFraction(), 0.4, 1e-12);
  ExpectEyeAt(144);
  // The other direction starts at the same eye, at 60 % of its turn.
  SetParI(5723, 1);
  RunOrbit({5000, 5000}, 1);
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{60}));
  ExpectEyeAt(144);
  EXPECT_NEAR(OrbitFraction(), 0.4, 1e-12);
  RunOrbit({0, 3000}, 1);  // 10 % on: clockwise
  ExpectEyeAt(108);
  EXPECT_NEAR(OrbitFraction(), 0.3, 1e-12);
  // Past a whole turn a new one starts at 0.
  SetParI(5723, 2);
  RunOrbit({0, 9000, 30000, 33000}, 3);
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{60, 0, 10}));
  ExpectEyeAt(36);
}

TEST_F(CameraOrbit, TheFeedbackShowsTheCircleAndTheFieldOfView) {
  Pick(0, 0);
  Lines lines;
  CursorTrack& track = view.Track();
  track.effectiveX = 10;
  track.effectiveY = 0;
  OrbitFeedback(lines, track, 1);
  ASSERT_EQ(lines.circles.size(), 1u);
  EXPECT_NEAR(lines.circles[0][2], 10, 1e-12);
  ASSERT_EQ(lines.seen.size(), 2u);
  const std::array<double, 4> expected[2] = {{0, -10, 10, 0}, {10, 0, 0, 10}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(lines.seen[i][j], expected[i][j], 1e-9);
}

}  // namespace
