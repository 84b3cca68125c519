#include "app/gui/DlgPasswd.h"

#include "app/ErrorReport.h"
#include "app/SettingsLock.h"
#include "app/gui/WxIds.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1655;
constexpr int kFirst = 4395;
constexpr int kSecond = 4396;
constexpr int kSecondLabel = 4397;
constexpr std::size_t kMaxChars = 64;

std::u16string Typed(const wxTextCtrl* edit) {
  const wxString text = edit->GetValue();
  std::u16string out;
  for (wxUniChar c : text) out += static_cast<char16_t>(c.GetValue() > 0xFFFF ? u'?' : c.GetValue());
  return out;
}

}  // namespace

DlgPasswd::DlgPasswd(wxWindow* parent, bool locked)
    : EnterDialog(parent, kTemplate, "Sperren der Einstellungen", false), m_locked(locked) {
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "Kennwort:"), 0, wxALIGN_CENTER_VERTICAL);
  m_first = new wxTextCtrl(this, ToWxId(kFirst), wxEmptyString, wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
  grid->Add(m_first, 1, wxEXPAND);
  m_secondLabel = new wxStaticText(this, ToWxId(kSecondLabel), "Verifizieren:");
  grid->Add(m_secondLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_second = new wxTextCtrl(this, ToWxId(kSecond), wxEmptyString, wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
  grid->Add(m_second, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_ok = new wxButton(this, wxID_OK, "&OK");
  m_ok->SetDefault();
  buttons->Add(m_ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Abbrechen"), 0, wxALL, 4);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(grid, 0, wxALL | wxEXPAND, 8);
  rows->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(rows);

  m_ok->Disable();
  m_first->SetMaxLength(kMaxChars);
  if (m_locked) {
    SetTitle(wxString::FromUTF8(std::string(tirk::res::Text(13402))));
    ShowEnableWnd(m_secondLabel, false);
    ShowEnableWnd(m_second, false);
    Fit();
  }
  m_first->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFirstChanged(); });
  m_second->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSecondChanged(); });
  Bind(wxEVT_BUTTON, &DlgPasswd::OnOk, this, wxID_OK);
}

void DlgPasswd::OnFirstChanged() { m_ok->Enable(m_locked && !m_first->IsEmpty()); }

void DlgPasswd::OnSecondChanged() {
  m_ok->Enable(!m_second->IsEmpty() && m_second->GetValue().length() == m_first->GetValue().length());
}

void DlgPasswd::OnOk(wxCommandEvent& e) {
  const std::u16string first = SettingsLockUpper(Typed(m_first));
  if (first.empty()) return;  // OK is not enabled for an empty entry
  if (!m_locked) {
    if (first != SettingsLockUpper(Typed(m_second))) {
      ShowWarning(this, tirk::res::Text(13403));
      return;
    }
    m_password = first;
  } else {
    if (m_pending.empty() ? !SettingsLockMatches(first) : first != m_pending) {
      ShowWarning(this, tirk::res::Text(13404));
      return;
    }
    m_password.clear();
  }
  e.Skip();  // the base remembers the placement and ends the dialog with OK
}
