// The roof input: a roof over a room by its outline and slopes, and by its
// eaves and ridge.
#include "commands/RoofInputCommands.h"

#include <cmath>
#include <map>
#include <memory>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kRoof = 1204;

class RoofInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommandsAndEnd({1201, 1202, 1204, 1205, 1539});
    SetPar(5488, 2.5);
    SetPar(5489, 5.0);
    SetPar(5441, 0.2);
    SetParI(kParInputForm, 1);
    // Picks reach 2 units around the cursor.
    SnapWindow(20);
  }
  static double GetParDouble(int32_t id) { return FindParameter(id)->GetDouble(); }
  // The eaves of an 8 by 8 square, counter-clockwise, and F1.
  void SquareEaves() {
    Rectangle(0, 0, 8, 8);
  }
  void Start() { view.Manager().Execute(view, kRoof, 0); }

  // Four walls around a room of 10 by 6, 2.5 high, 0.3 thick.
  void BuildRoom() {
    const double boxes[4][4] = {{0, 0, 10, 0.3}, {9.7, 0, 0.3, 6}, {0, 5.7, 10, 0.3}, {0, 0, 0.3, 6}};
    for (const auto& b : boxes) {
      const sectiontest::BoxFaces box = sectiontest::BuildBox(b[0], b[1], 0, b[2], b[3], 2.5, 1);
      const int32_t wall = Records().putWall(sectiontest::WallOnBox(box, 1, {0, 1, 5, 3, 2, 4}));
      ADDOBJ(wall);
    }
  }
  // The roofs of the drawing.
  static std::vector<int32_t> Roofs() {
    std::vector<int32_t> roofs;
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETTYP(obj) == 2) roofs.push_back(obj);
    return roofs;
  }
  static bool Closed(int32_t roof) {
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(GETATT(roof, 12)))
      for (int32_t fig : ListValues(facework::ReadArea(face).outline)) ++uses[fig];
    for (const auto& [fig, n] : uses)
      if (n != 2) return false;
    return !uses.empty();
  }
  static double Highest(int32_t roof) {
    double top = -1e300;
    for (int32_t face : ListValues(GETATT(roof, 12)))
      for (int32_t fig : ListValues(facework::ReadArea(face).outline))
        top = std::max(top, facework::At(facework::ReadFig(fig).First()).z);
    return top;
  }
};

TEST_F(RoofInputTest, ARoofOverAFourWallRoomByItsOutlineAndSlopes) {
  BuildRoom();
  SetParI(kParRoofInputMode, 2);
  SetPar(kParRoofSlope, std::atan(0.5));
  Start();
  EXPECT_EQ(ViewPrompt().rfind("Dach Traufe ", 0), 0u);
  // The outer corners of the walls, counter-clockwise.
  Rectangle(0, 0, 10, 6);
  EXPECT_EQ(ViewPrompt(), "Definiere Dachneigungen, Ende = <F1>");
  // The outline and its four faces wait for slopes.
  CmdEnv env;
  ASSERT_EQ(view.Manager().Lookup(kRoof, &env), 1);
  auto* multi = dynamic_cast<Cmd_EING_DACH*>(env.command);
  ASSERT_NE(multi, nullptr);
  auto* slopes = dynamic_cast<Cmd_EING_DACH_2*>(multi->ActiveSub());
  ASSERT_NE(slopes, nullptr);
  EXPECT_EQ(ListValues(slopes->AreaList()).size(), 5u);
  EXPECT_TRUE(Roofs().empty());
  // The short sides become steep gables: pick them, set 90 degrees, recompute.
  Pick(10, 3);
  Pick(0, 3);
  EXPECT_EQ(ListValues(slopes->EdgeList()).size(), 2u);
  SetPar(kParRoofSlope, std::atan(0.5) + 0.5);
  Key(kCodeF1);
  EXPECT_EQ(slopes->EdgeList(), 0);
  EXPECT_EQ(ListValues(slopes->AreaList()).size(), 5u);
  // F1 with nothing picked makes the roof.
  Key(kCodeF1);
  const std::vector<int32_t> roofs = Roofs();
  ASSERT_EQ(roofs.size(), 1u);
  EXPECT_EQ(slopes->AreaList(), 0);
  EXPECT_TRUE(Closed(roofs[0]));
  // The ridge lies above the eaves: 2.5 plus half the width times the slope.
  EXPECT_GT(Highest(roofs[0]), 2.5 + 1.0);
  EXPECT_LT(Highest(roofs[0]), 2.5 + 3.0 * std::tan(std::atan(0.5) + 0.5) + 1e-6);
  EXPECT_EQ(ViewPrompt().rfind("Dach Traufe ", 0), 0u);
}

TEST_F(RoofInputTest, ARoofByItsEavesAndARidgePoint) {
  SetParI(kParRoofInputMode, 1);
  Start();
  SquareEaves();
  EXPECT_EQ(ViewPrompt().rfind("Dach First ", 0), 0u);
  // Backspace at the start of the ridge step takes the eaves back.
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt().rfind("Dach Traufe ", 0), 0u);
  SquareEaves();
  // A single point as the ridge: a pyramid.
  Pick(4, 4);
  Key(kCodeF1);
  const std::vector<int32_t> roofs = Roofs();
  ASSERT_EQ(roofs.size(), 1u);
  EXPECT_TRUE(Closed(roofs[0]));
  EXPECT_NEAR(Highest(roofs[0]), 5.0, 1e-9);
}

// The roof's faces take the surface colour of the "Flächenfarbe" dialog.
TEST_F(RoofInputTest, ARoofTakesTheCurrentSurfaceColour) {
  SetParI(5104, 10);
  SetParI(5126, 50);
  SetParI(kParRoofInputMode, 1);
  Start();
  SquareEaves();
  Pick(4, 4);
  Key(kCodeF1);
  const std::vector<int32_t> roofs = Roofs();
  ASSERT_EQ(roofs.size(), 1u);
  const std::vector<int32_t> faces = ListValues(GETATT(roofs[0], 12));
  ASSERT_FALSE(faces.empty());
  for (int32_t face : faces) {
    const AoPar::FlMat m(GETATT(face, 20));
    EXPECT_EQ(m.red, 10);
    EXPECT_EQ(m.green, 255);
    EXPECT_EQ(m.blue, 255);
    EXPECT_EQ(m.transparency, 50);
    EXPECT_EQ(m.reflection, 0);
  }
}

TEST_F(RoofInputTest, AllSlopesZeroWarnAndSolveWithOneDegree) {
  SetParI(kParRoofInputMode, 2);
  SetPar(kParRoofSlope, 0.0);
  Start();
  Rectangle(0, 0, 6, 4);
  EXPECT_EQ(params.messages, std::vector<int32_t>{169});
  EXPECT_EQ(GetParDouble(kParRoofSlope), 0.0);
  Key(kCodeF1);
  EXPECT_EQ(Roofs().size(), 1u);
}

}  // namespace

namespace {

TEST_F(RoofInputTest, ARidgeStepWithoutInputGivesAFlatTop) {
  SetParI(kParRoofInputMode, 1);
  Start();
  Rectangle(0, 0, 6, 4);
  Key(kCodeF1);
  const std::vector<int32_t> roofs = Roofs();
  ASSERT_EQ(roofs.size(), 1u);
  EXPECT_NEAR(Highest(roofs[0]), 5.0, 1e-9);
  EXPECT_TRUE(Closed(roofs[0]));
  EXPECT_EQ(ViewPrompt().rfind("Dach Traufe ", 0), 0u);
}

TEST_F(RoofInputTest, LeavingTheCommandInTheSlopeStepMakesTheRoof) {
  SetParI(kParRoofInputMode, 2);
  Start();
  Rectangle(0, 0, 6, 4);
  EXPECT_TRUE(Roofs().empty());
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(Roofs().size(), 1u);
}

}  // namespace

#include "kernel/undo_journal.h"

namespace {

// F1 on a lower outline that spans no area (two points, points on one
// line) is refused with a message in the roof and the solid inputs alike:
// the step and its points stay, nothing is made and nothing is recorded;
// a third point off the line then closes it as usual.
TEST_F(RoofInputTest, AnOutlineThatSpansNoAreaIsRefusedAndItsStepKept) {
  struct Case {
    int32_t command, modeParam, mode;
    const char* step;
  };
  const Case cases[] = {
      {kRoof, kParRoofInputMode, 1, "Dach Traufe "},
      {kRoof, kParRoofInputMode, 2, "Dach Traufe "},
      {1201, kParSolidInputMode, 1, "Volles Element Grundfläche"},
      {1201, kParSolidInputMode, 2, "Volles Element Grundfläche"},
  };
  for (const Case& c : cases) {
    SetParI(c.modeParam, c.mode);
    for (const auto& points : {std::vector<std::pair<double, double>>{{0, 0}, {6, 0}},
                               std::vector<std::pair<double, double>>{{0, 0}, {3, 0}, {6, 0}}}) {
      SCOPED_TRACE(std::to_string(c.command) + " mode " + std::to_string(c.mode) + ", points " +
                   std::to_string(points.size()));
      view.Manager().Execute(view, c.command, 0);
      const int32_t undoBefore = CUNDO.undo[0];
      const int32_t objectsBefore = LENLIS(GETOBJLIS());
      boxes.texts.clear();
      for (const auto& [x, y] : points) Pick(x, y);
      Key(kCodeF1);
      ASSERT_EQ(boxes.texts.size(), 1u);
      EXPECT_EQ(boxes.texts[0], "Fehler 105:\nUmriss schließt keine Fläche ein !");
      EXPECT_EQ(ViewPrompt().rfind(c.step, 0), 0u) << ViewPrompt();
      EXPECT_EQ(CUNDO.undo[0], undoBefore);
      EXPECT_EQ(LENLIS(GETOBJLIS()), objectsBefore);
      // The points stay: one more, off the line, and the outline closes
      // (the next step, or with the solid's mode 1 the prism at once).
      Pick(3, 4);
      boxes.texts.clear();
      Key(kCodeF1);
      EXPECT_TRUE(boxes.texts.empty());
      EXPECT_TRUE(ViewPrompt().rfind(c.step, 0) != 0 || LENLIS(GETOBJLIS()) == objectsBefore + 1) << ViewPrompt();
      view.Manager().Execute(view, 1388, 0);
    }
  }
  // A half circle on its diameter, its ends and centre on one line, spans
  // the half disc: taken.
  SetParI(kParSolidInputMode, 2);
  SetParI(kParInputForm, 2);
  view.Manager().Execute(view, 1201, 0);
  boxes.texts.clear();
  Picks({{0, 0}, {3, 0}, {6, 0}});
  Key(kCodeF1);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(ViewPrompt().rfind("Volles Element Deckfläche", 0), 0u) << ViewPrompt();
  view.Manager().Execute(view, 1388, 0);
}

}  // namespace
