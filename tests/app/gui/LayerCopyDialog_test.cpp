#include "app/gui/grid/LayerCopyDialog.h"

#include "DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// "Ebenen kopieren" edits the prefixes, suffixes and relative number on
// copies: OK hands them to the drawing, Cancel drops them.

namespace {

class LayerCopyDialogTest : public DocWindowTest {
 protected:
  static std::string Text(int32_t id) { return FindParameter(id)->GetText(-1); }
  // Opens the dialog, types each value into its field, ends with the button.
  void Edit(const std::string& newPrefix, const std::string& number, int button) {
    auto* dialog = new Dlg_Ebenen_Copy(nullptr);
    dialog->Show();
    ASSERT_TRUE(PumpUntil([dialog] { return dialog->InputCount() == 5; })) << "the five fields were not bound";
    Type(dialog->FindWindow(ToWxId(5982)), wxString::FromUTF8(newPrefix));
    Type(dialog->FindWindow(ToWxId(5985)), number);
    EXPECT_EQ(dialog->GetParInt(5985, -1), std::stoi(number));
    Press(dialog->FindWindow(button));
    ASSERT_TRUE(PumpUntil([dialog] { return !dialog->IsShown(); })) << "the dialog did not close";
    delete dialog;
  }
};

TEST_F(LayerCopyDialogTest, OkTakesTheNamesAndTheNumberOverAndCancelDropsThem) {
  Edit("Neu_", "100", wxID_OK);
  EXPECT_EQ(Text(5982), "Neu_");
  EXPECT_EQ(ParInt(5985), 100);
  EXPECT_EQ(Text(5981), "");
  Edit("Anders_", "-7", wxID_CANCEL);
  EXPECT_EQ(Text(5982), "Neu_");
  EXPECT_EQ(ParInt(5985), 100);
}

}  // namespace
