#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/gui/ParamDialogBar.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace {

// Option buttons of a parameter bar: an arrow key checks the next option
// and leaves the focus on it; a click checks one and gives the focus back
// to the drawing view.
class RadioFocus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartWxApp(); }

  void SetUp() override {
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    previousShell = SetParamShell(&shell);
    frame = new wxFrame(nullptr, wxID_ANY, "Optionen");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    view = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 100), wxWANTS_CHARS);
    sizer->Add(view, 1, wxEXPAND);
    shell.SetMainFrame(frame);
    shell.SetActiveView(view);
    bar = new ParamDialogBar;
    bar->Create(frame, 1300, [this](ParamDialogBar& b) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      for (int i = 0; i < 3; ++i) {
        radios[i] = new wxRadioButton(&b, ToWxId(8095 + i), wxString::Format("Option %d", i + 1), wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        row->Add(radios[i], 0, wxALL, 4);
      }
      b.SetSizer(row);
    });
    sizer->Add(bar, 0, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
  }

  void TearDown() override {
    frame->Destroy();
    wxYield();
    SetParamShell(previousShell);
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
  ParamShell* previousShell = nullptr;
  WxParamShell shell;
  wxFrame* frame = nullptr;
  wxPanel* view = nullptr;
  ParamDialogBar* bar = nullptr;
  wxRadioButton* radios[3] = {};
};

TEST_F(RadioFocus, AnArrowKeyChecksTheNextOptionAndKeepsTheFocusThere) {
  ASSERT_EQ(FindParameter(5065)->GetInt(), 1);
  radios[0]->SetFocus();
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == radios[0]; }));
  Settle();
  wxUIActionSimulator sim;
  sim.Char(WXK_RIGHT);
  ASSERT_TRUE(PumpUntil([] { return FindParameter(5065)->GetInt() == 2; }));
  Settle();
  EXPECT_EQ(wxWindow::FindFocus(), radios[1]);

  // A click checks the option and hands the focus to the view.
  const wxRect r = radios[2]->GetScreenRect();
  sim.MouseMove(r.GetPosition() + wxPoint(8, r.GetHeight() / 2));
  Settle();
  sim.MouseClick();
  ASSERT_TRUE(PumpUntil([] { return FindParameter(5065)->GetInt() == 3; }));
  EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == view; }));
}

}  // namespace
