#include "app/gui/CoordinateAngleDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "params/ParamIds.h"
#include "params/WinkelParameter.h"

namespace {

constexpr int kTemplate = 1060;
constexpr int kButtonFigure = 4261;
constexpr int kButtonTwoPoints = 4262;
constexpr int kRecentList = 4263;
constexpr int kCornerPosition = 1;

}  // namespace

Dlg_Cursorwinkel1::Dlg_Cursorwinkel1(wxWindow* parent) : ParamDialog(parent, kTemplate, "Koordinatenwinkel", true) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(new wxTextCtrl(this, ToWxId(kParCoordinateAngle)), 0, wxEXPAND | wxALL, 4);
  m_list = new wxListBox(this, ToWxId(kRecentList), wxDefaultPosition, wxSize(160, 100));
  rows->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
  auto* take = new wxBoxSizer(wxHORIZONTAL);
  take->Add(new wxButton(this, ToWxId(kButtonFigure), "Figur"), 0, wxALL, 4);
  take->Add(new wxButton(this, ToWxId(kButtonTwoPoints), "2 Punkte"), 0, wxALL, 4);
  rows->Add(take, 0, wxALIGN_CENTER);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();  // the base binds the parameter
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kCornerPosition, this, kTemplate);
    FillList();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(-1); }, ToWxId(kButtonFigure));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(-2); }, ToWxId(kButtonTwoPoints));
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { Choose(e.GetSelection()); }, ToWxId(kRecentList));
}

void Dlg_Cursorwinkel1::FillList() {
  m_list->Clear();
  double a = 0;
  for (int32_t i = 0; GetRecentAngle(i, a) != 0; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%6lf", AngleToDisplay(a));
    m_list->Append(text);
  }
}

void Dlg_Cursorwinkel1::Choose(int index) {
  double a = 0;
  if (index < 0 || GetRecentAngle(index, a) == 0) return;
  SetParDouble(kParCoordinateAngle, a);
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(this);
  ProcessWindowEvent(ok);
}

int32_t WxCoordinateAngleDialogHost::Run() {
  Dlg_Cursorwinkel1 dialog(MainWindow());
  return dialog.ShowModal();
}
