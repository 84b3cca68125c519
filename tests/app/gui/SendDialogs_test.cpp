#include "app/gui/SendDialogs.h"

#include "app/gui/DialogInput.h"
#include "app/gui/WxIds.h"
#include "app/shell/SendFile.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

// "Datei senden" offers what its caller allows and answers only the choices
// that were open to the user.

namespace {

struct Shown {
  explicit Shown(int32_t flags) : dialog(nullptr, "/tmp/Haus.3d", flags) {}
  wxRadioButton* None() { return dynamic_cast<wxRadioButton*>(dialog.FindWindow(ToWxId(4400))); }
  wxRadioButton* Zip() { return dynamic_cast<wxRadioButton*>(dialog.FindWindow(ToWxId(4401))); }
  wxCheckBox* Delete() { return dynamic_cast<wxCheckBox*>(dialog.FindWindow(ToWxId(4403))); }
  int32_t Ok() {
    Press(dialog.FindWindow(wxID_OK));
    return dialog.Flags();
  }
  Dlg_ZipFile dialog;
};

class SendDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }
};

TEST_F(SendDialogsTest, WithoutThePackerOnlyNoneCanBeChosen) {
  Shown s(kSendZip);
  EXPECT_FALSE(s.Zip()->IsEnabled());
  EXPECT_TRUE(s.None()->GetValue());
  EXPECT_FALSE(s.Delete()->IsShown());
  EXPECT_EQ(s.Ok(), 0);
}

TEST_F(SendDialogsTest, TheDeleteBoxFollowsTheZipChoiceWhereTheCallerAsksSo) {
  Shown s(kSendZipAvailable | kSendOfferDelete | kSendDeleteWithZip | kSendDelete);
  EXPECT_TRUE(s.Delete()->IsShown());
  EXPECT_TRUE(s.Delete()->GetValue());
  EXPECT_FALSE(s.Delete()->IsEnabled());  // "Keine" is proposed
  EXPECT_EQ(s.Ok(), 0);                   // checked but greyed: no delete
  Click(s.Zip());
  EXPECT_TRUE(s.Delete()->IsEnabled());
  EXPECT_EQ(s.Ok(), kSendZip | kSendDelete);
  Click(s.None());
  EXPECT_FALSE(s.Delete()->IsEnabled());
}

TEST_F(SendDialogsTest, ProposedChoicesAreShownAndCancelKeepsTheFlags) {
  const int32_t proposed = kSendZipAvailable | kSendZip | kSendOfferDelete;
  Shown s(proposed);
  EXPECT_TRUE(s.Zip()->GetValue());
  EXPECT_TRUE(s.Delete()->IsEnabled());
  EXPECT_FALSE(s.Delete()->GetValue());
  Press(s.dialog.FindWindow(wxID_CANCEL));
  EXPECT_EQ(s.dialog.Flags(), proposed);
  Click(s.Delete());
  EXPECT_EQ(s.Ok(), kSendZip | kSendDelete);
}

}  // namespace
