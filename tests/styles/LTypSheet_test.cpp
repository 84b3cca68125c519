#include "tests/styles/LTypDrawingFixture.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "kernel/kernel_state.h"
#include "store/MemMem.h"
#include "styles/LTypFile.h"
#include "styles/LTypSheet.h"
#include "tests/app/TempFolders.h"

#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

#include <vector>

// The line-type management over a drawing: what each page offers and does
// to the working copy, and the change that Apply makes of it, undone and
// redone with the drawing's lines renumbered.

namespace {

// The parameters of an open document while it lives.
struct DocumentParameters {
  DocumentParameters() {
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  ~DocumentParameters() {
    SetCurrentParamTable(previous);
    FreeParamDescs();
  }
  ParamTable table;
  ParamTable* previous = nullptr;
};

class LTypSheetTest : public LTypDrawingTest {
 protected:
  static std::vector<double> Lengths(int32_t number) {
    std::vector<double> out;
    const LinienMuster* p = GetLTypTable().At(number - 1);
    for (int i = 0; p && i < p->elementCount; ++i) out.push_back(p->elements[i].value);
    return out;
  }
  static std::u16string NameOf(int32_t number) {
    const LinienMuster* p = GetLTypTable().At(number - 1);
    return p ? p->Name() : u"";
  }
  static int32_t Undo() {
    int32_t result = -1;
    UNDOAUSF(result);
    return result;
  }
  static int32_t Redo() {
    int32_t result = -1;
    REDOAUSF(result);
    return result;
  }
  // The patterns "P33" to "P<last>" after the fixed slots.
  static void AddPatterns(int last) {
    for (int n = 33; n <= last; ++n) {
      std::u16string name = u"P";
      for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
      GetLTypTable().Add(Named(name.c_str(), {(n - 30) / 10.0, 0.1}));
    }
  }
};

TEST_F(LTypSheetTest, TheDeletePageOffersOnlyWhatTheDrawingDoesNotUse) {
  AddPatterns(42);
  AddLine(0, 40);
  AddLine(1, 2);
  LTypSheet sheet;
  sheet.Open();
  ASSERT_EQ(sheet.RowCount(LTypPage::Delete), 9);
  for (int32_t row = 0; row < 9; ++row) {
    const int32_t index = sheet.deletable[static_cast<std::size_t>(row)];
    EXPECT_GE(index, LTypTable::kFixed);
    EXPECT_NE(index, 39);  // number 40
  }
  EXPECT_EQ(sheet.RowCount(LTypPage::Save), 42);
  EXPECT_EQ(sheet.RowName(LTypPage::Delete, 0), u"P33");
  sheet.Close();
}

TEST_F(LTypSheetTest, APatternOnlyTheRunningInputsHelperLinesUseIsNotOffered) {
  AddPatterns(42);
  // A mirror axis, say: a helper element outside the drawing's list.
  CALLG.auxGeo[0] = LISPUSH(0, Line(5, 41));
  int32_t lists = LISPUSH(0, LISPUSH(0, Line(6, 42)));
  CALLG.auxGeo[3] = lists;
  LTypSheet sheet;
  sheet.Open();
  for (int32_t index : sheet.deletable) {
    EXPECT_NE(index, 40);  // number 41
    EXPECT_NE(index, 41);  // number 42
  }
  EXPECT_EQ(sheet.RowCount(LTypPage::Delete), 8);
  sheet.Close();
  CALLG.auxGeo[0] = 0;
  CALLG.auxGeo[3] = 0;
}

TEST_F(LTypSheetTest, ALoadedPatternReplacesItsNamesakeInPlaceWithUndo) {
  AddPatterns(34);
  AddLine(0, 33);
  AddLine(1, 34);
  LTypSheet sheet;
  sheet.Open();
  sheet.load.Clear();
  sheet.load.Add(Named(u"p33", {0.7, 0.2}));
  sheet.load.Add(Named(u"Neu", {0.4, 0.4}));
  sheet.Select(LTypPage::Load, 0, true);
  EXPECT_TRUE(sheet.IsSelected(LTypPage::Load, 0));
  ASSERT_EQ(sheet.Load(), 1);
  EXPECT_FALSE(sheet.IsSelected(LTypPage::Load, 0));
  EXPECT_EQ(sheet.RowCount(LTypPage::Delete), 0);  // both are used
  EXPECT_EQ(Lengths(33), (std::vector<double>{0.3, 0.1}));  // not before Apply
  sheet.Apply();
  EXPECT_EQ(GetLTypTable().count, 34);
  EXPECT_EQ(Lengths(33), (std::vector<double>{0.7, 0.2}));
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{33, 34}));
  // The working copy follows the table.
  EXPECT_EQ(PatternsEqual(sheet.work.At(32), GetLTypTable().At(32)), 1);
  sheet.Close();

  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(Lengths(33), (std::vector<double>{0.3, 0.1}));
  ASSERT_EQ(Redo(), 0);
  EXPECT_EQ(Lengths(33), (std::vector<double>{0.7, 0.2}));
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{33, 34}));
}

TEST_F(LTypSheetTest, DeletingRenumbersTheLinesAfterItAndUndoBringsThemBack) {
  AddPatterns(36);
  AddLine(0, 33);
  AddLine(1, 36);
  AddLine(2, 5);
  // The current line type and another line-type parameter follow too.
  DocumentParameters params;
  LTypTableRefresh();
  ASSERT_EQ(FindParameter(5009)->SetInt(36), 1);
  ASSERT_EQ(FindParameter(5054)->SetInt(35), 1);
  LTypSheet sheet;
  sheet.Open();
  ASSERT_EQ(sheet.RowCount(LTypPage::Delete), 2);  // numbers 34 and 35
  sheet.Select(LTypPage::Delete, 0, true);
  sheet.Select(LTypPage::Delete, 1, true);
  ASSERT_EQ(sheet.Delete(), 2);
  EXPECT_EQ(sheet.RowCount(LTypPage::Delete), 0);
  EXPECT_EQ(GetLTypTable().count, 36);  // not before Apply
  sheet.Apply();
  sheet.Close();
  EXPECT_EQ(GetLTypTable().count, 34);
  EXPECT_EQ(NameOf(34), u"P36");
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{5, 33, 34}));
  EXPECT_EQ(ParInt(5009), 34);
  EXPECT_EQ(ParInt(5054), 1);  // its line type is gone

  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(GetLTypTable().count, 36);
  EXPECT_EQ(NameOf(34), u"P34");
  EXPECT_EQ(NameOf(35), u"P35");
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{5, 33, 36}));
  EXPECT_EQ(ParInt(5009), 36);
  EXPECT_EQ(ParInt(5054), 1);
  ASSERT_EQ(Redo(), 0);
  EXPECT_EQ(GetLTypTable().count, 34);
  EXPECT_EQ(LineTypesOfLines(), (std::vector<int32_t>{5, 33, 34}));
  EXPECT_EQ(ParInt(5009), 34);
}

TEST_F(LTypSheetTest, LoadedAndDeletedBeforeApplyRecordsNothing) {
  AddPatterns(33);
  LTypSheet sheet;
  sheet.Open();
  sheet.load.Clear();
  sheet.load.Add(Named(u"Kurz", {0.1, 0.1}));
  sheet.Select(LTypPage::Load, 0, true);
  ASSERT_EQ(sheet.Load(), 1);
  ASSERT_EQ(sheet.RowCount(LTypPage::Delete), 2);
  EXPECT_EQ(sheet.RowName(LTypPage::Delete, 1), u"Kurz");
  sheet.Select(LTypPage::Delete, 1, true);
  ASSERT_EQ(sheet.Delete(), 1);
  const int32_t undoHead = CUNDO.undo[0];
  sheet.Apply();
  sheet.Close();
  EXPECT_EQ(CUNDO.undo[0], undoHead);
  EXPECT_EQ(GetLTypTable().count, 33);
}

TEST_F(LTypSheetTest, InitialiseBringsBackTheBuiltInPatterns) {
  GetLTypTable().Add(Named(u"2", {0.9, 0.9}));
  LTypSheet sheet;
  sheet.Open();
  EXPECT_EQ(sheet.Initialise(), LTypTable::kFixed);
  sheet.Apply();
  sheet.Close();
  EXPECT_EQ(Lengths(2), (std::vector<double>{0.3, 0.1}));
  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(Lengths(2), (std::vector<double>{0.9, 0.9}));
}

TEST_F(LTypSheetTest, SavingWritesTheChosenPatternsButTheSolidLine) {
  TempFolders dirs;
  ResetSettingsFilesForTest();
  ResetSettingsForTest();
  InitSettingsFiles();
  BindAppProfile(ProgramIniPath);
  const std::string file = dirs.Start() + "/Linien.ltp";
  ASSERT_TRUE(IniSetLtpFile(file));
  AddPatterns(33);
  LTypSheet sheet;
  sheet.Open();
  EXPECT_EQ(sheet.RowCount(LTypPage::Load), 0);  // no file yet
  EXPECT_TRUE(sheet.SaveAllowed());
  sheet.Select(LTypPage::Save, 0, true);  // "1"
  EXPECT_EQ(sheet.Save(), 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  sheet.Select(LTypPage::Save, 0, true);
  sheet.Select(LTypPage::Save, 32, true);
  EXPECT_EQ(sheet.Save(), 1);
  EXPECT_FALSE(sheet.changed);  // the drawing is not changed by saving
  sheet.Close();
  LTypTable back;
  ASSERT_EQ(LTypFileRead(back, file, 1), 0);
  ASSERT_EQ(back.count, 1);
  EXPECT_EQ(back.At(0)->Name(), u"P33");
  // The next opening offers it for loading.
  sheet.Open();
  EXPECT_EQ(sheet.RowCount(LTypPage::Load), 1);
  sheet.Close();
  ResetSettingsFilesForTest();
  ResetSettingsForTest();
}

}  // namespace
