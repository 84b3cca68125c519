// Walls of a chain still open (F1 not yet pressed) on the program's
// document, with the program's kernel and drawing services: they are in the
// drawing, so the drawing has changed, and a new drawing asks before they go.
#include "ViewDocTest.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "model/ModelStartup.h"
#include "params/RegisterParameters.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kWallInput = 1203;

class OpenWallChain : public ViewDocTest<> {
 protected:
  void SetUp() override {
    ViewDocTest::SetUp();
    InitScreenKinds();
    InitModelKinds();
    drawing = std::make_unique<OrvFile>(host, std::make_unique<KernelDrawingModel>());
    ASSERT_TRUE(drawing->OnNewDocument());
    RegisterTableCommands(view->Manager(), {kWallInput});
  }
  void TearDown() override {
    drawing.reset();
    ResetDrawingDocument();
    ViewDocTest::TearDown();
  }
  void Pick(double x, double y) { view->Manager().InputPoint(*view, x, y, 0); }

  storetest::HookedStores stores;
  std::unique_ptr<OrvFile> drawing;
};

// Two walls of an open chain: the drawing is changed at once, and File >
// New asks whether to save it; the question cancelled keeps the walls,
// which F1 then puts into the drawing.
TEST_F(OpenWallChain, ItsWallsChangeTheDrawingBeforeF1) {
  view->Manager().Execute(*view, kWallInput, 0);
  Pick(0, 0);
  EXPECT_FALSE(drawing->IsModified()) << "the start point alone changes nothing";
  Pick(4, 0);
  Pick(4, 3);
  EXPECT_TRUE(drawing->IsModified());
  messages.boxes.clear();
  EXPECT_FALSE(drawing->FileNew()) << "a new drawing replaced the walls without asking";
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("Unbenannt"), std::string::npos) << messages.boxes[0].text;
  view->Manager().InputKey(*view, kCodeF1);
  EXPECT_GT(LENLIS(GETOBJLIS()), 0) << "the walls went";
}

}  // namespace
