#include <gtest/gtest.h>

#include "graphics/ZngModell.h"
#include "io/DrawingTables.h"
#include "kernel/light/sun.h"
#include "io/DrawingTestEnv.h"
#include "store/CadFile.h"

namespace {

using ZngModellFile = DrawingFileTest;

// The model object saves and loads through the drawing file, and a reset
// leaves one storey table with "Alles" only.
TEST_F(ZngModellFile, SaveLoadAndResetReachTheDrawingAndItsStoreys) {
  BuildHouse();
  const int32_t elements = ElementCount();
  ZngModell model;  // a new drawing: empties the model and the storeys
  EXPECT_EQ(ElementCount(), 0);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), 1);
  BuildHouse();
  TempFile file("zngmodell");
  {
    CadFile out(file.Path(), "wb");
    model.SaveDrawing3d(out);
  }
  model.Reset(0);
  ASSERT_EQ(ElementCount(), 0);
  {
    CadFile in(file.Path(), "rb");
    EXPECT_EQ(model.LoadDrawing3d(in, 0), 0);
  }
  EXPECT_EQ(ElementCount(), elements);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), 3);
  model.Reset(1);
  EXPECT_EQ(g_CurStoreyTable->GetCount(), 1);
}

// A new drawing does not carry the palette and light settings of the one
// before it into its file; keeping the drawing's data keeps them too.
TEST_F(ZngModellFile, NewDrawingForgetsTheOldPaletteAndSun) {
  ZngModell model;
  DrawingTables& t = GetDrawingTables();
  const auto fill = [&t] {
    t.paletteSelected = true;
    t.palette[7] = {1, 2, 3};
    SetSunSectionEntries({{1, 2, 3}});
  };
  fill();
  model.Reset(1);
  EXPECT_TRUE(t.paletteSelected);
  // The sun lived in the word store the reset emptied.
  EXPECT_TRUE(SunSectionEntries().empty());
  fill();
  model.Reset(0);
  EXPECT_FALSE(t.paletteSelected);
  EXPECT_EQ(t.palette[7][0], 0);
  EXPECT_TRUE(SunSectionEntries().empty());
}

}  // namespace
