#include "app/gui/GridDialog.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/HeldParamDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/gui/ParamDialog.h"
#include "params/gui/WxPicker.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1045;
constexpr int kRadioOff = 1022;
constexpr int kRadioOn = 1023;
constexpr int kChange = 1024;
constexpr int kColourLabel = 4043;
constexpr int kCommandKind = 3;
constexpr int kPositionBelowMenu = 10;

class Dlg_Raster : public ParamDialog {
 public:
  Dlg_Raster(wxWindow* parent, GraphikInput& view, Cmd_Raster& command)
      : ParamDialog(parent, kTemplate, "Raster festlegen", true), m_view(view), m_command(command) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_off = new wxRadioButton(this, ToWxId(kRadioOff), "Raster aus", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_on = new wxRadioButton(this, ToWxId(kRadioOn), "Raster EIN");
    radios->Add(m_off, 0, wxALL, 4);
    radios->Add(m_on, 0, wxALL, 4);
    rows->Add(radios);
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    for (const auto& [id, label] : {std::pair{5048, "Z:"}, {5046, "d-X:"}, {5047, "d-Y:"}, {5044, "Wi-X:"},
                                    {5045, "Wi-Y:"}}) {
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(this, ToWxId(id), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER));
    }
    grid->Add(new wxStaticText(this, ToWxId(kColourLabel), "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new WxPickerButton(this, ToWxId(6005)));
    rows->Add(grid, 0, wxALL, 4);
    rows->Add(new wxCheckBox(this, ToWxId(5049), "Raster automatisch anspringen"), 0, wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* change = new wxButton(this, ToWxId(kChange), "Ändern");
    change->SetDefault();
    buttons->Add(change, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Schließen"), 0, wxALL, 4);
    rows->Add(buttons);
    SetSizerAndFit(rows);

    Bind(wxEVT_INIT_DIALOG, &Dlg_Raster::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_command.Change(m_view); }, ToWxId(kChange));
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { m_command.Change(m_view); });
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_command.Switch(m_view, false); }, ToWxId(kRadioOff));
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_command.Switch(m_view, true); }, ToWxId(kRadioOn));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndCommand(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndCommand(); });
  }

  void ShowSwitch(bool on) {
    m_off->SetValue(!on);
    m_on->SetValue(on);
  }

 private:
  void OnInitDialog(wxInitDialogEvent& e) {
    e.Skip();  // the base binds the parameters
    const Parameter* grid = FindParameter(kParGrid);
    const int32_t state = grid ? grid->GetInt() : 0;
    m_off->SetValue(state == 1);
    m_on->SetValue(state == 2);
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionBelowMenu, this, kTemplate);
  }
  // The grid command ends, and with it the dialog, dropping what was typed.
  void EndCommand() { CallAfter([&view = m_view] { view.Manager().EndBelowKind(view, kCommandKind, 1); }); }

  GraphikInput& m_view;
  Cmd_Raster& m_command;
  wxRadioButton* m_off = nullptr;
  wxRadioButton* m_on = nullptr;
};

class WxGridDialog : public GridDialog, private HeldParamDialog<Dlg_Raster> {
 public:
  using HeldParamDialog::HeldParamDialog;
  void ApplyCopies() override {
    if (m_dialog) m_dialog->ApplyParameters();
  }
  void ShowSwitch(bool on) override {
    if (m_dialog) m_dialog->ShowSwitch(on);
  }
};

}  // namespace

std::unique_ptr<GridDialog> WxGridDialogHost::Open(GraphikInput& view, Cmd_Raster& command) {
  wxWindow* frame = MainWindow();
  auto* dialog = new Dlg_Raster(frame, view, command);
  dialog->Show();  // shows and initialises the dialog: its controls are bound
  return std::make_unique<WxGridDialog>(dialog);
}
