// The room chosen for deductions belongs to its drawing: on the program's
// document, with the program's kernel and drawing services, a new drawing
// restarts the running deduction input with no room chosen.
#include "ViewDocTest.h"
#include "commands/AreaInputCommands.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/VirtualKeys.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/views.h"
#include "model/ModelStartup.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kAreaInput = 1231;
constexpr int32_t kDeduction = 1232;
constexpr int32_t kParOutlineMode = 5508;
constexpr int32_t kParFigureForm = 5072;

// The document's host as the program's: the running command is the view's,
// and the restart after a new drawing goes to the view.
class ViewHost : public FakeHost {
 public:
  int32_t GetCurrentCommandId() override { return ::GetCurrentCommandId(); }
  void SendCommandToView(int32_t id) override {
    if (OrvEingabe* view = GetActiveView()) view->Manager().Execute(*view, id, 0);
  }
};

class AreaDeductionNewDrawing : public ViewDocTest<> {
 protected:
  void SetUp() override {
    ViewDocTest::SetUp();
    InitScreenKinds();
    InitModelKinds();
    drawing = std::make_unique<OrvFile>(viewHost, std::make_unique<KernelDrawingModel>());
    ASSERT_TRUE(drawing->OnNewDocument());
    RegisterTableCommands(view->Manager(), {kAreaInput, kDeduction});
    FindParameter(kParFigureForm)->SetInt(1);
    FindParameter(kParOutlineMode)->SetInt(1);
    // A window of 20 by 20 around the room, for the pick of its outline.
    SETFENSTER(0, 0, 20, 20);
  }
  void TearDown() override {
    drawing.reset();
    AreaCommands() = AreaCommandState{};
    ResetDrawingDocument();
    ViewDocTest::TearDown();
  }
  void Pick(double x, double y) { view->Manager().InputPoint(*view, x, y, 0); }
  void Key(int32_t code) { view->Manager().InputKey(*view, code); }

  storetest::HookedStores stores;
  ViewHost viewHost;
  std::unique_ptr<OrvFile> drawing;
};

TEST_F(AreaDeductionNewDrawing, TheChosenRoomStaysWithItsDrawing) {
  // A room of 6 by 4 drawn by its corners, its labels kept with F1.
  view->Manager().Execute(*view, kAreaInput, 0);
  Pick(0, 0);
  Pick(6, 0);
  Pick(6, 4);
  Pick(0, 4);
  Key(kCodeF1);
  ASSERT_EQ(view->GetPrompt(), u"Position Flächentext = <ESC>, OK = <F1>");
  Key(kCodeF1);
  ASSERT_GT(LENLIS(GETOBJLIS()), 0) << "no room was made";
  view->Manager().Execute(*view, kDeduction, 0);
  const std::u16string choose = view->GetPrompt();
  Pick(6, 2);
  ASSERT_GT(AreaCommands().deductionArea, 0) << "the room was not picked";
  ASSERT_NE(view->GetPrompt(), choose);

  messages.boxes.clear();
  drawing->SetModifiedFlag(0);
  ASSERT_TRUE(drawing->FileNew());
  EXPECT_EQ(AreaCommands().deductionArea, 0) << "the room of the drawing before is still chosen";
  EXPECT_EQ(view->Manager().FindActiveOfKind(kKindInput), kDeduction) << "the input was not restarted";
  EXPECT_EQ(view->GetPrompt(), choose) << "the restarted input does not ask for the room";
  EXPECT_EQ(LENLIS(GETOBJLIS()), 0);
}

}  // namespace
