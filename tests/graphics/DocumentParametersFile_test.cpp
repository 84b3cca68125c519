// A drawing carries its document's parameters: the drawing limits set in
// "Bildgrenzen" (and the other stored settings) come back when the saved
// drawing is opened again.
#include <gtest/gtest.h>

#include "graphics/ZngModell.h"
#include "io/DocumentParametersEnv.h"
#include "params/ParamIds.h"
#include "store/CadFile.h"

namespace {

class DocumentParametersFile : public DocumentParametersTest {
 protected:
  static double Par(int32_t id) { return FindParameter(id)->GetDouble(); }
  static void Forget() {
    for (int32_t id = kFirstParamId; id <= kLastParamId; ++id)
      if (Parameter* p = FindParameter(id)) p->ResetToDefault();
  }
};

TEST_F(DocumentParametersFile, LimitsAndSettingsComeBackFromTheSavedDrawing) {
  ZngModell model;
  FindParameter(5040)->SetDouble(-500.0);
  FindParameter(kParLimitMax)->SetDouble(1500.0);
  FindParameter(5004)->SetDouble(2.5);
  ASSERT_EQ(FindParameter(5021)->SetText("Haus am Hang"), 1);
  TempFile file("limits");
  {
    CadFile out(file.Path(), "wb");
    model.SaveDrawing3d(out);
  }
  model.Reset(0);
  Forget();
  ASSERT_EQ(Par(5040), 0.0);
  ASSERT_EQ(Par(kParLimitMax), 100.0);
  {
    CadFile in(file.Path(), "rb");
    ASSERT_EQ(model.LoadDrawing3d(in, 0), 0);
  }
  EXPECT_EQ(Par(5040), -500.0);
  EXPECT_EQ(Par(kParLimitMax), 1500.0);
  EXPECT_EQ(Par(5004), 2.5);
  EXPECT_EQ(FindParameter(5021)->GetText(0), "Haus am Hang");
}

// Parameters the file does not store keep the value the document holds.
TEST_F(DocumentParametersFile, UnstoredParametersKeepTheirValue) {
  ZngModell model;
  FindParameter(kParLimitYMax)->SetDouble(777.0);  // kernel number 653: not stored
  TempFile file("unstored");
  {
    CadFile out(file.Path(), "wb");
    model.SaveDrawing3d(out);
  }
  FindParameter(kParLimitYMax)->SetDouble(5.0);
  {
    CadFile in(file.Path(), "rb");
    ASSERT_EQ(model.LoadDrawing3d(in, 0), 0);
  }
  EXPECT_EQ(Par(kParLimitYMax), 5.0);
}

}  // namespace
