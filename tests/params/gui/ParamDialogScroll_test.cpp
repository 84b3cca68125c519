#include "params/gui/ParamDialog.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxTestSupport.h"
#include "support/Installed.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <chrono>
#include <thread>

namespace {

class ColourDialog : public ParamDialogScroll {
 public:
  ColourDialog() : ParamDialogScroll(nullptr, 1100, "Farbe", true) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    field = new wxTextCtrl(this, ToWxId(6990), "");
    slider = new wxSlider(this, ToWxId(4100), 0, 0, 100);
    sizer->Add(field);
    sizer->Add(slider);
    SetSizerAndFit(sizer);
  }
  void OnParamChanged(int32_t id) override {
    ParamDialogScroll::OnParamChanged(id);
    ++changes;
  }
  wxTextCtrl* field;
  wxSlider* slider;
  int changes = 0;
};

TEST(ParamDialogScroll, SliderEditsTheWorkingCopyAndFollowsIt) {
  StartWxApp();

  SetParPtr(6990, std::make_unique<DoubleParamDesc>(1.0, 2, 0.0, 5.0, kBoundAtLeastMin | kBoundAtMostMax));
  ParamTable table;
  CreateDocParameters(table);
  {
    const Installed current(SetCurrentParamTable, &table);
    auto* dialog = new ColourDialog;
    dialog->InitDialog();
    dialog->AddScroller(4100, 6990, 1.0, 10.0);
    EXPECT_EQ(dialog->slider->GetMax(), 50);
    EXPECT_EQ(dialog->slider->GetValue(), 10);

    dialog->slider->SetValue(25);
    wxScrollEvent moved(wxEVT_SCROLL_CHANGED, dialog->slider->GetId(), 25);
    moved.SetEventObject(dialog->slider);
    dialog->slider->GetEventHandler()->ProcessEvent(moved);
    EXPECT_DOUBLE_EQ(dialog->GetParDouble(6990, 0.0), 2.5);
    EXPECT_DOUBLE_EQ(FindParameter(6990)->GetDouble(), 1.0);  // a copy until OK
    EXPECT_TRUE(PumpUntil([dialog] { return dialog->changes > 0; }));
    EXPECT_EQ(dialog->changes, 1);

    // A value typed elsewhere moves the slider when it is reported.
    dialog->SetParDouble(6990, 4.0);
    dialog->OnParamChanged(6990);
    EXPECT_EQ(dialog->slider->GetValue(), 40);
    dialog->Destroy();
    wxYield();
  }
  FreeParamDescs();
}

}  // namespace
