#include "commands/Cmd_EinPunkt.h"

#include <memory>
#include <vector>

#include "commands/Cmd_EinLine.h"
#include "commands/UndoCommands.h"
#include "commands/InputTestEnv.h"
#include "kernel/marker_points.h"
#include "kernel/undo_journal.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kCommandId = 1801;

// Takes points into a list; every point opens input.
class PointList : public Cmd_EinPunkt {
 public:
  PointList() : Cmd_EinPunkt(kCommandId, 2) {
    cursorFlag = 1;
    menuLayerParam = kParDimensionMenuLayer;
  }
  void AddPoint(double x, double y) override {
    points.push_back({x, y});
    inputActive = 1;
  }
  void UndoPoint() override {
    if (!points.empty()) points.pop_back();
    if (points.empty()) Reset();
  }
  struct XY {
    double x, y;
  };
  std::vector<XY> points;
};

class PointInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    auto owned = std::make_unique<PointList>();
    command = owned.get();
    view.Manager().Register(kCommandId, kKindInput, std::move(owned));
    view.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
  }
  void Start() { view.Manager().Execute(view, kCommandId, 0); }
  void Pick(double x, double y) { view.Manager().InputPoint(view, x, y, 0); }
  void Key(int32_t code) { view.Manager().InputKey(view, code); }
  PointList* command = nullptr;
};

TEST_F(PointInputTest, AFrozenOrLockedLayerIsReportedOnceAtTheFirstPointAndThePointIsTaken) {
  struct Case {
    int frozen, locked;
    const char* text;
  } cases[] = {
      {1, 0, "Ebene Eins ist gefroren !\n"},
      {0, 1, "Ebene [Eins] ist gesperrt !\n"},
      {1, 1, "Ebene [Eins] ist gesperrt !\n"},
  };
  SetParI(kParCurrentLayer, 1);
  Start();
  for (const Case& c : cases) {
    layers.SetFrozen(1, c.frozen);
    layers.SetLocked(1, c.locked);
    boxes.texts.clear();
    command->Reset();
    command->points.clear();
    Pick(1, 1);
    Pick(2, 2);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{c.text}));
    EXPECT_EQ(command->points.size(), 2u);
  }
}

TEST_F(PointInputTest, TheUndoJournalMirrorsTheOpenSequenceUntilTheCommandEnds) {
  Start();
  EXPECT_EQ(CUNDO.inputState, 0);
  Pick(1, 1);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeF1);
  EXPECT_EQ(CUNDO.inputState, 0);
  Pick(1, 1);
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(CUNDO.inputState, 0);
}

TEST_F(PointInputTest, OtherKeysChangeNothing) {
  Start();
  Pick(1, 1);
  const std::u16string prompt = view.Manager().GetCurrentPrompt();
  EXPECT_EQ(command->Key(view, 510), 1);
  EXPECT_EQ(command->points.size(), 1u);
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), prompt);
}

TEST_F(PointInputTest, BackspaceFirstReleasesAPlacementTiedToABasePoint) {
  Start();
  Pick(1, 1);
  Pick(2, 2);
  CursorTrackMode tied;
  tied.placementMode = 3;
  view.Track().SetMode(view, tied, 1);
  ASSERT_EQ(view.GetPlacementMode(), 3);
  Key(kCodeBackspace);
  EXPECT_EQ(command->points.size(), 2u);
  EXPECT_EQ(view.GetPlacementMode(), 1);
  Key(kCodeBackspace);
  EXPECT_EQ(command->points.size(), 1u);
}

TEST_F(PointInputTest, TheMenuLayerFollowsTheCurrentLayerKeepingItsSign) {
  Start();
  for (auto [menu, expected] : {std::pair{-6, ~3}, std::pair{7, 3}}) {
    SetParI(kParDimensionMenuLayer, menu);
    SetParI(kParCurrentLayer, 3);
    command->ParameterChanged(view, kParCurrentLayer, 1);
    EXPECT_EQ(ParI(kParDimensionMenuLayer), expected);
  }
}

TEST_F(PointInputTest, StartMakesTheMenuLayerCurrentAndKeepsTheLayerChangeMode) {
  SetParI(5670, 2);
  SetParI(kParDimensionMenuLayer, 2);
  Start();
  EXPECT_EQ(ParI(kParCurrentLayer), 2);
  EXPECT_EQ(ParI(5670), 2);
  // A menu layer that follows the current layer only records it.
  SetParI(kParDimensionMenuLayer, ~0);
  SetParI(kParCurrentLayer, 3);
  command->Start(view, 0, 0);
  EXPECT_EQ(ParI(kParCurrentLayer), 3);
  EXPECT_EQ(ParI(kParDimensionMenuLayer), ~3);
}

// ---- markers and the line base

TEST_F(InputTest, MarkerSlotsReuseHolesAndShrinkOnlyFromTheTop) {
  int32_t s[4] = {};
  for (int i = 0; i < 3; ++i) MARKPKTSETZ(1.0 * i, 0.0, 0.0, s[i]);
  EXPECT_EQ(s[2], 3);
  int32_t second = s[1];
  MARKPKTLOES(second);
  EXPECT_EQ(second, 0);
  MARKPKTSETZ(5.0, 0.0, 0.0, s[3]);
  EXPECT_EQ(s[3], 2);
  EXPECT_EQ(CALLG.markerCount, 3);
  EXPECT_EQ(MARKPKTLOES(s[2]), 2);
  EXPECT_EQ(MARKPKTLOES(s[0]), 2);
  int32_t none = 0;
  EXPECT_EQ(MARKPKTLOES(none), 2);
  // The table has ten slots; an eleventh request is refused.
  int32_t slots[10] = {};
  for (int32_t& slot : slots) MARKPKTSETZ(0.0, 0.0, 0.0, slot);
  EXPECT_EQ(slots[8], 10);
  EXPECT_EQ(slots[9], 0);
}

TEST_F(InputTest, MarkerHoldsItsPointAtTheHeightOfItsParameter) {
  SetPar(5332, 2.5);
  Marker m;
  m.SetZParam(5332);
  m.SetXY(3, 4);
  double x = 0, y = 0;
  m.GetPoint(x, y);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 4);
  double px, py, pz;
  PKTGET(m.GetPointNumber(), px, py, pz);
  EXPECT_DOUBLE_EQ(pz, 2.5);
  m.Clear();
  m.Clear();
  EXPECT_EQ(m.GetPointNumber(), 0);
}

class TrimLine : public Cmd_EinLine {
 public:
  TrimLine() : Cmd_EinLine(0) {}
  int32_t LineDefined(double x, double y) override {
    if (!accept) return 0;
    lines.push_back({firstPoint[0], firstPoint[1], x, y});
    inputActive = 2;
    return 1;
  }
  bool accept = true;
  std::vector<std::vector<double>> lines;
};

TEST_F(InputTest, TheLineBaseKeepsItsFirstPointWhenTheLineIsRefused) {
  auto owned = std::make_unique<TrimLine>();
  TrimLine* line = owned.get();
  view.Manager().Register(1700, kKindInput, std::move(owned));
  view.Manager().Execute(view, 1700, 0);
  line->accept = false;
  view.Manager().InputPoint(view, 1, 2, 0);
  EXPECT_EQ(ViewPrompt(), "Definitionslinie Endpunkt");
  view.Manager().InputPoint(view, 5, 6, 0);
  EXPECT_EQ(line->InputActive(), 1);
  line->accept = true;
  view.Manager().InputPoint(view, 5, 6, 0);
  EXPECT_EQ(line->lines, (std::vector<std::vector<double>>{{1, 2, 5, 6}}));
  EXPECT_EQ(CALLG.markerCount, 0);
  // Backspace after the first point takes only that point back.
  line->Reset();
  view.Manager().InputPoint(view, 1, 2, 0);
  view.Manager().InputKey(view, kCodeBackspace);
  EXPECT_EQ(line->InputActive(), 0);
  EXPECT_EQ(ViewPrompt(), "Definitionslinie Anfangspunkt");
  EXPECT_EQ(CALLG.markerCount, 0);
}

}  // namespace
