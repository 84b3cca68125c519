#include "app/gui/BemaStilDialogs.h"

#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "styles/Stil_Bema.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

// The dimension style dialogs over a document: styles made, changed and
// deleted in the list, the shown values made the current parameters, and
// the change commands' check boxes kept as the field mask.

namespace {

class BemaStilDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    MkStilListe().Reset();
    HkStilListe().Reset();
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    MkStilListe().Reset();
    HkStilListe().Reset();
  }
  void Open(int32_t templateId, int32_t withChecks) { dialog = Show(new Dlg_BemaStil(nullptr, templateId, withChecks)); }
  wxTextCtrl* Edit(int32_t id) const { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ToWxId(id))); }
  bool Enabled(int32_t id) const { return dialog->FindWindow(ToWxId(id))->IsEnabled(); }
  // The style "Grob" (mark size 90) added to the current settings, the
  // dialog opened, "Grob" chosen and being changed; the mark size of the
  // parameters before.
  int32_t ChangeGrob() {
    Stil_MK grob;
    grob.name = u"Grob";
    grob.markSize = 90;
    MkStilListe().FromParameters();
    MkStilListe().Add(grob);
    const int32_t size = FindParameter(5348)->GetInt();
    Open(1623, 0);
    dialog->SelectEntry(dialog->PositionOf(u"Grob"));
    dialog->OnChangeStyle();
    return size;
  }

  Dlg_BemaStil* dialog = nullptr;
  KeptBoxes boxes;
};

TEST_F(BemaStilDialogTest, ANewStyleStartsFromTheShownValuesAndNamesMustBeNew) {
  FindParameter(5365)->SetInt(33);
  Open(1623, 0);
  ASSERT_EQ(dialog->EntryCount(), 1);  // the current settings "-"
  EXPECT_EQ(dialog->StyleAt(0), 0);
  EXPECT_TRUE(Enabled(5365));
  dialog->OnNewStyle();
  EXPECT_EQ(dialog->EditMode(), 1);
  dialog->NameEdit()->SetValue("  Plan 1:50  ");
  dialog->OnOkButton();
  EXPECT_EQ(dialog->EditMode(), 0);
  ASSERT_EQ(MkStilListe().Count(), 2);
  Stil_MK plan;
  ASSERT_EQ(MkStilListe().Get(1, plan), 1);
  EXPECT_EQ(plan.name, u"Plan 1:50");
  EXPECT_EQ(plan.textHeight, 33);
  // The new style is shown, read-only.
  EXPECT_EQ(dialog->StyleAt(dialog->CurrentEntry()), 1);
  EXPECT_FALSE(Enabled(5365));

  dialog->OnNewStyle();
  dialog->NameEdit()->SetValue("PLAN 1:50");  // names compare without case
  dialog->OnOkButton();
  EXPECT_EQ(dialog->EditMode(), 1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Stil PLAN 1:50 existiert bereits!"), std::string::npos);
  dialog->NameEdit()->SetValue("   ");
  dialog->OnOkButton();  // an empty name does nothing
  EXPECT_EQ(dialog->EditMode(), 1);
  dialog->OnCancelButton();
  EXPECT_EQ(dialog->EditMode(), 0);
  EXPECT_EQ(MkStilListe().Count(), 2);
}

TEST_F(BemaStilDialogTest, OkMakesTheShownStyleTheCurrentParametersWithItsName) {
  Stil_HK fine;
  fine.name = u"Fein";
  fine.markWidth = 20;
  fine.fontFlags = 64 + 1;  // italic, proportional
  HkStilListe().FromParameters();
  HkStilListe().Add(fine);
  Open(1624, 0);
  ASSERT_EQ(dialog->EntryCount(), 2);
  const int32_t position = dialog->PositionOf(u"Fein");
  ASSERT_GE(position, 0);
  dialog->SelectEntry(position);
  EXPECT_EQ(Edit(5382)->GetValue(), "20");
  dialog->OnOkButton();
  EXPECT_EQ(dialog->Result(), 1);
  EXPECT_EQ(FindParameter(5382)->GetInt(), 20);
  EXPECT_EQ(FindParameter(5392)->GetInt(), 65);
  EXPECT_EQ(FindParameter(5337)->GetText(0), "Fein");
}

// "Übernahme" keeps the shown values like OK and ends with 4033, so that the
// command asks for a dimension to take the style from.
TEST_F(BemaStilDialogTest, TakeOverKeepsTheShownValuesAndEndsForAPick) {
  Stil_HK fine;
  fine.name = u"Fein";
  fine.markWidth = 20;
  HkStilListe().FromParameters();
  HkStilListe().Add(fine);
  Open(1624, 0);
  dialog->SelectEntry(dialog->PositionOf(u"Fein"));
  dialog->OnTakeOver();
  EXPECT_EQ(dialog->Result(), 4033);
  EXPECT_EQ(FindParameter(5382)->GetInt(), 20);
}

TEST_F(BemaStilDialogTest, CancelKeepsTheParametersAndChangingAStyleKeepsItsName) {
  const int32_t size = ChangeGrob();
  EXPECT_EQ(dialog->EditMode(), 2);
  EXPECT_FALSE(dialog->NameEdit()->IsEnabled());
  dialog->SetParInt(5348, 120);  // as typed into "Kotengröße"
  dialog->OnOkButton();
  EXPECT_EQ(dialog->EditMode(), 0);
  Stil_MK changed;
  ASSERT_EQ(MkStilListe().Get(1, changed), 1);
  EXPECT_EQ(changed.name, u"Grob");
  EXPECT_EQ(changed.markSize, 120);
  dialog->OnCancelButton();
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_EQ(FindParameter(5348)->GetInt(), size);
}

// Escape is Abbrechen: a style being changed is shown again as stored and
// the dialog stays; in the list it ends the dialog with the parameters kept.
TEST_F(BemaStilDialogTest, EscapeIsAbbrechen) {
  const int32_t size = ChangeGrob();
  dialog->SetParInt(5348, 120);
  PressEscape(dialog->FindWindow(ToWxId(5348)));
  EXPECT_EQ(dialog->EditMode(), 0);
  EXPECT_TRUE(dialog->IsShown());
  Stil_MK stored;
  ASSERT_EQ(MkStilListe().Get(1, stored), 1);
  EXPECT_EQ(stored.markSize, 90);
  PressEscape(dialog->FindWindow(ToWxId(5348)));
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(FindParameter(5348)->GetInt(), size);
}

TEST_F(BemaStilDialogTest, DeletingAskesAndShowsTheEntryThatMovedUp) {
  MkStilListe().FromParameters();
  for (const char16_t* name : {u"A", u"B"}) {
    Stil_MK s;
    s.name = name;
    MkStilListe().Add(s);
  }
  Open(1623, 0);
  dialog->SelectEntry(dialog->PositionOf(u"A"));
  boxes.answer = kBoxNo;
  dialog->OnDeleteStyle();
  EXPECT_EQ(MkStilListe().Count(), 3);
  boxes.answer = kBoxYes;
  dialog->OnDeleteStyle();
  ASSERT_EQ(MkStilListe().Count(), 2);
  EXPECT_NE(boxes.texts.back().find("MK-Stil A wirklich l"), std::string::npos);
  EXPECT_EQ(dialog->PositionOf(u"A"), -1);
  EXPECT_EQ(dialog->CurrentEntry(), dialog->PositionOf(u"B"));
  dialog->SelectEntry(0);
  dialog->OnDeleteStyle();  // the current settings stay
  EXPECT_EQ(MkStilListe().Count(), 2);
}

// The change commands' check boxes: a field is editable exactly where its
// box is ticked; bits beyond the kind's width are never stored; in the
// height-mark dialog bit 23 is "Text unterstreichen" and bits 9 and 10 the
// lower and upper text distances.
TEST_F(BemaStilDialogTest, TheCheckBoxesFollowTheFieldMask) {
  FindParameter(5427)->SetInt((1 << 9) | (1 << 23) | (1 << 30));
  Open(1624, 1);
  auto* lower = dynamic_cast<wxCheckBox*>(dialog->FindWindow(ToWxId(4192)));
  auto* upper = dynamic_cast<wxCheckBox*>(dialog->FindWindow(ToWxId(4191)));
  auto* underline = dynamic_cast<wxCheckBox*>(dialog->FindWindow(ToWxId(4519)));
  ASSERT_TRUE(lower && upper && underline);
  EXPECT_TRUE(lower->IsShown());
  EXPECT_TRUE(lower->GetValue());
  EXPECT_FALSE(upper->GetValue());
  EXPECT_TRUE(underline->GetValue());
  EXPECT_TRUE(Enabled(5389));
  EXPECT_FALSE(Enabled(5388));
  upper->SetValue(true);
  dialog->OnFieldCheck(4191);
  EXPECT_TRUE(Enabled(5388));
  dialog->SetFieldChecks(-1);
  dialog->OnOkButton();
  EXPECT_EQ(FindParameter(5427)->GetInt(), (1 << 24) - 1);
}

TEST_F(BemaStilDialogTest, WithoutTheChangeCommandTheBoxesAreHidden) {
  Open(1625, 0);
  EXPECT_FALSE(dialog->FindWindow(ToWxId(4206))->IsShown());
  EXPECT_FALSE(dialog->FindWindow(ToWxId(4056))->IsShown());
  EXPECT_TRUE(Enabled(5412));
}

}  // namespace
