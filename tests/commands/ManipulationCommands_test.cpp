// The move, copy, mirror and delete commands driven through the command
// manager: marking by window, start and end points, handing the selection
// from one command to the next, and undo.
#include <string>
#include <vector>

#include "InputTestEnv.h"
#include "LineElements.h"
#include "commands/CommandTable.h"
#include "commands/DeleteCommands.h"
#include "commands/ManipulationCommands.h"
#include "commands/UndoCommands.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/manipulation.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/list_walkers.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/points.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "store/PktMem.h"

namespace {


class ManipulationCommandTest : public TwoLinesTest {
 protected:
  void SetUp() override {
    TwoLinesTest::SetUp();
    RegisterTableCommandsAndEnd({1020, 1021, 1251, 1252, 1253, 1254, 1256, 1257, 1261, 1262, 1263, 1264});
  }
  void TearDown() override {
    MANPREFLOES();
    TwoLinesTest::TearDown();
  }
  void Pick(double x, double y, int32_t keys = 0) { view.Manager().InputPoint(view, x, y, keys); }
};

TEST_F(ManipulationCommandTest, MoveByStartAndEndPointsThenUndo) {
  Run(1261);
  MarkFirstLine();
  Key(kCodeF1);  // the marking ends; the last corner is the proposed start
  Pick(5, 5);    // the start point
  Pick(15, 25);
  EXPECT_EQ(LineEnds(line), (std::vector<double>{15, 25, 30, 25}));
  Pick(16, 25);  // the next end point moves on from the previous one
  EXPECT_EQ(LineEnds(line), (std::vector<double>{16, 25, 31, 25}));
  EXPECT_EQ(LineEnds(other), (std::vector<double>{100, 100, 120, 100}));
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  UNDOAUSF(result);
  EXPECT_EQ(LineEnds(line), (std::vector<double>{5, 5, 20, 5}));
}

TEST_F(ManipulationCommandTest, CopyTakesOverTheMoveAndPlacesEachCopyFromTheStartPoint) {
  Run(1261);
  MarkFirstLine();
  Key(kCodeF1);
  Pick(5, 5);
  Run(1262);  // state 3 and the selection are handed over
  Pick(5, 15);
  Pick(5, 25);
  std::vector<std::vector<double>> lines;
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (LISNEXT(cursor, obj)) lines.push_back(LineEnds(obj));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], (std::vector<double>{5, 15, 20, 15}));
  EXPECT_EQ(lines[3], (std::vector<double>{5, 25, 20, 25}));
  Key(kCodeF1);  // the selection ends
  EXPECT_EQ(ViewPrompt(), "Kopieren: Markieren = <ESC>, Definition Ende = <F1>");
}

TEST_F(ManipulationCommandTest, MirrorAboutAHorizontalAxisThenBackspaceStepsBack) {
  Run(1263);
  MarkFirstLine();
  Key(kCodeF1);
  EXPECT_EQ(ViewPrompt(), "Verschieben: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>");
  Pick(0, 10);
  Pick(0, 10);  // the same point again is refused
  EXPECT_EQ(ViewPrompt(), "Verschieben: Spiegelachse 2.Punkt = <ESC>, Ende = <F1>");
  Pick(30, 10);
  Key(kCodeBackspace);  // the axis goes, the first point is asked again
  EXPECT_EQ(ViewPrompt(), "Verschieben: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>");
  Pick(0, 10);
  Pick(30, 10);
  Pick(70, 70);  // a point anywhere confirms
  EXPECT_EQ(LineEnds(line), (std::vector<double>{5, 15, 20, 15}));
}

// Each command of the family asks for the points of its own states in its own words.
TEST_F(ManipulationCommandTest, EachCommandPromptsForTheStatesAfterTheMarking) {
  struct Case {
    int32_t id;
    std::vector<std::string> prompts;  // after F1, then after each point
  };
  const Case cases[] = {
      {1261,
       {"Verschieben: Anfangspunkt = <ESC>, Anfangspunkt OK = <F1>", "Verschieben: Endpunkt = <ESC>, Ende = <F1>"}},
      {1262, {"Kopieren: Anfangspunkt = <ESC>, Anfangspunkt OK = <F1>", "Kopieren: Endpunkt = <ESC>, Ende = <F1>"}},
      {1263,
       {"Verschieben: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>",
        "Verschieben: Spiegelachse 2.Punkt = <ESC>, Ende = <F1>", "Verschieben: Spiegeln = <ESC>, Ende = <F1>"}},
      {1264,
       {"Kopieren: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>", "Kopieren: Spiegelachse 2.Punkt = <ESC>, Ende = <F1>",
        "Kopieren: Spiegeln = <ESC>, Ende = <F1>"}},
  };
  for (const Case& c : cases) {
    Run(c.id);
    MarkFirstLine();
    Key(kCodeF1);
    const double points[][2] = {{5, 5}, {30, 10}};
    for (size_t i = 0; i < c.prompts.size(); ++i) {
      EXPECT_EQ(ViewPrompt(), c.prompts[i]) << c.id << " state " << i;
      if (i + 1 < c.prompts.size()) Pick(points[i][0], points[i][1]);
    }
    Run(1388);
  }
}

TEST_F(ManipulationCommandTest, DeleteHidesTheMarkedElementsInOneStep) {
  Run(1251);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Kein(e) Element(e) definiert"), std::string::npos);
  Pick(0, 0, kCtrl);
  Pick(130, 130);
  Key(kCodeF1);
  EXPECT_EQ(OBJAKTIV(line), 0);
  EXPECT_EQ(OBJAKTIV(other), 0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(OBJAKTIV(line), 1);
  EXPECT_EQ(OBJAKTIV(other), 1);
}

}  // namespace

namespace {

TEST_F(ManipulationCommandTest, ConstructionLinesOfTheColourGoInOneStep) {
  const auto polygon = [](double x, int32_t pen2) {
    int32_t a = 0, b = 0, obj = 0;
    const int32_t p[3] = {PktMemNew(x, 0, 0), PktMemNew(x + 5, 0, 0), PktMemNew(x, 5, 0)};
    const int32_t ab[2] = {p[0], p[1]}, bc[2] = {p[1], p[2]};
    PUTLIN(a, 3, 1, ab);
    PUTLIN(b, pen2, 1, bc);
    PUTPOLY(obj, 0, LISPUSH(LISPUSH(0, b), a), 0, 0);
    ADDOBJ(obj);
    return obj;
  };
  const int32_t helper = polygon(0, 3);
  const int32_t drawn = polygon(50, 4);
  SetParI(5085, 3);
  Run(1254);
  Key(kCodeF1);
  EXPECT_EQ(OBJAKTIV(helper), 0);
  EXPECT_EQ(OBJAKTIV(drawn), 1);
  EXPECT_EQ(OBJAKTIV(line), 1);
  Key(kCodeF1);  // nothing left of that colour
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Kein Element vorhanden"), std::string::npos);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(OBJAKTIV(helper), 1);
}

TEST_F(ManipulationCommandTest, CutInputBackspaceTakesBackPicksThenTheLine) {
  // Two polygons: the cut picks elements, not loose lines.
  for (double x : {0.0, 100.0}) {
    int32_t a = 0, obj = 0;
    const int32_t ab[2] = {PktMemNew(x, 40, 0), PktMemNew(x + 20, 40, 0)};
    PUTLIN(a, 1, 1, ab);
    PUTPOLY(obj, 0, LISPUSH(0, a), 0, 0);
    ADDOBJ(obj);
  }
  Run(1252);
  EXPECT_EQ(ViewPrompt(), "Schnittlinie 1. Punkt");
  Pick(10, -10);
  Pick(10, -10);  // the same point: refused, the second point is still asked
  EXPECT_EQ(ViewPrompt(), "Schnittlinie 2. Punkt");
  Pick(10, 50);
  EXPECT_EQ(ViewPrompt(), "Elemente definieren = <ESC>, Abschneiden = <F1>");
  Pick(6, 40);
  Pick(110, 40);
  Pick(6, 40);  // picked already
  int32_t picked = 0;
  GETMARKLIS(4, picked);
  EXPECT_EQ(LENLIS(picked), 2);
  Key(kCodeBackspace);
  GETMARKLIS(4, picked);
  EXPECT_EQ(LENLIS(picked), 1);
  Key(kCodeBackspace);
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Schnittlinie 1. Punkt");
  EXPECT_EQ(CALLG.auxGeo[0], 0);  // the cut line is gone
}

TEST_F(ManipulationCommandTest, CutOffAndSplitReplaceThePickedPolygonInOneUndoStep) {
  auto polygon = [] {
    int32_t a = 0, obj = 0;
    const int32_t ab[2] = {PktMemNew(0, 40, 0), PktMemNew(20, 40, 0)};
    PUTLIN(a, 1, 1, ab);
    PUTPOLY(obj, 0, LISPUSH(0, a), 0, 0);
    ADDOBJ(obj);
    return obj;
  };
  // The x of the ends of a polygon's figures, in order.
  auto ends = [](int32_t obj) {
    std::vector<double> xs;
    for (int32_t figure : ListValues(GETATT11(obj))) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
      for (int32_t i : {0, n - 1}) {
        double x = 0, y = 0, z = 0;
        GETPKT(pts[i], x, y, z);
        xs.push_back(x);
      }
    }
    return xs;
  };
  const int32_t first = polygon();
  Run(1252);
  Pick(10, -10);
  Pick(10, 50);
  Pick(6, 40);  // the left part goes
  Key(kCodeF1);
  EXPECT_EQ(OBJAKTIV(first), 0);
  const int32_t rest = LASTLIS(GETOBJLIS());
  ASSERT_NE(rest, first);
  EXPECT_EQ(ends(rest), (std::vector<double>{10.0, 20.0}));
  EXPECT_EQ(ViewPrompt(), "Schnittlinie 1. Punkt");
  EXPECT_EQ(CALLG.auxGeo[0], 0);

  const int32_t second = polygon();
  Run(1253);
  Pick(15, -10);
  Pick(15, 50);
  Pick(5, 40);
  Key(kCodeF1);
  EXPECT_EQ(OBJAKTIV(second), 0);
  const std::vector<int32_t> all = ListValues(GETOBJLIS());
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(ends(all[all.size() - 2]), (std::vector<double>{0.0, 15.0}));
  EXPECT_EQ(ends(all.back()), (std::vector<double>{15.0, 20.0}));

  // Each finish was one step.
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(OBJAKTIV(second), 1);
  EXPECT_EQ(OBJAKTIV(all.back()), 0);
  EXPECT_EQ(OBJAKTIV(rest), 1);
  UNDOAUSF(result);
  EXPECT_EQ(OBJAKTIV(first), 1);
  EXPECT_EQ(OBJAKTIV(rest), 0);
}

}  // namespace

namespace {

TEST_F(ManipulationCommandTest, SwitchingBetweenTheFamilyKeepsTheSelectionAndDropsMarkersAndAxes) {
  SetPar(5024, 0.5);
  SetParI(5060, 3);
  Run(1261);  // started from outside the family: the transformation is reset
  EXPECT_EQ(FindParameter(5024)->GetDouble(), 0.0);
  EXPECT_EQ(ParI(5060), 0);
  EXPECT_EQ(ParI(5027), 1);
  MarkFirstLine();
  Key(kCodeF1);
  Pick(5, 5);
  ASSERT_NE(ManipulationMarker(), 0);
  Run(1263);  // the start marker goes, the mirror asks for its axis
  EXPECT_EQ(ManipulationMarker(), 0);
  EXPECT_EQ(ViewPrompt(), "Verschieben: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>");
  Pick(0, 10);
  Pick(30, 10);
  EXPECT_NE(CALLG.auxGeo[1], 0);
  Run(1261);  // the axis goes; state 2 without a start marker
  EXPECT_EQ(CALLG.auxGeo[1], 0);
  EXPECT_EQ(ViewPrompt(), "Verschieben: Anfangspunkt = <ESC>, Anfangspunkt OK = <F1>");
  Key(kCodeF1);  // no start marker: nothing happens
  EXPECT_EQ(ViewPrompt(), "Verschieben: Anfangspunkt = <ESC>, Anfangspunkt OK = <F1>");
  Pick(5, 5);
  Pick(5, 6);
  EXPECT_EQ(LineEnds(line), (std::vector<double>{5, 6, 20, 6}));
  Run(1388);  // another command ends the selection
  int32_t slot = 0;
  GETMARKLIS(4, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(ManipulationMarker(), 0);
}

// The selection of a copy, handed to the mirror copy, is copied mirrored.
TEST_F(ManipulationCommandTest, AMirroredCopyOfTheSelectionHandedOverFromTheCopy) {
  Run(1262);
  MarkFirstLine();
  Key(kCodeF1);
  Pick(5, 5);
  Pick(5, 45);  // a copy, 40 above
  Run(1264);    // the selection goes on, the mirror asks for its axis
  EXPECT_EQ(ViewPrompt(), "Kopieren: Spiegelachse 1.Punkt = <ESC>, Ende = <F1>");
  Pick(0, 10);
  Pick(30, 10);
  Pick(70, 70);
  std::vector<std::vector<double>> lines;
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (LISNEXT(cursor, obj)) lines.push_back(LineEnds(obj));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<double>{5, 5, 20, 5}));
  EXPECT_EQ(lines[2], (std::vector<double>{5, 45, 20, 45}));
  EXPECT_EQ(lines[3], (std::vector<double>{5, 15, 20, 15}));
}

}  // namespace
