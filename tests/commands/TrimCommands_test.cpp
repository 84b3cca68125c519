// The trim and corner commands driven through the command manager with a
// recorded pick: the single-pick and the cutting-line modes, one undo step
// per trim.
#include <vector>

#include "InputTestEnv.h"
#include "WallOpeningEnv.h"
#include "commands/CommandTable.h"
#include "commands/TrimCommands.h"
#include "commands/UndoCommands.h"
#include "graphics/ScreenStartup.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "params/ParamRegistry.h"
#include "store/PktMem.h"
#include "support/UndoRedo.h"

namespace {

// The pick that the next trim pick answers with, by kind.
TrimPick g_next[4];

void RecordedPick(int32_t kind, double, double, TrimPick& found) { found = g_next[kind]; }

class TrimCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    RegisterTableCommandsAndEnd({1361, 1362});
    UNDOINIT();
    previous = SetTrimPicker(RecordedPick);
    low = Polygon(0, 0, 10, 0);
    high = Polygon(0, 5, 10, 5);
    boundary = Line(8, -10, 8, 10);
  }
  void TearDown() override {
    SetTrimPicker(previous);
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static int32_t Line(double x1, double y1, double x2, double y2) {
    int32_t obj = 0;
    const int32_t points[2] = {PktMemNew(x1, y1, 0), PktMemNew(x2, y2, 0)};
    PUTLIN(obj, 1, 1, points);
    return obj;
  }
  static int32_t Polygon(double x1, double y1, double x2, double y2) {
    int32_t poly = 0;
    PUTPOLY(poly, 0, LISPUSH(0, Line(x1, y1, x2, y2)), 0, 0);
    ADDOBJ(poly);
    return poly;
  }
  // The right end of the active polygon's only line on the height y.
  static double RightEnd(double y) {
    double right = -1.0;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      if (OBJAKTIV(obj) == 0 || GETTYP(obj) != 5) continue;
      int32_t c, t, a, r, pen = 0, lineType = 0, p[2] = {0, 0};
      GETOBJ(LISVAL(GETATT(obj, 11)), c, t, a, r);
      GETLIN(r, pen, lineType, p);
      double x0, y0, z0, x1, y1, z1;
      PktMemGet(p[0], x0, y0, z0);
      PktMemGet(p[1], x1, y1, z1);
      if (std::fabs(y0 - y) < 1e-9) right = std::max(x0, x1);
    }
    return right;
  }

  TrimPickFn previous = nullptr;
  int32_t low = 0, high = 0, boundary = 0;
};

TEST_F(TrimCommandTest, SinglePicksTrimTheFirstFigureAtTheSecond) {
  SetParI(6009, 1);
  Run(1361);
  EXPECT_EQ(ViewPrompt(), "Verschneiden: 1. Figur");
  g_next[1] = {{2, 0, 0}, LISVAL(GETATT(low, 11)), low, -1};
  view.Manager().InputPoint(view, 2, 0, 0);
  EXPECT_EQ(ViewPrompt(), "Verschneiden: 2. Figur");
  g_next[2] = {{8, 3, 0}, boundary, -1, -1};
  view.Manager().InputPoint(view, 8, 3, 0);
  EXPECT_EQ(ViewPrompt(), "Verschneiden: 1. Figur");
  EXPECT_DOUBLE_EQ(RightEnd(0), 8.0);
  EXPECT_DOUBLE_EQ(RightEnd(5), 10.0);
  Undo();
  EXPECT_DOUBLE_EQ(RightEnd(0), 10.0);
}

// While the first figure waits for its boundary the input is open; F1 gives
// the first figure up, so that the next pick is a first figure again.
TEST_F(TrimCommandTest, F1GivesTheFirstFigureUp) {
  SetParI(6009, 1);
  Run(1361);
  g_next[1] = {{2, 0, 0}, LISVAL(GETATT(low, 11)), low, -1};
  view.Manager().InputPoint(view, 2, 0, 0);
  EXPECT_EQ(CUNDO.inputState, 2);
  view.Manager().InputKey(view, kCodeF1);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(ViewPrompt(), "Verschneiden: 1. Figur");
  g_next[1] = {{2, 5, 0}, LISVAL(GETATT(high, 11)), high, -1};
  view.Manager().InputPoint(view, 2, 5, 0);
  g_next[2] = {{8, 3, 0}, boundary, -1, -1};
  view.Manager().InputPoint(view, 8, 3, 0);
  EXPECT_DOUBLE_EQ(RightEnd(5), 8.0);
  EXPECT_DOUBLE_EQ(RightEnd(0), 10.0);
}

TEST_F(TrimCommandTest, ACuttingLineTrimsEveryCrossedEdgeInOneUndoStep) {
  SetParI(6009, 2);
  Run(1361);
  view.Manager().InputPoint(view, 3, -1, 0);
  view.Manager().InputPoint(view, 3, 6, 0);
  auto* multi = dynamic_cast<Cmd_Multi*>(view.Manager().Current().command);
  ASSERT_NE(multi, nullptr);
  auto* line = dynamic_cast<Cmd_TRIM_VERS_Line*>(multi->ActiveSub());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Crossings(), 2u);
  EXPECT_EQ(ViewPrompt(), "Verschneiden: 2. Figur");
  g_next[2] = {{8, 3, 0}, boundary, -1, -1};
  view.Manager().InputPoint(view, 8, 3, 0);
  EXPECT_EQ(line->Crossings(), 0u);
  EXPECT_DOUBLE_EQ(RightEnd(0), 8.0);
  EXPECT_DOUBLE_EQ(RightEnd(5), 8.0);
  Undo();
  EXPECT_DOUBLE_EQ(RightEnd(0), 10.0);
  EXPECT_DOUBLE_EQ(RightEnd(5), 10.0);
}

// The polygon wall end (5739 = 1): the first pick takes the wall's corner,
// the polygon starts there, F1 gives the end its outline in one undo step;
// Backspace on the first point gives the corner back.
class TrimWallEndCommandTest : public WallEditingTest {
 protected:
  void SetUp() override {
    WallEditingTest::SetUp();
    RegisterTableCommandsAndEnd({1365});
    previous = SetTrimPicker(RecordedPick);
    wall = wallopen::Walls({{0, 0}, {10, 0}}).front();
    const std::vector<int32_t> end = ListValues(wallopen::Wall(wall).edges[Ao::Wand::BottomBack]);
    ASSERT_EQ(end.size(), 1u);
    edge = end.front();
    const AFigur f(edge, 1);
    corner = f.pt[0];
    other = f.pt[1];
  }
  void TearDown() override {
    view.Manager().Execute(view, 1388, 0);
    SetTrimPicker(previous);
    WallEditingTest::TearDown();
  }
  Cmd_TRIM_WEND_Poly& Poly() {
    auto* multi = static_cast<Cmd_Multi*>(view.Manager().Current().command);
    return *static_cast<Cmd_TRIM_WEND_Poly*>(multi->ActiveSub());
  }
  int32_t ActiveWall() {
    int32_t found = 0;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (OBJAKTIV(obj) != 0 && GETTYP(obj) == Ao::Wand::kTypeCode) found = obj;
    return found;
  }

  TrimPickFn previous = nullptr;
  int32_t wall = 0, edge = 0;
  Punkt3D corner, other;
};

TEST_F(TrimWallEndCommandTest, TheDrawnPolygonBecomesTheWallEnd) {
  SetParI(5739, 1);
  Run(1365);
  EXPECT_EQ(ViewPrompt(), "Definiere Wandende");
  g_next[3] = {{corner.x, corner.y, 0}, edge, wall, -1};
  view.Manager().InputPoint(view, corner.x, corner.y, 0);
  EXPECT_EQ(Poly().WallEndState(), 1);
  EXPECT_EQ(ViewPrompt().rfind("Wandende", 0), 0u) << ViewPrompt();
  const double tipX = corner.x + 0.5, tipY = (corner.y + other.y) / 2.0;
  view.Manager().InputPoint(view, tipX, tipY, 0);
  view.Manager().InputKey(view, kCodeF1);
  EXPECT_EQ(Poly().WallEndState(), 0);
  // The wall keeps its number with the new end.
  EXPECT_EQ(ActiveWall(), wall);
  EXPECT_EQ(OBJAKTIV(wall), 1);
  const std::vector<int32_t> end = ListValues(wallopen::Wall(wall).edges[Ao::Wand::BottomBack]);
  ASSERT_EQ(end.size(), 2u);
  double farthest = 0.0;
  for (int32_t f : end) {
    const AFigur c(f, 1);
    farthest = std::max({farthest, c.pt[0].x, c.pt[1].x});
  }
  EXPECT_NEAR(farthest, tipX, 1e-9);
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ActiveWall(), wall);
  EXPECT_EQ(ListValues(wallopen::Wall(wall).edges[Ao::Wand::BottomBack]).size(), 1u);
}

TEST_F(TrimWallEndCommandTest, BackspaceOnTheFirstPointGivesTheCornerBack) {
  SetParI(5739, 1);
  Run(1365);
  g_next[3] = {{corner.x, corner.y, 0}, edge, wall, -1};
  view.Manager().InputPoint(view, corner.x, corner.y, 0);
  ASSERT_EQ(Poly().WallEndState(), 1);
  view.Manager().InputKey(view, kCodeBackspace);
  EXPECT_EQ(Poly().WallEndState(), 0);
  EXPECT_EQ(ViewPrompt(), "Definiere Wandende");
  view.Manager().InputKey(view, kCodeF1);
  EXPECT_EQ(ActiveWall(), wall);
}

}  // namespace
