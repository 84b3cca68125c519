// The height change: a prism gets a new bottom and top, an element on three
// heights is refused, and undo gives the old heights back.
#include "commands/HeightChange.h"

#include <set>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/SolidInputCommands.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"

namespace {

constexpr int32_t kHeight = 1267;

class HeightChangeTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    UNDOINIT();
    RegisterTableCommands(view.Manager(), {1201, kHeight});
    SetPar(5012, 0.0);
    SetPar(5013, 3.0);
    SetParI(5072, 1);
    SetParI(kParSolidInputMode, 1);
    SnapWindow(20);
    // The pick takes 3D and 2D objects besides walls.
    SetParI(6035, 2);
    SetParI(6036, 2);
  }
  static std::set<double> Heights(int32_t obj) {
    std::set<double> zs;
    for (const int32_t p : ElementPoints(obj)) {
      double x = 0, y = 0, z = 0;
      PKTGET(p, x, y, z);
      zs.insert(z);
    }
    return zs;
  }
  int32_t Prism() {
    Run(1201);
    Rectangle(0, 0, 4, 3);
    for (int32_t obj : ListValues(GETOBJLIS()))
      if (GETTYP(obj) == 1) return obj;
    return 0;
  }
};

TEST_F(HeightChangeTest, APrismGetsItsNewBottomAndTopAndUndoTakesThemBack) {
  const int32_t prism = Prism();
  ASSERT_GT(prism, 0);
  EXPECT_EQ(Heights(prism), (std::set<double>{0.0, 3.0}));
  Run(kHeight);
  EXPECT_EQ(ViewPrompt(), "Höhe neu: Markieren = <ESC>, Ändern = <F1>");
  Pick(2, 0);
  EXPECT_EQ(FindParameter(6031)->GetText(0), "0.000");
  EXPECT_EQ(FindParameter(6032)->GetText(0), "3.000");
  // The new heights given top first: they are taken in order.
  SetPar(6027, 5.0);
  SetPar(6028, 1.0);
  Key(kCodeF1);
  EXPECT_EQ(Heights(prism), (std::set<double>{1.0, 5.0}));
  EXPECT_TRUE(boxes.texts.empty());
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(Heights(prism), (std::set<double>{0.0, 3.0}));
}

TEST_F(HeightChangeTest, NothingDefinedOrAnElementOnThreeHeightsIsRefused) {
  Run(kHeight);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Kein(e) Element(e) definiert"), std::string::npos);
  // A polyline through three heights.
  const int32_t a = PktMemNew(0, 0, 0), b = PktMemNew(4, 0, 1), c = PktMemNew(4, 4, 2);
  int32_t figures = 0;
  for (const auto& [p, q] : std::vector<std::pair<int32_t, int32_t>>{{b, c}, {a, b}}) {
    const int32_t ends[2] = {p, q};
    PKTREF(p);
    PKTREF(q);
    figures = LISPUSH(figures, Records().putLine(1, 1, ends));
  }
  ADDOBJ(Records().putPoly(1, figures, 0));
  boxes.texts.clear();
  Pick(2, 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Nur Elemente mit 2 unterschiedlichen"), std::string::npos);
  boxes.texts.clear();
  Key(kCodeF1);
  EXPECT_EQ(boxes.texts.size(), 1u);  // nothing was defined
}

}  // namespace
