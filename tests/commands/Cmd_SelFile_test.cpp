#include "commands/Cmd_SelFile.h"

#include <gtest/gtest.h>

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "params/ParamFakes.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"

namespace {

// The user's answer to the next dialog.
FileDialogRequest g_asked;
int32_t g_confirm = 1;
int32_t FakeDialog(FileDialogRequest& request) {
  g_asked = request;
  if (!g_confirm) {
    request.fileName = "ignored.txt";  // a cancelled dialog changes nothing
    return 0;
  }
  request.folder = "/chosen";
  request.fileName = "plan.dxf";
  request.filterIndex = 2;
  return 1;
}

class DxfFileCommand : public Cmd_SelFile {
 public:
  explicit DxfFileCommand(int32_t keep) {
    fileParam = kParDrawing2DName;
    defaultExt = "dxf";
    keepExtension = keep;
    openMode = 0;
  }
  int32_t FilterIndex() const { return filterIndex; }
};

class SelFileTest : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    previousDialog = SetFileDialog(&FakeDialog);
    g_confirm = 1;
    FindParameter(kParDrawing2DName)->SetText("alt");
  }
  void TearDown() override {
    SetFileDialog(previousDialog);
    RegisteredDocument::TearDown();
  }
  FileDialogFn previousDialog = nullptr;
  GraphikInput view;
};

TEST_F(SelFileTest, ChosenNameGoesToTheParameterWithoutItsExtensionUnlessKept) {
  for (int32_t keep : {0, 1}) {
    DxfFileCommand command(keep);
    EXPECT_EQ(command.Start(view, 0, 0), 0);  // ends at once
    EXPECT_EQ(g_asked.fileName, keep ? "plan" : "alt");
    EXPECT_EQ(g_asked.type, 2);
    EXPECT_EQ(FindParameter(kParDrawing2DName)->GetText(0), keep ? "plan.dxf" : "plan");
    EXPECT_EQ(command.FilterIndex(), 2);
  }
}

TEST_F(SelFileTest, CancelledDialogChangesNothing) {
  g_confirm = 0;
  DxfFileCommand command(0);
  command.Start(view, 0, 0);
  EXPECT_EQ(FindParameter(kParDrawing2DName)->GetText(0), "alt");
  EXPECT_EQ(command.FilterIndex(), 1);
}

}  // namespace
