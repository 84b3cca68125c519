#include "app/gui/DialogFill.h"
#include "app/gui/DlgAutoUpdate.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/WxIds.h"
#include "app/shell/UpdateCheck.h"
#include "commands/ProgramDialogCommands.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

namespace {

constexpr int kTemplate = 1075;
constexpr int kCheckNow = 4663;
constexpr int kRadios[] = {4664, 4665, 4666, 4667};
constexpr int kDays = 4668;
constexpr int kPositionBelowMenu = 10;

class Dlg_AutoUpdate : public EnterDialog {
 public:
  explicit Dlg_AutoUpdate(wxWindow* parent) : EnterDialog(parent, kTemplate, "Nach Updates suchen", true) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Im Internet nach Updates suchen");
    const char* texts[] = {"Nie", "bei jedem Programmaufruf", "täglich", "Jeden"};
    for (int i = 0; i < 3; ++i)
      box->Add(new wxRadioButton(this, ToWxId(kRadios[i]), wxString::FromUTF8(texts[i]), wxDefaultPosition,
                                 wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
               0, wxALL, 2);
    auto* every = new wxBoxSizer(wxHORIZONTAL);
    every->Add(new wxRadioButton(this, ToWxId(kRadios[3]), texts[3]), 0, wxALIGN_CENTER_VERTICAL);
    m_days = new wxTextCtrl(this, ToWxId(kDays), wxEmptyString, wxDefaultPosition, wxSize(50, -1), 0,
                            wxTextValidator(wxFILTER_DIGITS));
    every->Add(m_days, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    every->Add(new wxStaticText(this, wxID_ANY, ". Tag"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    box->Add(every, 0, wxALL, 2);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(this, wxID_OK, "&OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 2);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Abbrechen"), 0, wxALL, 2);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(box, 1, wxALL, 4);
    top->Add(buttons, 0, wxALL, 4);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(top);
    rows->Add(new wxButton(this, ToWxId(kCheckNow), "Jetzt nach neuer Version suchen ..."), 0, wxALIGN_CENTER | wxALL,
              4);
    SetSizerAndFit(rows);

    std::string days;
    const int choice = UpdateChoiceOfInterval(ReadUpdateInterval(), &days);
    m_days->ChangeValue(days);
    SetButtonCheck(Radio(choice), true);
    Bind(
        wxEVT_BUTTON,
        [](wxCommandEvent&) {
          wxBusyCursor wait;
          CheckUpdatesNow();
        },
        ToWxId(kCheckNow));
    Bind(wxEVT_BUTTON, &Dlg_AutoUpdate::OnOk, this, wxID_OK);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
      e.Skip();
      if (auto* frame = dynamic_cast<CMainFrame*>(GetParent()))
        frame->PositionDialog(kPositionBelowMenu, this, kTemplate);
    });
  }

 private:
  wxRadioButton* Radio(int i) const { return dynamic_cast<wxRadioButton*>(FindWindow(ToWxId(kRadios[i]))); }
  void OnOk(wxCommandEvent& e) {
    int checked = -1;
    for (int i = 0; i < 4 && checked < 0; ++i)
      if (Radio(i)->GetValue()) checked = i;
    WriteUpdateInterval(UpdateIntervalOfChoice(checked, m_days->GetValue().utf8_string()));
    e.Skip();
  }
  wxTextCtrl* m_days = nullptr;
};

class WxUpdateDialogHost : public UpdateDialogHost {
 public:
  explicit WxUpdateDialogHost(wxWindow* frame) : m_frame(frame) {}
  bool Available() const override { return IsAutoUpdateAvailable(); }
  void RunDialog() override {
    Dlg_AutoUpdate dialog(m_frame);
    dialog.ShowModal();
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

wxDialog* MakeDlgAutoUpdate(wxWindow* parent) { return new Dlg_AutoUpdate(parent); }

void InstallUpdateDialog(wxWindow* frame) {
  static WxUpdateDialogHost host(frame);
  SetUpdateDialogHost(&host);
}
