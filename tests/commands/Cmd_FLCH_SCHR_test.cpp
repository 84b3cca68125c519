// New hatching of room areas: the marked rooms get the bar's hatch type,
// colour, angle and scale at their old hatch origin, the others keep theirs,
// and undo brings the old hatching back.
#include "commands/Cmd_FLCH_SCHR.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "geom/Punkt3D.h"
#include "kernel/attributes.h"
#include "kernel/undo_journal.h"
#include "model/AoScrPar.h"
#include "store/PktMem.h"
#include "tests/model/RoomAreaEnv.h"

#include <cmath>

namespace {

constexpr int32_t kHatch = 1237;
constexpr int32_t kUndo = 1020;
constexpr double kPi = 3.141592653589793;

struct Hatch {
  int32_t type, colour;
  Punkt3D origin, x, y;
};

Hatch HatchOf(int32_t room) {
  int32_t o = 0, ax = 0, ay = 0, type = 0, colour = 0;
  GETSCRPAR(GETATT(room, 14), o, ax, ay, type, colour);
  return {type, colour, Punkt3D(o), Punkt3D(ax), Punkt3D(ay)};
}

void ExpectNear(const Punkt3D& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, 0, 1e-12);
}

class AreaHatchCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(20);
    RegisterTableCommands(view.Manager(), {kHatch, kUndo});
    UNDOINIT();
  }
};

TEST_F(AreaHatchCommandTest, MarkedRoomsGetTheCurrentHatchingAndUndoTakesItBack) {
  const int32_t first = roomareas::AddRoom(1, roomareas::Outline({{1, 1}, {5, 1}, {5, 5}, {1, 5}}), {});
  const int32_t second = roomareas::AddRoom(1, roomareas::Outline({{10, 1}, {14, 1}, {14, 5}, {10, 5}}), {});
  const int32_t oldRecord = GETATT(first, 14);
  SetParI(5504, 3);
  SetParI(5483, 5);
  SetPar(5505, kPi / 6);
  SetPar(5506, 2.0);
  SetParI(5482, 1);
  Run(kHatch);
  EXPECT_EQ(ViewPrompt(), "Flächenschraffur Neu: Markieren = <ESC>, Neu = <F1>");
  Pick(1, 3);  // on the first room's left edge
  Key(kCodeF1);

  // The hatch record of the rooms made by the helper lies at the origin
  // with axes one unit long along x and y.
  const Hatch h = HatchOf(first);
  EXPECT_NE(GETATT(first, 14), oldRecord);
  EXPECT_EQ(h.type, 3);
  EXPECT_EQ(h.colour, 5);
  ExpectNear(h.origin, 0, 0);
  ExpectNear(h.x, 2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6));
  ExpectNear(h.y, -2 * std::sin(kPi / 6), 2 * std::cos(kPi / 6));
  const Hatch untouched = HatchOf(second);
  EXPECT_EQ(untouched.type, 0);
  ExpectNear(untouched.x, 1, 0);
  // The selection is used up: the command waits for the next one.
  EXPECT_EQ(ViewPrompt(), "Flächenschraffur Neu: Markieren = <ESC>, Neu = <F1>");

  Run(kUndo);
  EXPECT_EQ(GETATT(first, 14), oldRecord);
  EXPECT_EQ(HatchOf(first).type, 0);
  ExpectNear(HatchOf(first).x, 1, 0);
}

}  // namespace
