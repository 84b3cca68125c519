#include "app/shell/FileSendChoice.h"

#include "app/PathTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

// The save dialog with "Senden": the file type follows the typed name, the
// name follows the chosen type, and the choice goes back into the parameter
// and the path slot.

namespace {

const std::string kDxfDwg = "DXF-Dateien (*.dxf)|*.dxf|DWG-Dateien (*.dwg)|*.dwg||";

TEST(FileSendChoice, ExtensionsAreTakenFromStarDotPatternsUpToTwenty) {
  EXPECT_EQ(FilterExtensions(kDxfDwg), (std::vector<std::string>{"dxf", "dwg"}));
  // A pattern without "*." is not recorded.
  EXPECT_EQ(FilterExtensions("Alle (*)|*|Bilder|*.png||"), std::vector<std::string>{"png"});
  std::string many;
  for (int i = 0; i < 25; ++i) many += "T|*.e" + std::to_string(i) + "|";
  const std::vector<std::string> twenty = FilterExtensions(many + "|");
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(twenty.back(), "e19");
  // A type past the table sets no default extension.
  EXPECT_EQ(FollowTypeChange(twenty, 21, "a.e3").defaultExt, "");
  EXPECT_EQ(FollowTypeChange(twenty, 21, "a.e3").name, "a.e3");
}

TEST(FileSendChoice, TheTypedNameFollowsTheChosenType) {
  const std::vector<std::string> ext = FilterExtensions(kDxfDwg);
  struct Case {
    std::vector<std::string> ext;
    int32_t index;
    std::string name, expected;
  };
  const Case cases[] = {
      {ext, 2, "haus.dxf", "haus.dwg"},
      {ext, 2, "haus.DXF", "haus.dwg"},     // without regard to case
      {ext, 1, "haus.dxf", "haus.dxf"},     // already the type's
      {ext, 2, "haus.txt", "haus.txt"},     // no type's extension: kept
      {ext, 2, "haus", "haus"},
      {{"dxf"}, 1, "haus.dwg", "haus.dwg"},  // one type: the name stays
  };
  for (const Case& c : cases) {
    const TypeChange change = FollowTypeChange(c.ext, c.index, c.name);
    EXPECT_EQ(change.name, c.expected) << c.name;
    EXPECT_EQ(change.defaultExt, c.ext[static_cast<size_t>(c.index - 1)]) << c.name;
  }
}

TEST(FileSendChoice, TheTypeFollowsTheConfirmedName) {
  const std::vector<std::string> ext = FilterExtensions(kDxfDwg);
  struct Case {
    int32_t index;
    std::string path;
    int32_t expectedIndex;
    std::string expectedPath;
  };
  const Case cases[] = {
      {1, "/p/haus.dwg", 2, "/p/haus.dwg"},      // switches to the second type
      {2, "/p/haus.DXF", 1, "/p/haus.DXF"},
      {1, "/p/haus.dxf", 1, "/p/haus.dxf"},
      {1, "/p/haus.txt", 1, "/p/haus.txt.dxf"},  // of no type: appended
      {2, "/p/haus", 2, "/p/haus.dwg"},
      {1, "/p.d/haus", 1, "/p.d/haus.dxf"},      // a dot of the folder is no extension
  };
  for (const Case& c : cases) {
    int32_t index = c.index;
    std::string path = c.path;
    FollowConfirmedName(ext, index, path);
    EXPECT_EQ(index, c.expectedIndex) << c.path;
    EXPECT_EQ(path, c.expectedPath) << c.path;
  }
  // Appending stops where the path would not fit.
  int32_t index = 1;
  std::string longPath = "/" + std::string(255, 'a');
  FollowConfirmedName(ext, index, longPath);
  EXPECT_EQ(longPath.size(), 256u);
}

class ChooseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
    oldSlot = GetPfad(kSlot);
    SetPfad(kSlot, dir.Path().string());
    g_request = {};
    g_answer = 1;
    oldDialog = SetSaveSendDialog(&Dialog);
  }
  void TearDown() override {
    SetSaveSendDialog(oldDialog);
    SetPfad(kSlot, oldSlot);
    SetCurrentParamTable(previous);
  }
  static int32_t Dialog(SaveSendRequest& request) {
    g_request = request;
    if (g_answer != 0) {
      request.fileName = g_chosen;
      request.filterIndex = 2;
    }
    return g_answer;
  }
  static constexpr int kSlot = 20;
  static constexpr int kParam = 5603;  // a text parameter
  static inline SaveSendRequest g_request;
  static inline int32_t g_answer = 1;
  static inline std::string g_chosen;
  TempDir dir{"choosefile"};
  ParamTable table;
  ParamTable* previous = nullptr;
  std::string oldSlot;
  SaveSendDialogFn oldDialog = nullptr;
};

TEST_F(ChooseFileTest, TheChoiceGoesIntoParameterAndSlotAndCancelChangesNothing) {
  Parameter* parameter = FindParameter(kParam);
  ASSERT_NE(parameter, nullptr);
  parameter->SetText("Grundriss");
  const std::string other = (dir.Path() / "out").string();
  g_chosen = other + "/Plan EG.dwg";
  int32_t index = 0;
  std::string path;
  EXPECT_EQ(ChooseFileForParameter("Export", kParam, kSlot, kDxfDwg, index, false, &path), 1);
  EXPECT_EQ(g_request.fileName, "Grundriss");
  EXPECT_EQ(g_request.folder, dir.Path().string());
  EXPECT_EQ(g_request.filterIndex, 1);  // 0 and below start at the first type
  EXPECT_EQ(index, 2);
  EXPECT_EQ(path, g_chosen);
  EXPECT_EQ(parameter->GetText(0), "Plan EG");  // neither folder nor extension
  EXPECT_EQ(GetPfad(kSlot), other);

  g_chosen = dir.Path().string() + "/Schnitt.dxf";
  g_answer = 2;  // "Senden"
  EXPECT_EQ(ChooseFileForParameter("Export", kParam, kSlot, kDxfDwg, index, true), 2);
  EXPECT_EQ(parameter->GetText(0), "Schnitt.dxf");

  g_answer = 0;
  index = 1;
  EXPECT_EQ(ChooseFileForParameter("Export", kParam, kSlot, kDxfDwg, index, true), 0);
  EXPECT_EQ(parameter->GetText(0), "Schnitt.dxf");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(GetPfad(kSlot), dir.Path().string());
}

}  // namespace
