#include "app/gui/Dlg_TEXT_STIL.h"

#include "app/gui/DialogInput.h"
#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "styles/Stil_Text.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

// The text style dialog over a document: the stored style shown and made
// current with its name, new styles from the shown values with new names
// only, the font style field following the font, the sample redrawn by the
// style's fields, the alignment open for every style, the selection check
// boxes deciding what can be edited, and deleting.

namespace {

class TextStyleDialogTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    TextStilListe().Reset();
  }
  void TearDown() override {
    DocWindowTest::TearDown();
    TextStilListe().Reset();
  }
  void Open(int32_t withChecks) { dialog = Show(new Dlg_TEXT_STIL(withChecks, nullptr, 0)); }
  // A style named so, with a height of its own, after the current settings.
  static void AddStyle(const char16_t* name, int32_t height, int16_t flags = 0) {
    if (TextStilListe().Count() == 0) TextStilListe().FromParameters();
    Stil_Text s;
    s.name = name;
    s.textHeight = height;
    s.fontFlags = flags;
    TextStilListe().Add(s);
  }
  bool Enabled(int32_t id) const { return dialog->FindWindow(ToWxId(id))->IsEnabled(); }
  void Change(int32_t id, int32_t value) {
    dialog->SetParInt(id, value);
    dialog->OnParamChanged(id);
  }

  Dlg_TEXT_STIL* dialog = nullptr;
  KeptBoxes boxes;
};

TEST_F(TextStyleDialogTest, TheNamedStyleIsShownAndOkMakesItCurrentWithItsName) {
  AddStyle(u"Plan", 45, 64 + 16 + 1);  // italic, framed, proportional
  FindParameter(5318)->SetText("plan");
  FindParameter(5177)->SetInt(30);
  Open(0);
  EXPECT_EQ(dialog->StyleAt(dialog->CurrentEntry()), 1) << "the stored style, found without regard to case";
  EXPECT_EQ(dialog->GetParInt(5177, 0), 45);
  // Read-only but for the alignment.
  EXPECT_FALSE(Enabled(5177));
  EXPECT_FALSE(Enabled(5676));
  EXPECT_TRUE(Enabled(5181));
  dialog->SetParInt(5181, 3);
  dialog->OnOkButton();
  EXPECT_EQ(dialog->Result(), 1);
  EXPECT_EQ(FindParameter(5177)->GetInt(), 45);
  EXPECT_EQ(FindParameter(5181)->GetInt(), 3);
  EXPECT_EQ(FindParameter(5315)->GetInt(), 64 + 16 + 1);
  EXPECT_EQ(FindParameter(5318)->GetText(0), "Plan");
}

TEST_F(TextStyleDialogTest, TakingOverAppliesTheShownValuesUnderNoStyleName) {
  AddStyle(u"Plan", 45);
  FindParameter(5318)->SetText("Plan");
  Open(0);
  // As the button "Übernahme" is pressed.
  wxCommandEvent press(wxEVT_BUTTON, ToWxId(4033));
  press.SetEventObject(dialog);
  dialog->ProcessWindowEvent(press);
  EXPECT_EQ(dialog->Result(), 4033);
  EXPECT_EQ(FindParameter(5177)->GetInt(), 45);
  EXPECT_EQ(FindParameter(5318)->GetText(0), "-");
}

// Every field of a style but its name.
auto Fields(Stil_Text& s) {
  return std::tie(s.font, s.scale, s.textHeight, s.slant, s.expansion, s.spacing, s.lineSpacing, s.colour,
                  s.fontFlags);
}

TEST_F(TextStyleDialogTest, EveryFieldOfAStyleIsShownAndANewStyleTakesItBack) {
  TextStilListe().FromParameters();
  Stil_Text plan;
  plan.name = u"Plan";
  Fields(plan) = std::tuple(2, 75.0, 45, 15, 0.75, 0.5, 12, 5, 16 + 1);  // framed, proportional
  TextStilListe().Add(plan);
  FindParameter(5318)->SetText("Plan");
  Open(0);
  // Font, scale, height, slant, expansion, spacing, line spacing, colour.
  const std::pair<int32_t, double> shown[] = {{5174, 2},    {5175, 75.0}, {5177, 45}, {5179, 15},
                                              {5313, 0.75}, {5180, 0.5},  {5182, 12}, {5314, 5}};
  for (const auto& [id, value] : shown) EXPECT_DOUBLE_EQ(dialog->GetParDouble(id, -1), value) << id;
  dialog->OnNewStyle();
  dialog->NameEdit()->SetValue("Kopie");
  dialog->OnOkButton();
  Stil_Text copy;
  ASSERT_EQ(TextStilListe().Get(2, copy), 1);
  EXPECT_EQ(copy.name, u"Kopie");
  EXPECT_EQ(Fields(copy), Fields(plan));
}

TEST_F(TextStyleDialogTest, NewStylesStartFromTheShownValuesAndNeedANewName) {
  FindParameter(5177)->SetInt(33);
  Open(0);
  ASSERT_EQ(dialog->EntryCount(), 1);  // the current settings "-"
  dialog->OnNewStyle();
  dialog->NameEdit()->SetValue("  Titel  ");
  dialog->OnOkButton();
  ASSERT_EQ(TextStilListe().Count(), 2);
  Stil_Text titel;
  ASSERT_EQ(TextStilListe().Get(1, titel), 1);
  EXPECT_EQ(titel.name, u"Titel");
  EXPECT_EQ(titel.textHeight, 33);
  EXPECT_EQ(dialog->EditMode(), 0);
  for (const char* taken : {"TITEL", "-"}) {
    dialog->OnNewStyle();
    dialog->NameEdit()->SetValue(taken);
    dialog->OnOkButton();
    EXPECT_EQ(dialog->EditMode(), 1) << taken;
    dialog->OnCancelButton();
  }
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].find("Stil TITEL existiert bereits!"), std::string::npos);
  EXPECT_EQ(TextStilListe().Count(), 2);
  // Cancel in browse mode keeps the document's parameters.
  dialog->SetParInt(5177, 99);
  dialog->OnCancelButton();
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_EQ(FindParameter(5177)->GetInt(), 33);
}

TEST_F(TextStyleDialogTest, TheFontStyleFollowsTheFontAndTheSampleTheStyleFields) {
  Open(0);
  Change(5174, 3);
  EXPECT_FALSE(Enabled(5671));
  Change(5174, 12);
  EXPECT_TRUE(Enabled(5671));
  Change(5174, 9);
  EXPECT_FALSE(Enabled(5671));
  int32_t drawn = dialog->SampleDrawings();
  Change(5676, 2);  // "Gerahmt"
  EXPECT_EQ(dialog->SampleDrawings(), drawn + 1);
  EXPECT_EQ(dialog->Sample().fontFlags & 16, 16);
  drawn = dialog->SampleDrawings();
  Change(5181, 2);  // the alignment is no part of the sample
  EXPECT_EQ(dialog->SampleDrawings(), drawn);
}

TEST_F(TextStyleDialogTest, TheSelectionBoxesDecideWhatCanBeEdited) {
  AddStyle(u"Plan", 45);
  Open(1);
  ASSERT_EQ(dialog->StyleAt(dialog->CurrentEntry()), 0);
  dialog->OnSelectAll(false);
  for (int32_t id : {5174, 5177, 5313, 5179, 5180, 5182, 5314, 5672, 5181}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(5175)) << "the scale has no box";
  dialog->OnSelectAll(true);
  for (int32_t id : {5174, 5177, 5313, 5179, 5180, 5182, 5314, 5672, 5181}) EXPECT_TRUE(Enabled(id)) << id;
  // A named style: its fields stay shut, the alignment follows its box.
  dialog->SelectEntry(dialog->PositionOf(u"Plan"));
  EXPECT_FALSE(Enabled(5177));
  EXPECT_TRUE(Enabled(5181));
  Change(5207, 1);
  EXPECT_FALSE(Enabled(5181));
}

TEST_F(TextStyleDialogTest, DeletingAsksAndShowsTheEntryBefore) {
  AddStyle(u"A", 20);
  Open(0);
  dialog->SelectEntry(dialog->PositionOf(u"A"));
  boxes.answer = kBoxNo;
  dialog->OnDeleteStyle();
  EXPECT_EQ(TextStilListe().Count(), 2);
  boxes.answer = kBoxYes;
  dialog->OnDeleteStyle();
  EXPECT_EQ(TextStilListe().Count(), 1);
  ASSERT_EQ(dialog->EntryCount(), 1);
  EXPECT_EQ(dialog->StyleAt(dialog->CurrentEntry()), 0);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_NE(boxes.texts[0].find("TextStil A wirklich löschen ?"), std::string::npos);
}

}  // namespace

// Escape is Abbrechen: while a new style is named it goes back to the list
// and the dialog stays; in the list it ends the dialog and keeps the
// document's parameters.
TEST_F(TextStyleDialogTest, EscapeIsAbbrechen) {
  FindParameter(5177)->SetInt(33);
  Open(0);
  const int32_t styles = TextStilListe().Count();
  dialog->OnNewStyle();
  dialog->NameEdit()->SetValue("Titel");
  PressEscape(dialog->NameEdit());
  EXPECT_EQ(dialog->EditMode(), 0);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->Result(), 0);
  dialog->SetParInt(5177, 99);
  PressEscape(dialog->FindWindow(ToWxId(5177)));
  EXPECT_EQ(dialog->Result(), 2);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(FindParameter(5177)->GetInt(), 33);
  EXPECT_EQ(TextStilListe().Count(), styles);
}
