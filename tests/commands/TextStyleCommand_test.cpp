#include "commands/TextStyleCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/InputTestEnv.h"
#include "kernel/object_table.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/PktMem.h"

#include <cmath>
#include <numbers>

namespace {

class FakeHost : public TextStyleDialogHost {
 public:
  int32_t Run(int32_t withChecks) override {
    runs.push_back(withChecks);
    return 1;
  }
  std::vector<int32_t> runs;
};

class TextStyleCommands : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousHost = SetTextStyleDialogHost(&host);
    RegisterTableCommands(view.Manager(), {1621, 1629});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetTextStyleDialogHost(previousHost);
    RegisteredDocument::TearDown();
  }
  FakeHost host;
  GraphikInput view;
  TextStyleDialogHost* previousHost = nullptr;
};

// The text bars' button opens the dialog plain, the new text parameters'
// bar with the selection check boxes; OK ends the command at once, and
// without the program's windows neither is offered.
TEST_F(TextStyleCommands, EachButtonOpensTheDialogAndOkEndsIt) {
  view.Manager().Execute(view, 1621, 0);
  view.Manager().Execute(view, 1629, 0);
  EXPECT_EQ(host.runs, (std::vector<int32_t>{0, 1}));
  EXPECT_NE(view.Manager().Current().id, 1629);
  SetTextStyleDialogHost(nullptr);
  for (int32_t id : {1621, 1629}) EXPECT_FALSE(view.Manager().IsAvailable(id)) << id;
}

class TextTakeOver : public InputTest {
 protected:
  // A line of the cell width w and height h along x, its height axis
  // slanted by the angle, at (x, 0).
  static int32_t Line(double x, double w, double h, double slantDegrees, int32_t justification, int32_t textScale) {
    Ao::Text t;
    t.pen = 4;
    t.font = 3;
    t.justification = static_cast<int8_t>(justification);
    t.textScale = textScale;
    t.spacing = 0.254;
    t.textFlags = 64 + 2;
    const double dx = h * std::tan(slantDegrees * std::numbers::pi / 180.0);
    const double corners[6][2] = {{x, 0}, {x + 4 * w, 0}, {x + 4 * w + dx, h}, {x + dx, h}, {x, 0}, {x + w, 0}};
    for (int i = 0; i < 6; ++i) t.points[i] = PktMemNew(corners[i][0], corners[i][1], 0);
    t.StoreChars(u"Raum");
    return t.CreateObject();
  }
  static int32_t Block(std::initializer_list<int32_t> lines) {
    int32_t list = 0;
    for (int32_t l : lines) LISAPPEND(list, l);
    int32_t obj = 0;
    PUTTXTB(obj, 1, list, 0);
    return obj;
  }
  static double Double(int32_t id) { return FindParameter(id)->GetDouble(); }
};

// The first active line's settings become the text parameters: what it
// stores as it is, its cell measured in its own frame at the scale.
TEST_F(TextTakeOver, TheFirstActiveLineGivesTheTextParameters) {
  FindParameter(5175)->SetDouble(50);
  const int32_t gone = Line(0, 9, 9, 0, 1, 0);
  PUTOBJ(gone, Ao::Text::kObjClass, Ao::Text::kTypeCode, 0, ReadObj(gone).rec);  // deleted
  const int32_t block = Block({gone, Line(10, 0.012, 0.02, 15, 3, 0), Line(20, 1, 1, 0, 1, 0)});
  FindParameter(5318)->SetText("Plan");
  ASSERT_EQ(TakeOverTextSettings(block), 1);
  EXPECT_EQ(FindParameter(5314)->GetInt(), 4);
  EXPECT_EQ(FindParameter(5174)->GetInt(), 3);
  EXPECT_EQ(FindParameter(5315)->GetInt(), 66);
  EXPECT_EQ(FindParameter(5181)->GetInt(), 3);
  EXPECT_DOUBLE_EQ(Double(5175), 50);
  EXPECT_DOUBLE_EQ(Double(5177), 4);  // 0.02 * 10000 / 50, upright height
  EXPECT_DOUBLE_EQ(Double(5179), 15);
  EXPECT_DOUBLE_EQ(Double(5180), 0.25);
  EXPECT_NEAR(Double(5313), 2.4 / 4, 1e-12);  // width 0.012 * 10000 / 50 over the height
  EXPECT_EQ(FindParameter(5318)->GetText(0), "-");
}

TEST_F(TextTakeOver, ALineOfItsOwnScaleAndObjectsThatAreNoTexts) {
  FindParameter(5175)->SetDouble(100);
  ASSERT_EQ(TakeOverTextSettings(Block({Line(0, 0.05, 0.05, 0, 1, 25)})), 1);
  EXPECT_DOUBLE_EQ(Double(5175), 25);
  EXPECT_DOUBLE_EQ(Double(5177), 20);
  EXPECT_DOUBLE_EQ(Double(5313), 1);
  FindParameter(5177)->SetDouble(7);
  EXPECT_EQ(TakeOverTextSettings(Block({})), 0);
  EXPECT_EQ(TakeOverTextSettings(Line(0, 1, 1, 0, 1, 0)), 0) << "a line is picked as its group";
  EXPECT_EQ(TakeOverTextSettings(0), 0);
  EXPECT_DOUBLE_EQ(Double(5177), 7);
}

}  // namespace
