// The area input: rooms by a drawn outline or traced inside four walls,
// their label block placed by a click, deductions added to a picked room.
#include "commands/AreaInputCommands.h"

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/VirtualKeys.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "model/AoFBVoll.h"
#include "model/AoText.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"
#include "tests/model/RoomAreaEnv.h"

namespace {

constexpr int32_t kAreaInput = 1231;
constexpr int32_t kDeduction = 1232;
constexpr int32_t kUndo = 1020;

class AreaInputCommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {kAreaInput, kDeduction, kUndo});
    SetParI(kParInputForm, 1);
    UNDOINIT();
  }
  void TearDown() override {
    AreaCommands() = AreaCommandState{};
    InputTest::TearDown();
  }
  static std::vector<int32_t> Rooms() {
    std::vector<int32_t> rooms;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == Ao::FBVoll::kObjClass && e.type == Ao::FBVoll::kTypeCode && e.act > 0) rooms.push_back(obj);
    }
    return rooms;
  }
  static double Net(int32_t room) {
    double area = 0, perimeter = 0;
    FLCHNETTO(GETATT(room, 11), GETATT(room, 6), area, perimeter);
    return area;
  }
  static std::u16string LabelText(int32_t room, int32_t slot) {
    ObjRef r(roomareas::Label(room, slot), 0);
    return Ao::Text(&r).String();
  }
  // A room drawn as the rectangle (0, 0)-(6, 4), then the deduction input
  // in its mode (1 drawn, 2 traced) with that room picked; the room.
  int32_t RoomPickedForDeduction(int32_t mode) {
    SnapWindow(20);
    SetParI(5508, 1);
    Run(kAreaInput);
    Rectangle(0, 0, 6, 4);
    Key(kCodeF1);
    const int32_t room = Rooms()[0];
    SetParI(5508, mode);
    Run(kDeduction);
    EXPECT_EQ(ViewPrompt(), "Flächenabzug: Definiere Fläche");
    Pick(6, 2);
    EXPECT_EQ(AreaCommands().deductionArea, room);
    return room;
  }
  // Four walls around a room of 10 by 6 (inside 9.4 by 5.4), 0.3 thick.
  static void BuildRoom() {
    const double boxes[4][4] = {{0, 0, 10, 0.3}, {9.7, 0, 0.3, 6}, {0, 5.7, 10, 0.3}, {0, 0, 0.3, 6}};
    for (const auto& b : boxes) {
      const sectiontest::BoxFaces box = sectiontest::BuildBox(b[0], b[1], 0, b[2], b[3], 2.5, 1);
      ADDOBJ(Records().putWall(sectiontest::WallOnBox(box, 1, {0, 1, 5, 3, 2, 4})));
    }
  }
};

}  // namespace

// A drawn outline becomes a room when F1 closes it; its labels show the
// area, and the next click moves the whole block there. Undo takes the room
// back as one step.
TEST_F(AreaInputCommandTest, DrawnRoomAndItsLabelsPlacedByAClick) {
  SetParI(5508, 1);
  Run(kAreaInput);
  EXPECT_EQ(ViewPrompt().rfind("Flächenumriss manuell ", 0), 0u);
  Rectangle(0, 0, 6, 4);
  ASSERT_EQ(Rooms().size(), 1u);
  const int32_t room = Rooms()[0];
  EXPECT_NEAR(Net(room), 24.0, 1e-12);
  EXPECT_EQ(ViewPrompt(), "Position Flächentext = <ESC>, OK = <F1>");
  EXPECT_EQ(LabelText(room, 3), u"F:24.00M2");
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  roomareas::LabelPlacement(roomareas::Label(room, 3), x0, y0);
  Pick(10, 12);
  roomareas::LabelPlacement(roomareas::Label(room, 3), x1, y1);
  // The block's reference point is the outline's centre (3, 2).
  EXPECT_NEAR(x1 - x0, 7.0, 1e-9);
  EXPECT_NEAR(y1 - y0, 10.0, 1e-9);
  EXPECT_EQ(ViewPrompt().rfind("Flächenumriss manuell ", 0), 0u);

  // F1 during the placement keeps the labels where they were made.
  Rectangle(20, 0, 23, 2);
  ASSERT_EQ(Rooms().size(), 2u);
  roomareas::LabelPlacement(roomareas::Label(Rooms()[1], 3), x0, y0);
  Key(kCodeF1);
  roomareas::LabelPlacement(roomareas::Label(Rooms()[1], 3), x1, y1);
  EXPECT_EQ(x1, x0);
  EXPECT_EQ(y1, y0);

  // Backspace during the placement takes the new room back.
  Rectangle(30, 0, 31, 1);
  ASSERT_EQ(Rooms().size(), 3u);
  Key(kCodeBackspace);
  EXPECT_EQ(Rooms().size(), 2u);
}

// A click inside four walls traces the room between their inner faces.
TEST_F(AreaInputCommandTest, RoomTracedInsideFourWalls) {
  BuildRoom();
  SetParI(5508, 2);
  Run(kAreaInput);
  EXPECT_EQ(ViewPrompt(), "Flächeneingabe automatisch: Startpunkt = <ESC>");
  Pick(5, 3);
  ASSERT_EQ(Rooms().size(), 1u);
  EXPECT_NEAR(Net(Rooms()[0]), 9.4 * 5.4, 1e-9);
  EXPECT_EQ(ViewPrompt(), "Position Flächentext = <ESC>, OK = <F1>");
  // The input is open in the undo journal while the labels are placed, so
  // that an undo comes back as Backspace; it is closed once they are.
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeF1);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(ViewPrompt(), "Flächeneingabe automatisch: Startpunkt = <ESC>");
  // A second click in the same room traces it again; Backspace while its
  // labels are placed takes it back.
  Pick(2, 2);
  EXPECT_EQ(Rooms().size(), 2u);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeBackspace);
  EXPECT_EQ(Rooms().size(), 1u);
  EXPECT_EQ(ViewPrompt(), "Flächeneingabe automatisch: Startpunkt = <ESC>");
}

// A traced deduction: the picked room opens the input in the undo journal
// (an undo comes back as Backspace, which gives the room up); every click
// in it traces a deduction.
TEST_F(AreaInputCommandTest, TracedDeductionKeepsTheInputOpenWhileARoomIsChosen) {
  RoomPickedForDeduction(2);
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeBackspace);
  EXPECT_EQ(AreaCommands().deductionArea, 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(ViewPrompt(), "Flächenabzug: Definiere Fläche");
}

// A deduction drawn inside a picked room lowers its area and its label at
// once; the room stays chosen for the next one.
TEST_F(AreaInputCommandTest, DeductionsDrawnIntoAPickedRoom) {
  const int32_t room = RoomPickedForDeduction(1);
  EXPECT_EQ(ViewPrompt().rfind("Flächenabzug: ", 0), 0u);
  Rectangle(1, 1, 2, 2);
  EXPECT_NEAR(Net(room), 23.0, 1e-12);
  EXPECT_EQ(LabelText(room, 3), u"F:23.00M2");
  Rectangle(3, 1, 4, 3);
  EXPECT_NEAR(Net(room), 21.0, 1e-12);
  EXPECT_EQ(ListValues(GETATT(room, 6)).size(), 2u);
  // Backspace gives the room up; then each deduction is one undo step.
  Key(kCodeBackspace);
  EXPECT_EQ(AreaCommands().deductionArea, 0);
  Run(kUndo);
  EXPECT_NEAR(Net(room), 23.0, 1e-12);
}
