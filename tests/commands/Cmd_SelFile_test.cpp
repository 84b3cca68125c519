#include "commands/Cmd_SelFile.h"

#include <gtest/gtest.h>

#include "app/FileDialog.h"
#include "app/PathTable.h"
#include "commands/CommandTable.h"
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

// The "Datei:" commands of the table, as the program makes them: each asks
// its own dialog and puts the chosen name into its own parameter.
TEST_F(SelFileTest, EachFileCommandAsksItsDialogAndFillsItsParameter) {
  struct Row {
    int32_t id;
    int32_t type;
    const char* title;
    const char* extension;
    const char* filter;
    int32_t parameter;
    const char* stored;
  };
  const Row rows[] = {
      {1600, 2, "Speichern 2D-Zeichnung", "2d", "2D-Zeichnungen (*.2d)|*.2d||", 5021, "plan"},
      {1603, 2, "Speichern DXF-Datei", "dxf",
       "Autocad 12-DXF|*.dxf|Autocad 14-DXF|*.dxf|Autocad 12-DWG|*.dwg|Autocad 14-DWG|*.dwg||", 5621, "plan"},
      {1607, 1, "Öffnen 3D-Zeichnung", ".3D", "3D-Zeichnungen (*.3d)|*.3d||", 5194, "plan"},
      {1608, 1, "Öffnen 2D-Zeichnung", "2D", "2D-Zeichnungen (*.2d)|*.2d||", 5190, "plan"},
      {1609, 1, "Öffnen DXF-Datei", "dxf", "DXF-Dateien (*.dxf)|*.dxf|DWG-Dateien (*.dwg)|*.dwg||", 5620, "plan.dxf"},
      {1690, 2, "Auswahl POV-Datei", "pov", "POV-Dateien (*.pov)|*.pov||", 5709, "plan"},
      {1707, 2, "Auswahl Bmp-Datei", "bmp", "Bmp-Dateien (*.bmp)|*.bmp||", 5789, "plan.dxf"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const CommandRow* entry = FindCommandRow(row.id);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->factory, nullptr);
    FindParameter(row.parameter)->SetText("alt");
    g_asked = {};
    EXPECT_EQ(entry->factory(row.id)->Start(view, 0, 0), 0);
    EXPECT_EQ(g_asked.type, row.type);
    EXPECT_EQ(g_asked.title, row.title);
    EXPECT_EQ(g_asked.defaultExt, row.extension);
    EXPECT_EQ(g_asked.filter, row.filter);
    EXPECT_EQ(g_asked.filterIndex, 1);
    EXPECT_EQ(FindParameter(row.parameter)->GetText(0), row.stored);
  }
}

}  // namespace
