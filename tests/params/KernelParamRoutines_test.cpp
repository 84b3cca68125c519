#include "params/KernelParamRoutines.h"

#include "ParamFakes.h"
#include "kernel/line_types.h"
#include "params/AttributeParameters.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/SwitchParameters.h"

#include <gtest/gtest.h>

#include <set>

// The kernel's view of the document's parameters: a parameter's text in a
// padded buffer, the line types in use, and the parameters kept around a
// macro run.

namespace {

class KernelParamRoutines : public RegisteredDocument {
 protected:
  void TearDown() override {
    MacroParametersReset();
    RegisteredDocument::TearDown();
  }
};

TEST_F(KernelParamRoutines, ATextComesPaddedWithZerosAndCutToTheBuffer) {
  FindParameter(5603)->SetText("Haus");
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  PARTEXT(603, buffer, 8);
  EXPECT_EQ(std::u16string(buffer, 8), std::u16string(u"Haus\0\0\0\0", 8));
  PARTEXT(603, buffer, 3);
  EXPECT_EQ(std::u16string(buffer, 4), u"Haus");  // no terminator, the rest untouched
}

TEST_F(KernelParamRoutines, EveryLineTypeParameterMarksItsValueAsUsed) {
  struct Recorder : LineTypeServices {
    void LTYPUSED(const int32_t& number) override { used.insert(number); }
    std::set<int32_t> used;
  } recorder;
  LineTypeServices* previous = SetLineTypeServices(&recorder);
  std::set<int32_t> values;
  for (int32_t id = 5001; id < 7000; ++id)
    if (const auto* p = dynamic_cast<const LTypeParameter*>(FindParameter(id))) values.insert(p->GetInt());
  ASSERT_FALSE(values.empty());
  MARKLTYPPAR();
  SetLineTypeServices(previous);
  EXPECT_EQ(recorder.used, values);
}

TEST_F(KernelParamRoutines, AMacroStartsWithItsDefaultsAndLeavesOnlyZoomAndProjectionChanged) {
  FindParameter(5519)->SetInt(1);
  const int32_t red = FindParameter(5104)->GetInt();
  MacroSaveParameters();
  EXPECT_TRUE(MacroParametersSaved());
  EXPECT_EQ(FindParameter(5519)->GetInt(), 2);
  EXPECT_EQ(FindParameter(5104)->GetInt(), 255);
  EXPECT_EQ(FindParameter(5307)->GetInt(), 1);
  // What the macro changes.
  FindParameter(5519)->SetInt(1);
  MacroSaveParameters();  // a second save keeps the first copy
  const int32_t projection = FindParameter(5032)->GetInt() == 1 ? 2 : 1;
  FindParameter(5032)->SetInt(projection);
  MacroRestoreParameters();
  EXPECT_FALSE(MacroParametersSaved());
  EXPECT_EQ(FindParameter(5519)->GetInt(), 1);
  EXPECT_EQ(FindParameter(5104)->GetInt(), red);
  EXPECT_EQ(FindParameter(5032)->GetInt(), projection);  // the projection stays
  FindParameter(5519)->SetInt(2);
  MacroRestoreParameters();  // nothing held: nothing happens
  EXPECT_EQ(FindParameter(5519)->GetInt(), 2);
}

// A command run by the macro offers the input form fewer choices; the form
// comes back with the choices it was chosen from, never beyond them.
TEST_F(KernelParamRoutines, AMacroGivesAVariableToggleBackItsChoicesWithItsValue) {
  auto* form = static_cast<VarToggleParameter*>(FindParameter(5072));
  ASSERT_EQ(form->SetChoiceCount(4), 1);
  ASSERT_EQ(form->SetInt(3), 1);
  MacroSaveParameters();
  ASSERT_EQ(form->SetChoiceCount(1), 1);
  form->SetInt(1);
  MacroRestoreParameters();
  EXPECT_EQ(form->GetInt(), 3);
  EXPECT_EQ(form->GetChoiceCount(), 4);
}

}  // namespace
