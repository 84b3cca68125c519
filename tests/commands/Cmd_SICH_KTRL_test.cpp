// The control plan: the running numbers of the elements with a material
// shown at their reference points while the command is current, one of
// them moved by a pick and a point, the picture saved as a 2D drawing in
// the projection "Normal", and the numbers gone when the command ends.
#include "commands/Cmd_SICH_KTRL.h"

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "support/AnsweredFileDialog.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/KernelSnapServices.h"
#include "commands/VirtualKeys.h"
#include "graphics/ScreenStartup.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class ControlPlanTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    InstallKernelSelectionRuns();
    RegisterTableCommands(view.Manager(), {1302, 1304});
    dialog.emplace(20, "ktrl", "kontrolle.2d");
    dir = dialog->Folder();
    CALLG.view.kind = 0;
    SETFENSTER(-5.0, -5.0, 100.0, 100.0);
    CKONST.window[0] = CKONST.window[1] = -5;
    CKONST.window[2] = CKONST.window[3] = 100;
  }
  void TearDown() override {
    dialog.reset();
    SetSelectionRuns({});
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static int32_t Solid(double x, int32_t material) { return sectiontest::AddBoxSolid(x, material); }
  std::optional<AnsweredExportDialog> dialog;
  std::filesystem::path dir;
};

TEST_F(ControlPlanTest, NumbersAreShownMovedSavedAndRemoved) {
  const int32_t concrete = Solid(10, MatTable::FindOrAdd(u"BETON"));
  const int32_t bare = Solid(40, 0);
  SetParI(5066, 1);
  Run(1304);
  EXPECT_EQ(ViewPrompt(), "Kontrollplan erstellen: Text verschieben = <ESC>, Sichern = <F1>");
  const int32_t reference = GETATT(concrete, 13);
  ASSERT_GE(reference, 1) << "an element with a material gets its reference point";
  EXPECT_EQ(GETATT(bare, 13), 0) << "one without a material does not";

  // A pick on nothing leaves the command waiting; one on the solid takes it.
  Pick(70, 70);
  EXPECT_EQ(ViewPrompt(), "Kontrollplan erstellen: Text verschieben = <ESC>, Sichern = <F1>");
  Pick(11, 0);
  ASSERT_EQ(ViewPrompt(), "Kontrolltext verschieben: Neue Position = <ESC>");
  Pick(30, 40);
  EXPECT_EQ(ViewPrompt(), "Kontrollplan erstellen: Text verschieben = <ESC>, Sichern = <F1>");
  double x = 0, y = 0, z = 0;
  GETPKT(reference, x, y, z);
  EXPECT_NEAR(x, 30, 1e-9);
  EXPECT_NEAR(y, 40, 1e-9);

  Key(kCodeF1);
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  EXPECT_EQ(FindParameter(5066)->GetInt(), 1) << "the user's projection comes back";
  const d2::Drawing d = d2::Decode(d2::FileBytes((dir / "kontrolle.2d").string()));
  ASSERT_EQ(d.error, "");
  int labels = 0;
  for (const d2::Element& e : d.elements) {
    if (e.cls != 1 || e.kind != 7) continue;
    ++labels;
    EXPECT_NEAR(e.text.points[0].x, 30, 1e-9);
    EXPECT_NEAR(e.text.points[0].y, 40, 1e-9);
    EXPECT_FALSE(e.text.text.empty());
  }
  EXPECT_EQ(labels, 1) << "the one number, where it was moved to";

  // Another command ends the control plan: the numbers go.
  Run(1302);
  EXPECT_EQ(GETATT(concrete, 13), 0);
}

}  // namespace
