// The commands that take a parameter's value from a picked object, started
// from a control (with its parameter id) or by F8 and Ctrl+F8, nested on top
// of a running input command.
#include "commands/ParamGroupCommands.h"

#include <memory>

#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "graphics/ScreenStartup.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/MatTable.h"
#include "params/HeightPick.h"
#include "store/PktMem.h"

namespace {

class ParamGroupTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    PickWindow();
    RegisterTableCommandsAndEnd({1092, 1093, 1995, 1996, 1997, 1998});
    // A line in colour 3 and line type 2 from (0, 0) to (10, 0).
    const int32_t points[2] = {PktMemNew(0, 0, 0), PktMemNew(10, 0, 0)};
    PUTLIN(line, 3, 2, points);
    ADDOBJ(line);
    Run(1388);
  }
  void TearDown() override {
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  int32_t line = 0;
};

TEST_F(ParamGroupTest, APickCopiesTheAttributeIntoTheControlsParameterAndTheInputResumes) {
  struct Case {
    int32_t command, param, expected;
  };
  for (const Case& c : {Case{1997, 5008, 3}, Case{1996, 5009, 2}}) {
    SetParI(5008, 1);
    SetParI(5009, 1);
    view.Manager().Execute(view, c.command, c.param);
    EXPECT_EQ(view.Manager().Current().id, c.command);
    view.Manager().InputPoint(view, 5, 0, 0);
    EXPECT_EQ(ParI(c.param), c.expected) << c.command;
    EXPECT_EQ(view.Manager().Current().id, 1388) << c.command;
  }
}

// F8 takes what the figure of a polygon carries; a line on its own and a
// miss leave the parameters.
TEST_F(ParamGroupTest, F8TakesColourAndLineTypeAndAMissLeavesThem) {
  SetParI(5008, 1);
  SetParI(5009, 1);
  Run(1093);
  view.Manager().InputPoint(view, 5, 0, 0);
  EXPECT_EQ(ParI(5008), 1);
  const int32_t points[2] = {PktMemNew(0, 4, 0), PktMemNew(10, 4, 0)};
  int32_t edge = 0, poly = 0;
  PUTLIN(edge, 3, 2, points);
  PUTPOLY(poly, 0, LISPUSH(0, edge), 0, 0);
  ADDOBJ(poly);
  Run(1093);
  EXPECT_EQ(ViewPrompt(), "Farbe, Linientyp graphisch --> <ESC>");
  view.Manager().InputPoint(view, 5, 8, 0);  // nothing there
  EXPECT_EQ(ParI(5008), 1);
  EXPECT_EQ(ParI(5009), 1);
  Run(1093);
  view.Manager().InputPoint(view, 5, 4, 0);
  EXPECT_EQ(ParI(5008), 3);
  EXPECT_EQ(ParI(5009), 2);
  EXPECT_EQ(view.Manager().Current().id, 1388);
}

TEST_F(ParamGroupTest, BackspaceCancelsWithoutChange) {
  SetParI(5008, 1);
  view.Manager().Execute(view, 1997, 5008);
  view.Manager().InputKey(view, kCodeBackspace);
  EXPECT_EQ(view.Manager().Current().id, 1388);
  EXPECT_EQ(ParI(5008), 1);
}

}  // namespace

namespace {

TEST_F(ParamGroupTest, F7InAMaterialControlTakesThePickedSolidsMaterial) {
  const int32_t brick = MatTable::FindOrAdd(u"ZIEGEL");
  const int32_t solid = sectiontest::AddBoxSolid(20, brick);
  ASSERT_EQ(GETATT(solid, 4), brick);
  SETFENSTER(15.0, -5.0, 25.0, 5.0);
  view.Manager().Execute(view, 1995, 5016);
  EXPECT_EQ(ViewPrompt(), "Material graphisch --> ESC");
  view.Manager().InputPoint(view, 20, 1, 0);
  EXPECT_EQ(FindParameter(5016)->GetText(0), "ZIEGEL");
  EXPECT_EQ(view.Manager().Current().id, 1388);
}

}  // namespace

namespace {

// Shift+F3 in the drawing fills the input's first height, then its second;
// F7 in a height control binds the height to a picked point.
TEST_F(ParamGroupTest, HeightSnapsFillTheInputsHeightsInTurn) {
  RegisterTableCommands(view.Manager(), {1994, 1999});
  const int32_t points[2] = {PktMemNew(0, 6, 2.5), PktMemNew(10, 6, 2.5)};
  int32_t raised = 0;
  PUTLIN(raised, 1, 1, points);
  ADDOBJ(raised);
  SetPar(5012, 0.0);
  SetPar(5013, 0.0);
  SetHeightPickParams(5012, 5013);
  view.Track().effectiveX = 9.9;
  view.Track().effectiveY = 6.0;
  Run(1994);
  EXPECT_DOUBLE_EQ(FindParameter(5012)->GetDouble(), 2.5);
  EXPECT_DOUBLE_EQ(FindParameter(5013)->GetDouble(), 0.0);
  // The snap moved the cross-hair onto the point; it is put back near it.
  view.Track().effectiveX = 9.9;
  view.Track().effectiveY = 6.0;
  Run(1994);
  EXPECT_DOUBLE_EQ(FindParameter(5013)->GetDouble(), 2.5);
  EXPECT_EQ(view.Manager().Current().id, 1388);
  // Nothing near: nothing changes.
  SetPar(5012, 0.0);
  view.Track().effectiveX = 5.0;
  view.Track().effectiveY = 14.0;
  Run(1994);
  EXPECT_DOUBLE_EQ(FindParameter(5012)->GetDouble(), 0.0);
  SetHeightPickParams(0, 0);

  // From a height control: the prompt, then the point's height.
  view.Manager().Execute(view, 1994, 5013);
  EXPECT_EQ(ViewPrompt(), "Z-Koordinate Punkt --> ESC");
  SetPar(5013, 0.0);
  view.Manager().InputPoint(view, 0.1, 6, 0);
  EXPECT_DOUBLE_EQ(FindParameter(5013)->GetDouble(), 2.5);
  EXPECT_EQ(view.Manager().Current().id, 1388);
}

}  // namespace
