#include "app/gui/DlgSelMakro.h"

#include "app/FolderDialog.h"
#include "app/PathTable.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/library/PictureControls.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1631;
constexpr int kMacroFolder = 4253, kMacroFolderButton = 4254, kMacroName = 4257, kMacroList = 4258;
constexpr int kSettingsFolder = 4255, kSettingsFolderButton = 4256, kSettingsName = 4259, kSettingsList = 4260;
constexpr int kPreview = 4252;

wxString Wx(const std::string& text) { return FromUtf8(text); }
std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

void FillList(wxListBox* list, const std::vector<std::string>& entries, int selection) {
  list->Clear();
  for (const std::string& e : entries) list->Append(Wx(e));
  if (selection >= 0) list->SetSelection(selection);
}

}  // namespace

Dlg_SelMakro::Dlg_SelMakro(wxWindow* parent) : EnterDialog(parent, kTemplate, "Auswahl Makro", false) {
  SetPlacementKey(kTemplate, false);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto group = [this, columns](const char* title, int folderId, int buttonId, int nameId, int listId,
                               wxStaticText*& folder, wxTextCtrl*& name, wxListBox*& list) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    folder = new wxStaticText(box->GetStaticBox(), ToWxId(folderId), wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                              wxST_ELLIPSIZE_START);
    row->Add(folder, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(box->GetStaticBox(), ToWxId(buttonId), "v", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
    box->Add(row, 0, wxEXPAND | wxALL, 2);
    name = new wxTextCtrl(box->GetStaticBox(), ToWxId(nameId));
    box->Add(name, 0, wxEXPAND | wxALL, 2);
    list = new wxListBox(box->GetStaticBox(), ToWxId(listId), wxDefaultPosition, wxSize(-1, 200));
    box->Add(list, 1, wxEXPAND | wxALL, 2);
    columns->Add(box, 1, wxEXPAND | wxALL, 4);
  };
  group("Makro", kMacroFolder, kMacroFolderButton, kMacroName, kMacroList, m_macroFolder, m_macroName, m_macros);
  group("Einstellung", kSettingsFolder, kSettingsFolderButton, kSettingsName, kSettingsList, m_settingsFolder,
        m_settingsName, m_settings);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* buttons = OkCancel(this, "&OK", "&Abbrechen");
  right->Add(buttons, 0, wxALL, 2);
  right->Add(new wxButton(this, ToWxId(kTakeOver), FromUtf8("Übernahme ...")), 0, wxALL, 6);
  auto* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, "Vorschau");
  // The picture stored in the chosen macro's compiled file.
  m_preview = new PreviewMakro(previewBox->GetStaticBox(), ToWxId(kPreview), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(80, 80)));
  previewBox->Add(m_preview, 1, wxEXPAND | wxALL, 2);
  right->Add(previewBox, 1, wxEXPAND | wxALL, 4);
  columns->Add(right, 0, wxEXPAND);
  SetSizerAndFit(columns);

  m_choice.Init();
  ShowChoice();
  m_macros->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    m_choice.ChooseMacro(m_macros->GetSelection());
    ShowChoice();
  });
  m_settings->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    m_choice.ChooseSettings(m_settings->GetSelection());
    m_settingsName->ChangeValue(Wx(m_choice.settingsName));
    if (m_choice.settingsSelection >= 0) m_settings->SetSelection(m_choice.settingsSelection);
  });
  m_macroName->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    m_choice.TypeMacro(Utf8(m_macroName->GetValue()));
    ShowChoice();
    e.Skip();
  });
  m_settingsName->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    m_choice.TypeSettings(Utf8(m_settingsName->GetValue()));
    m_settingsName->ChangeValue(Wx(m_choice.settingsName));
    m_settings->SetSelection(m_choice.settingsSelection);
    e.Skip();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(true); }, ToWxId(kMacroFolderButton));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(false); }, ToWxId(kSettingsFolderButton));
  Bind(wxEVT_BUTTON, &Dlg_SelMakro::OnOk, this, wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_choice.Store();
        // This way out leaves the placement as it was.
        if (IsModal()) EndModal(kTakeOver);
      },
      ToWxId(kTakeOver));
}

void Dlg_SelMakro::ShowChoice() {
  m_macroFolder->SetLabel(Wx(m_choice.macroFolder));
  m_settingsFolder->SetLabel(Wx(m_choice.settingsFolder));
  FillList(m_macros, m_choice.macros, m_choice.macroSelection);
  FillList(m_settings, m_choice.settings, m_choice.settingsSelection);
  m_macroName->ChangeValue(Wx(m_choice.macroName));
  m_settingsName->ChangeValue(Wx(m_choice.settingsName));
  m_preview->path = m_choice.macroName.empty() ? std::string() : m_choice.PreviewPath();
  m_preview->Refresh();
}

void Dlg_SelMakro::ChooseFolder(bool macros) {
  FolderDialogRequest request;
  request.parent = this;
  request.title = tirk::res::Text(macros ? 13048 : 13049);
  request.folder = macros ? m_choice.macroFolder : m_choice.settingsFolder;
  request.filter = GetPfadFilter(macros ? 9 : 28);
  if (RunFolderDialog(request) == 0) return;
  if (macros) {
    m_choice.SetMacroFolder(request.folder);
  } else {
    m_choice.SetSettingsFolder(request.folder);
  }
  ShowChoice();
}

void Dlg_SelMakro::OnOk(wxCommandEvent& e) {
  // A name typed last is taken before the choice is kept.
  m_choice.TypeMacro(Utf8(m_macroName->GetValue()));
  m_choice.TypeSettings(Utf8(m_settingsName->GetValue()));
  m_choice.Store();
  e.Skip();  // the base remembers the placement and ends with OK
}
