// Picks the dimension inputs and edits, the text edit and the area label's
// move cannot take, on the program's document with the program's kernel,
// drawing and undo services: each is told by its own message, the input
// stays at its step, and neither an element nor an undo step is made, nor
// is the drawing marked as changed.
#include "DimensionDrawing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dimensiondrawing;

// One refused pick: the command, its parameters, the picks that bring it to
// the step, the pick refused and the message that tells why.
struct Refusal {
  const char* name;
  int32_t command;
  std::vector<std::pair<int32_t, int32_t>> params;
  std::vector<XY> before;
  XY refused;
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class DimensionRefusals : public DimensionDrawing, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DimensionRefusals, AreToldAndKeepTheStep) {
  const Refusal& c = GetParam();
  for (const auto& [id, value] : c.params) Set(id, value);
  Run(c.command);
  for (const XY& p : c.before) Pick(p.x, p.y);
  const std::u16string prompt = view->GetPrompt();
  const int32_t elements = Count(0), steps = LENLIS(CUNDO.undo[0]);
  drawing->SetModifiedFlag(0);
  messages.boxes.clear();
  Pick(c.refused.x, c.refused.y);
  std::vector<std::string> told;
  for (const auto& b : messages.boxes) told.push_back(b.text);
  EXPECT_EQ(told, std::vector<std::string>{c.message});
  EXPECT_EQ(view->GetPrompt(), prompt) << "the input left its step";
  EXPECT_EQ(Count(0), elements);
  EXPECT_EQ(LENLIS(CUNDO.undo[0]), steps) << "an undo step for nothing";
  EXPECT_FALSE(drawing->IsModified());
}

constexpr XY kNothing{15, 15};
constexpr XY kOnLongLine{90, 80}, kOnUprightLine{75, 92}, kOnParallelLine{60, 62};
constexpr XY kOnArc{82.07, 27.07};  // 45 degrees round its centre
constexpr XY kArcStart{85.2, 20.2}, kCorner{10.5, 60.5};

const Refusal kRefusals[] = {
    // Angle dimensions.
    {"AngleOnNothing", 1241, {{kParDimensionKind, 6}}, {}, kNothing, "Fehler 20:\nKeine Figur gefunden !"},
    {"AngleOnACircle", 1241, {{kParDimensionKind, 6}}, {}, {96, 40},
     "Fehler 108:\nWinkelmaß nur zwischen zwei Linien oder an einem Kreisbogen !"},
    {"AngleOfAnArcThroughFourPointsOnItsCentre", 1241, {{kParDimensionKind, 6}}, {{37.5, 40}}, {37.5, 519.5956 / 17.32},
     "Fehler 112:\nMaßbogen mit Radius 0 nicht möglich !"},
    {"AngleSecondOnNothing", 1241, {{kParDimensionKind, 6}}, {kOnLongLine}, kNothing,
     "Fehler 20:\nKeine Figur gefunden !"},
    {"AngleSecondOnTheFirstLine", 1241, {{kParDimensionKind, 6}}, {kOnLongLine}, {60, 80},
     "Fehler 110:\nLinie ist schon gewählt !"},
    {"AngleSecondOnAnArc", 1241, {{kParDimensionKind, 6}}, {kOnLongLine}, kOnArc,
     "Fehler 109:\nZweite Figur ist keine Linie !"},
    {"AngleSecondParallel", 1241, {{kParDimensionKind, 6}}, {kOnLongLine}, kOnParallelLine,
     "Fehler 16:\nKein Schnittpunkt gefunden !"},
    {"AngleFirstPickedAtTheCrossing", 1241, {{kParDimensionKind, 6}}, {{75, 80}}, kOnLongLine,
     "Fehler 111:\nLinie nicht im Schnittpunkt der Linien wählen !"},
    {"AngleArcOnTheVertex", 1241, {{kParDimensionKind, 6}}, {kOnLongLine, kOnUprightLine}, {75, 80},
     "Fehler 112:\nMaßbogen mit Radius 0 nicht möglich !"},
    {"AngleOfAnArcOnItsCentre", 1241, {{kParDimensionKind, 6}}, {kOnArc}, {75, 20},
     "Fehler 112:\nMaßbogen mit Radius 0 nicht möglich !"},
    // Arc dimensions.
    {"ArcOnNothing", 1241, {{kParDimensionKind, 7}}, {}, kNothing, "Fehler 113:\nKein Kreis oder Kreisbogen gefunden !"},
    {"ArcOnALine", 1241, {{kParDimensionKind, 7}}, {}, kOnParallelLine,
     "Fehler 113:\nKein Kreis oder Kreisbogen gefunden !"},
    {"ArcPlacedOnItsCentre", 1241, {{kParDimensionKind, 7}}, {kOnArc}, {75, 20},
     "Fehler 112:\nMaßbogen mit Radius 0 nicht möglich !"},
    {"ArcPointOnNothing", 1241, {{kParDimensionKind, 7}}, {kOnArc, {75, 45}}, kNothing,
     "Fehler 106:\nKein Punkt eines Zeichnungselements am Cursor !"},
    {"ArcPointItsStartAgain", 1241, {{kParDimensionKind, 7}}, {kOnArc, {75, 45}}, kArcStart,
     "Fehler 107:\nPunkt ist schon bemaßt !"},
    // Points inserted into a dimension, and deleted.
    {"InsertOnNothing", 1242, {}, {}, kNothing, "Fehler 115:\nKeine Maßkette, Höhenkote oder Bogenmaß am Cursor !"},
    {"InsertIntoAChainOnNothing", 1242, {}, {{25, 75}}, kNothing,
     "Fehler 106:\nKein Punkt eines Zeichnungselements am Cursor !"},
    {"InsertIntoAChainItsPoint", 1242, {}, {{25, 75}}, kCorner, "Fehler 107:\nPunkt ist schon bemaßt !"},
    {"InsertIntoAMarkOnNothing", 1242, {}, {{10, 92}}, kNothing,
     "Fehler 106:\nKein Punkt eines Zeichnungselements am Cursor !"},
    {"InsertIntoAMarkItsPoint", 1242, {}, {{10, 92}}, kCorner, "Fehler 107:\nPunkt ist schon bemaßt !"},
    {"InsertIntoAnArcOnNothing", 1242, {}, {{75 + 15 * 0.7071, 20 + 15 * 0.7071}}, kNothing,
     "Fehler 106:\nKein Punkt eines Zeichnungselements am Cursor !"},
    {"InsertIntoAnArcItsStart", 1242, {}, {{75 + 15 * 0.7071, 20 + 15 * 0.7071}}, kArcStart,
     "Fehler 107:\nPunkt ist schon bemaßt !"},
    {"DeleteOnNothing", 1243, {}, {}, kNothing, "Fehler 115:\nKeine Maßkette, Höhenkote oder Bogenmaß am Cursor !"},
    // Texts moved and given additional texts.
    {"MoveTextOnNothing", 1244, {}, {}, kNothing, "Fehler 121:\nKein Maßtext am Cursor !"},
    {"AdditionalTextsOnNothing", 1248, {}, {}, kNothing, "Fehler 121:\nKein Maßtext am Cursor !"},
    {"EditTextOnNothing", 1224, {}, {}, kNothing, "Fehler 125:\nKein Text am Cursor !"},
    {"MoveAreaLabelOnNothing", 1236, {}, {}, kNothing, "Fehler 126:\nKeine Fläche am Cursor !"},
    {"NewHeightOnNothing", 1245, {{kParChangeKind, 5}}, {}, kNothing, "Fehler 123:\nKeine Höhenkote am Cursor !"},
    // Chains joined and divided.
    {"JoinOnNothing", 1246, {{kParJoinAdds, 1}}, {}, kNothing, "Fehler 118:\nKeine Maßkette am Cursor !"},
    {"JoinTheChainTwice", 1246, {{kParJoinAdds, 1}}, {{25, 75}}, {30, 75}, "Fehler 119:\nMaßkette ist schon gewählt !"},
    {"JoinLetGoOfAChainNotTaken", 1246, {{kParJoinAdds, 2}}, {}, {25, 75},
     "Fehler 120:\nMaßkette ist nicht gewählt !"},
    {"DivideOnNothing", 1247, {}, {}, kNothing, "Fehler 116:\nKeine Maßkette oder Bogenmaß am Cursor !"},
    {"DivideBeyondTheLastPoint", 1247, {}, {}, {43, 75}, "Fehler 117:\nKein Maßabschnitt am Cursor !"},
};

// F1 in Flächenparameter Neu and Flächenschraffur Neu with no area marked
// is told; nothing changes.
TEST_F(DimensionDrawing, AreaChangesWithNothingMarkedAreTold) {
  for (const int32_t command : {1234, 1237}) {
    SCOPED_TRACE(command);
    Run(command);
    const std::u16string prompt = view->GetPrompt();
    const int32_t steps = LENLIS(CUNDO.undo[0]);
    drawing->SetModifiedFlag(0);
    messages.boxes.clear();
    Key(kCodeF1);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Fehler 6:\nKein(e) Element(e) definiert !");
    EXPECT_EQ(view->GetPrompt(), prompt);
    EXPECT_EQ(LENLIS(CUNDO.undo[0]), steps);
    EXPECT_FALSE(drawing->IsModified());
  }
}

INSTANTIATE_TEST_SUITE_P(Picks, DimensionRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
