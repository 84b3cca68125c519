// Picks the dimension inputs and edits cannot take, on the program's
// document with the program's kernel, drawing and undo services: each is
// told by its own message, the input stays at its step, and neither an
// element nor an undo step is made, nor is the drawing marked as changed.
#include "ViewDocTest.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/FigureKernel.h"
#include "model/ModelStartup.h"
#include "params/Parameter.h"
#include "params/ParamRegistry.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "store/kernel_lists.h"
#include "support/ProgramLineTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kDimensionInput = 1241;
constexpr int32_t kParDimensionKind = 5321;
constexpr int32_t kParChainDirection = 5322;
constexpr int32_t kParPlacement = 5326;
constexpr int32_t kParArcGrowth = 5436;
constexpr int32_t kParChangeKind = 5418;
constexpr int32_t kParJoinAdds = 5166;

struct XY {
  double x, y;
};

// The document's host as the program's: the running command is the view's.
class ViewHost : public FakeHost {
 public:
  int32_t GetCurrentCommandId() override { return ::GetCurrentCommandId(); }
};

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

// A window of 100 by 100 (picks reach 10 around the cursor), its lower left
// quarter empty:
// - upper left: two corners (10, 60) and (40, 60) joined by a line, a chain
//   over them along y = 75 and a height mark with its labels at y = 92;
// - upper right: lines crossing at (75, 80) and one parallel to the
//   horizontal one at y = 62;
// - lower right: an arc about (75, 20) from (85, 20) to (75, 30) with an arc
//   dimension at radius 15, and a full circle about (92, 40).
class DimensionRefusals : public ViewDocTest<>, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    ViewDocTest::SetUp();
    InitScreenKinds();
    InitModelKinds();
    InstallLineTypeTable();
    drawing = std::make_unique<OrvFile>(viewHost, std::make_unique<KernelDrawingModel>());
    ASSERT_TRUE(drawing->OnNewDocument());
    RegisterTableCommands(view->Manager(), {1241, 1242, 1243, 1244, 1245, 1246, 1247, 1248});
    SETFENSTER(0, 0, 100, 100);
    Set(kParChainDirection, 1);
    Set(kParPlacement, 1);
    Set(kParArcGrowth, 1);
    Line({10, 60}, {40, 60});
    Line({55, 80}, {95, 80});
    Line({75, 60}, {75, 98});
    Line({55, 62}, {70, 62});
    Figure(3, {{85, 20}, {75, 20}, {75, 30}});
    Figure(5, {{96, 40}, {92, 40}, {96, 40}});
    // The chain, the height mark and the arc dimension, entered as a user does.
    Set(kParDimensionKind, 1);
    Run(kDimensionInput);
    Pick(20, 75);
    Pick(10.5, 60.5);
    Pick(40.5, 60.5);
    Key(kCodeF1);
    Set(kParDimensionKind, 5);
    Run(kDimensionInput);
    Pick(5, 92);
    Pick(10.5, 60.5);
    Pick(40.5, 60.5);
    Key(kCodeF1);
    Key(kCodeF1);
    Set(kParDimensionKind, 7);
    Run(kDimensionInput);
    Pick(75 + 10 * std::cos(0.5), 20 + 10 * std::sin(0.5));
    Pick(75 + 15 * std::cos(0.8), 20 + 15 * std::sin(0.8));
    Key(kCodeF1);
    view->Manager().EndBelowKind(*view, 9, 1);
    ASSERT_EQ(Count(11), 1);
    ASSERT_EQ(Count(12), 1);
    ASSERT_EQ(Count(14), 1);
  }
  void TearDown() override {
    view->Manager().EndBelowKind(*view, 9, 1);
    drawing.reset();
    ResetDrawingDocument();
    ViewDocTest::TearDown();
  }
  static void Set(int32_t id, int32_t value) { FindParameter(id)->SetInt(value); }
  // Starts the command anew: the one running before ends.
  void Run(int32_t id) {
    view->Manager().EndBelowKind(*view, 9, 1);
    view->Manager().Execute(*view, id, 0);
  }
  void Pick(double x, double y) { view->Manager().InputPoint(*view, x, y, 0); }
  void Key(int32_t code) { view->Manager().InputKey(*view, code); }
  static void Line(XY a, XY b) {
    const int32_t ends[2] = {PktMemNew(a.x, a.y, 0), PktMemNew(b.x, b.y, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, ends);
    ADDOBJ(obj);
  }
  // A figure through its start, centre and end (a circle: its start again).
  static void Figure(int32_t subtype, const std::vector<XY>& at) {
    int32_t pts[3] = {};
    for (size_t i = 0; i < 3; ++i)
      pts[i] = i == 2 && subtype == 5 ? pts[0] : PktMemNew(at[i].x, at[i].y, 0);
    int32_t obj = 0;
    PUTFIG(subtype, 1, 1, pts, 0, obj);
    ADDOBJ(obj);
  }
  // The shown elements of the drawing, of one dimension kind (0: all).
  static int32_t Count(int32_t type) {
    int32_t n = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      n += e.act > 0 && (type == 0 || (e.cls == 2 && e.type == type));
    }
    return n;
  }

  storetest::HookedStores stores;
  KeptLineTypeServices lineTypes;
  ViewHost viewHost;
  std::unique_ptr<OrvFile> drawing;
};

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
    {"NewHeightOnNothing", 1245, {{kParChangeKind, 5}}, {}, kNothing, "Fehler 123:\nKeine Höhenkote am Cursor !"},
    // Chains joined and divided.
    {"JoinOnNothing", 1246, {{kParJoinAdds, 1}}, {}, kNothing, "Fehler 118:\nKeine Maßkette am Cursor !"},
    {"JoinTheChainTwice", 1246, {{kParJoinAdds, 1}}, {{25, 75}}, {30, 75}, "Fehler 119:\nMaßkette ist schon gewählt !"},
    {"JoinLetGoOfAChainNotTaken", 1246, {{kParJoinAdds, 2}}, {}, {25, 75},
     "Fehler 120:\nMaßkette ist nicht gewählt !"},
    {"DivideOnNothing", 1247, {}, {}, kNothing, "Fehler 116:\nKeine Maßkette oder Bogenmaß am Cursor !"},
    {"DivideBeyondTheLastPoint", 1247, {}, {}, {43, 75}, "Fehler 117:\nKein Maßabschnitt am Cursor !"},
};

INSTANTIATE_TEST_SUITE_P(Picks, DimensionRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
