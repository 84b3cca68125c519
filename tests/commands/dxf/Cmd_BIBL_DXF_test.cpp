#include "DxfCensus.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/dxf/Cmd_BIBL_DXF.h"
#include "kernel/undo_journal.h"
#include "params/Parameter.h"

#include <gtest/gtest.h>

// The DXF import command's read step and placement: the file read into an
// import list and a private layer table, placed at a click as one undo
// group, or discarded with its layers.

namespace {

class DxfImportCommandTest : public DxfTest {
 protected:
  void SetUp() override {
    DxfTest::SetUp();
    ASSERT_TRUE(SetPfad(36, folder_.Path().string()));
    std::ofstream(folder_ / "plan.dxf") << "0\nSECTION\n2\nENTITIES\n"
                                           "0\nLINE\n8\nNEU\n10\n1\n20\n2\n11\n4\n21\n6\n"
                                           "0\n3DFACE\n8\nNEU\n10\n1\n20\n2\n11\n2\n21\n2\n12\n2\n22\n3\n"
                                           "0\nENDSEC\n0\nEOF\n";
    FindParameter(5620)->SetText("plan.dxf");
  }
  // The elements of the drawing that are switched on.
  static int32_t ActiveCount() {
    int32_t n = 0;
    for (int32_t obj : ListValues(GETOBJLIS())) n += OBJAKTIV(obj);
    return n;
  }
  static std::string Census() {
    DxfCensus c;
    c.Take(GETOBJLIS());
    return c.Text();
  }
  TempDir folder_{"dxfin"};
};

}  // namespace

TEST_F(DxfImportCommandTest, TheImportWaitsAsideAndIsPlacedAtTheClickAsOneUndoGroup) {
  AddWall(0, 0, 0, 4, 0.3, 2.5, 0);
  const int32_t before = ElementCount();
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  // Read aside: neither the elements nor the layer are in the drawing yet.
  EXPECT_EQ(ElementCount(), before);
  EXPECT_LT(g_LayerTable.FindName(u"NEU"), 0);
  EXPECT_DOUBLE_EQ(command.Extents()[0], 1.0);
  EXPECT_DOUBLE_EQ(command.Extents()[4], 6.0);

  FindParameter(5627)->SetInt(1);
  UNDOINIT();
  command.Place(10, 20);
  EXPECT_EQ(ElementCount(), before + 2);
  EXPECT_GE(g_LayerTable.FindName(u"NEU"), 1);
  // The lower left corner at the click.
  const std::string census = Census();
  EXPECT_NE(census.find("element EFl NEU 1\nelement Poly NEU 1\n"), std::string::npos) << census;
  EXPECT_NE(census.find("bbox 10.000000 20.000000 0.000000 13.000000 24.000000 0.000000"), std::string::npos)
      << census;
  EXPECT_EQ(command.ImportList(), 0);

  UNDOEINGSTAT(0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ActiveCount(), before);
  EXPECT_LT(g_LayerTable.FindName(u"NEU"), 0);
}

TEST_F(DxfImportCommandTest, ResetDiscardsTheImportAndItsLayers) {
  Cmd_BIBL_DXF command;
  ASSERT_EQ(command.ReadFile(), 1);
  command.Reset();
  EXPECT_EQ(command.ImportList(), 0);
  EXPECT_EQ(command.State(), 0);
  EXPECT_EQ(ElementCount(), 0);
  EXPECT_LT(g_LayerTable.FindName(u"NEU"), 0);
}

TEST_F(DxfImportCommandTest, ABadFileReadsNothingAndAnEmptyNameSaysNothing) {
  std::ofstream(folder_ / "kaputt.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n";
  FindParameter(5620)->SetText("kaputt.dxf");
  Cmd_BIBL_DXF command;
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_EQ(command.ImportList(), 0);
  EXPECT_EQ(ElementCount(), 0);
  FindParameter(5620)->SetText("");
  ClearPendingError();
  EXPECT_EQ(command.ReadFile(), 0);
  EXPECT_EQ(GetPendingErrorId(), 0);
}
