#include "app/gui/pov/Dlg_POV_PARAM.h"

#include "app/gui/DocWindowTest.h"
#include "app/gui/WxIds.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/gui/WxTestSupport.h"
#include "params/pov/PovParamSet.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

// "Berechnungsparameter": a radiosity quality fills in its values at once,
// a lighting preset its five values; cancel leaves the document as it was,
// the preset included.

namespace {

class PovParamDialogTest : public DocWindowTest {
 protected:
  void Open() {
    dialog = Show(new Dlg_POV_PARAM(nullptr));
    Settle();
  }
  std::string Field(int id) {
    auto* t = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ToWxId(id)));
    return t ? t->GetValue().ToStdString() : "?";
  }
  // The dialog's own end, as its button ends it.
  void Press(int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dialog);
    dialog->ProcessWindowEvent(e);
    Settle();
  }

  Dlg_POV_PARAM* dialog = nullptr;
};

TEST_F(PovParamDialogTest, QualityFillsInTheRadiosityValuesAndCancelKeepsTheDocument) {
  Open();
  auto* quality = dynamic_cast<wxChoice*>(dialog->FindWindow(ToWxId(5816)));
  ASSERT_NE(quality, nullptr);
  ASSERT_EQ(quality->GetCount(), 4u);
  EXPECT_EQ(quality->GetString(3), wxString::FromUTF8("Präsentation"));
  quality->SetSelection(3);
  wxCommandEvent chosen(wxEVT_CHOICE, quality->GetId());
  chosen.SetInt(3);
  chosen.SetEventObject(quality);
  quality->ProcessWindowEvent(chosen);
  Settle();
  EXPECT_EQ(Field(6046), "400");
  EXPECT_EQ(Field(6049), "10");
  EXPECT_EQ(Field(6052), "3");
  EXPECT_EQ(Field(6050), "0.005");
  EXPECT_EQ(Field(6051), "0.08");
  EXPECT_EQ(ParInt(6046), 35) << "the document waits for OK";
  Press(wxID_CANCEL);
  EXPECT_EQ(ParInt(6046), 35);
  EXPECT_EQ(ParInt(5816), 1);
}

TEST_F(PovParamDialogTest, LightingPresetSetsItsFiveValuesAndCancelRestoresIt) {
  Open();
  // The choice dialog answers with "Innen mit Indirektem Licht: Mit Lichtquellen".
  dialog->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* choice = dynamic_cast<Dlg_POVV_Auswahl*>(w)) {
        auto* button = dynamic_cast<wxRadioButton*>(choice->FindWindow(ToWxId(8170)));
        ASSERT_NE(button, nullptr);
        button->SetValue(true);
        wxCommandEvent picked(wxEVT_RADIOBUTTON, button->GetId());
        picked.SetEventObject(button);
        button->ProcessWindowEvent(picked);
        choice->EndModal(wxID_OK);
      }
  });
  dialog->OnLightingPreset();
  EXPECT_EQ(ParInt(kParPovLighting), 8);
  EXPECT_EQ(Field(5239), "0");
  EXPECT_EQ(Field(5733), "100");
  EXPECT_EQ(Field(5093), "0");
  EXPECT_EQ(Field(5094), "0");
  EXPECT_EQ(Field(5242), "100") << "the other lights are no part of a preset";
  Press(wxID_CANCEL);
  EXPECT_EQ(ParInt(kParPovLighting), 2);
  EXPECT_EQ(ParInt(5239), 30);
}

}  // namespace
