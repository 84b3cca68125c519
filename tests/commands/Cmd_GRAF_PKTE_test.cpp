// Graphic points: set where picked, or constructed at two distances from two
// reference points on the side a third pick chooses; each one undo step.
#include "commands/Cmd_GRAF_PKTE.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoMarker.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kPoints = 1332;
constexpr int32_t kUndo = 1020;

class GraphicPointsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(20);
    SETFENSTER(-20, -20, 20, 20);
    RegisterTableCommands(view.Manager(), {kPoints, kUndo});
    UNDOINIT();
  }
  // The graphic points of the drawing: their stored points, type and size.
  struct Placed {
    double x, y;
    int32_t kind;
    double size;
  };
  static std::vector<Placed> Points() {
    std::vector<Placed> out;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != Ao::Marker::kObjClass || e.type != Ao::Marker::kTypeCode || e.act <= 0) continue;
      ObjRef r(obj, 0);
      const Ao::Marker m(&r);
      double x = 0, y = 0, z = 0;
      PktMemGet(m.point, x, y, z);
      out.push_back({x, y, m.kind, m.size});
    }
    return out;
  }
  Cmd_GRAF_PKTE& Command() { return *dynamic_cast<Cmd_GRAF_PKTE*>(view.Manager().Current().command); }
};

TEST_F(GraphicPointsTest, EachPickSetsAPointOfItsOwnUndoneOneByOne) {
  SetParI(5826, 2);
  SetPar(5827, 3.0);
  SetPar(5825, 2.0);
  SetParI(5947, 2);  // starting still sets points
  Run(kPoints);
  EXPECT_EQ(ViewPrompt(), "Punkteingabe:");
  for (double x : {1.0, 2.0, 3.0}) Pick(x, 5);
  const std::vector<Placed> placed = Points();
  ASSERT_EQ(placed.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(placed[i].x, i + 1.0);
    EXPECT_DOUBLE_EQ(placed[i].y, 5.0);
    EXPECT_EQ(placed[i].kind, 2);
    EXPECT_DOUBLE_EQ(placed[i].size, 3.0);  // size x layer factor x 0.5
  }
  for (std::size_t left : {2u, 1u, 0u}) {
    Run(kUndo);
    EXPECT_EQ(Points().size(), left);
  }
}

TEST_F(GraphicPointsTest, ConstructedPointsLieOnTheSideOfTheThirdPick) {
  SetPar(5948, 6.0);
  SetPar(5949, 8.0);
  Run(kPoints);
  SetBarInt(5947, 2);
  EXPECT_EQ(ViewPrompt(), "Konstruieren: 1. Punkt");
  struct Case {
    double pickY, expectedY;
  };
  for (const Case c : {Case{3.0, 4.8}, Case{-1.0, -4.8}}) {
    Pick(0, 0);
    Pick(10, 0);
    EXPECT_EQ(ViewPrompt(), "Konstruieren: Lage Schnittpunkt");
    Pick(5, c.pickY);
    ASSERT_FALSE(Points().empty());
    EXPECT_NEAR(Points().back().x, 3.6, 1e-9);
    EXPECT_NEAR(Points().back().y, c.expectedY, 1e-9);
    EXPECT_EQ(Command().Step(), 0);
  }
  EXPECT_EQ(Points().size(), 2u);

  // Circles that miss: a message, nothing made, both reference points kept.
  SetPar(5948, 3.0);
  SetPar(5949, 4.0);
  Pick(0, 0);
  Pick(10, 0);
  params.messages.clear();
  Pick(5, 3);
  EXPECT_EQ(params.messages, std::vector<int32_t>{1});
  EXPECT_EQ(Points().size(), 2u);
  EXPECT_EQ(Command().Step(), 2);
  // Backspace takes the second reference point back, F1 both.
  Key(kCodeBackspace);
  EXPECT_EQ(Command().Step(), 1);
  EXPECT_EQ(ViewPrompt(), "Konstruieren: 2. Punkt");
  Pick(10, 0);
  Key(kCodeF1);
  EXPECT_EQ(Command().Step(), 0);

  // While reference points are held the input (of undo kind 1) is open: an
  // undo comes back as Backspace and takes the last one back, not the last
  // graphic point. Closed, the journal keeps its checkpoint state.
  Pick(0, 0);
  Pick(10, 0);
  EXPECT_EQ(CUNDO.inputState, 1);
  Run(kUndo);
  EXPECT_EQ(Command().Step(), 1);
  EXPECT_EQ(Points().size(), 2u);
  Key(kCodeF1);
  EXPECT_EQ(CUNDO.inputState, -1);

  // Leaving the construction for setting clears it.
  Pick(0, 0);
  SetBarInt(5947, 1);
  EXPECT_EQ(Command().Step(), 0);
  EXPECT_EQ(ViewPrompt(), "Punkteingabe:");
}

}  // namespace
