#include "app/gui/library/SymbolFileDialogs.h"
#include "app/gui/DialogButtons.h"

#include "app/ErrorReport.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/library/LibraryBrowser.h"
#include "io/library/Bibliothek.h"
#include "platform/codepage.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>

namespace {

constexpr int kDeleteTemplate = 1653, kRenameTemplate = 1654;
constexpr int kYes = 4034, kQuestion = 4385, kProgress = 4386, kIcon = 4387;
constexpr int kRename = 4035, kNewName = 4388, kOldName = 4240, kSymbolList = 4242;
constexpr int kMsgCannotDelete = 10303, kMsgExists = 10032, kMsgCannotRename = 10304, kMsgNoSymbol = 10033;
constexpr int kResultYes = 1, kResultNo = 2;

std::string Utf8(std::u16string_view s) { return tirk::platform::Utf16ToUtf8(s); }
std::u16string Upper(std::u16string_view s) { return tirk::platform::Utf16ToUpper(s); }

// The library file of the dialogs (none for a name that is no plain name).
std::filesystem::path LibraryFile(const std::string& folder, const std::u16string& library) {
  LibraryFolderScope scope(folder);
  return g_Bibliothek->MakeFileName(library);
}

// The label's own text used as a format for the name.
wxString Formatted(const wxString& format, const std::u16string& name) {
  wxString text = format;
  text.Replace("%s", WxFromU16(name), false);
  return text;
}

}  // namespace

Dlg_Bibl_Del::Dlg_Bibl_Del(wxWindow* parent, const std::string& folder, const std::u16string& library,
                           const std::u16string& symbol)
    : wxDialog(parent, ToWxId(kDeleteTemplate), FromUtf8("Bibliothekssymbol löschen")),
      m_folder(folder),
      m_library(library),
      m_symbol(symbol) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_icon = new wxStaticBitmap(this, ToWxId(kIcon), wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX));
  top->Add(m_icon, 0, wxALL, 8);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  m_question = new wxStaticText(this, ToWxId(kQuestion), FromUtf8("Symbol %s wirklich löschen?"));
  m_progress = new wxStaticText(this, ToWxId(kProgress), FromUtf8("Symbol %s wird gelöscht ..."));
  texts->Add(m_question, 0, wxALL, 4);
  texts->Add(m_progress, 0, wxALL, 4);
  top->Add(texts, 1, wxEXPAND | wxALL, 4);
  rows->Add(top, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* no = new wxButton(this, wxID_CANCEL, FromUtf8("Nein"));
  auto* yes = new wxButton(this, ToWxId(kYes), FromUtf8("Ja"));
  buttons->Add(yes, 0, wxALL, 4);
  buttons->Add(no, 0, wxALL, 4);
  rows->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
  // The question for this symbol; the progress text only keeps its format.
  m_question->SetLabel(Formatted(m_question->GetLabel(), m_symbol));
  m_progress->Hide();
  SetSizerAndFit(rows);
  SetMinSize(GetSize() + wxSize(120, 0));
  Fit();
  // No default button: Enter does not delete.
  SetDefaultItem(nullptr);
  no->SetFocus();
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, ToWxId(kYes));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialogWith(this, kResultNo); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialogWith(this, kResultNo); });
}

void Dlg_Bibl_Del::OnDelete() {
  m_icon->SetBitmap(wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX));
  m_icon->Update();
  m_question->SetLabel(Formatted(m_progress->GetLabel(), m_symbol));
  m_question->Update();
  int32_t result = 0;
  {
    wxBusyCursor wait;
    const std::filesystem::path file = LibraryFile(m_folder, m_library);
    result = file.empty() ? 1 : g_Bibliothek->DeleteSymbol(file, m_symbol);
  }
  if (result > 0) ShowError(this, kMsgCannotDelete, result, Utf8(m_symbol));
  EndDialogWith(this, kResultYes);
}

Dlg_Bibl_Rename::Dlg_Bibl_Rename(wxWindow* parent, const std::string& folder, const std::u16string& library,
                                 const std::u16string& symbol)
    : EnterDialog(parent, kRenameTemplate, FromUtf8("Bibliothekssymbol umbenennen"), false),
      m_folder(folder),
      m_library(library),
      m_oldName(Upper(symbol)) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* oldBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Alter Name:"));
  m_oldEdit = new wxTextCtrl(this, ToWxId(kOldName), wxEmptyString);
  m_list = new wxListBox(this, ToWxId(kSymbolList), wxDefaultPosition, ConvertDialogToPixels(wxSize(100, 128)), 0,
                         nullptr, wxLB_SINGLE | wxLB_SORT);
  oldBox->Add(m_oldEdit, 0, wxEXPAND | wxALL, 2);
  oldBox->Add(m_list, 1, wxEXPAND | wxALL, 2);
  columns->Add(oldBox, 1, wxEXPAND | wxALL, 4);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Neuer Name:")), 0, wxALL, 2);
  m_newEdit = new wxTextCtrl(this, ToWxId(kNewName), wxEmptyString, wxDefaultPosition,
                             wxSize(ConvertDialogToPixels(wxSize(100, 0)).x, -1));
  right->Add(m_newEdit, 0, wxEXPAND | wxALL, 2);
  right->AddSpacer(ConvertDialogToPixels(wxSize(0, 40)).y);
  auto* rename = new wxButton(this, ToWxId(kRename), FromUtf8("&Umbenennen"));
  rename->SetDefault();
  right->Add(rename, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
  right->Add(new wxButton(this, wxID_CANCEL, FromUtf8("&Schließen")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
  columns->Add(right, 0, wxALL, 4);
  SetSizerAndFit(columns);

  FillSymbolListBox(*m_list, m_folder, m_library);
  m_oldEdit->ChangeValue(WxFromU16(m_oldName));
  m_newEdit->ChangeValue(wxString());
  m_oldEdit->SetMaxLength(kMaxName);
  m_newEdit->SetMaxLength(kMaxName);
  m_newEdit->SetFocus();

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); }, ToWxId(kRename));
  m_oldEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    OnOldNameLeft();
    e.Skip();
  });
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnOldNameChosen(); }, ToWxId(kSymbolList));
}

void Dlg_Bibl_Rename::OnRename() {
  m_oldName = Upper(WxToU16(m_oldEdit->GetValue()));
  // Blanks around the typed name are no part of it: " Küche" is "Küche",
  // and a name of blanks alone is no name, as an empty one is none.
  const std::u16string newName = Upper(WxToU16Trimmed(m_newEdit->GetValue()));
  if (newName.empty()) return;
  for (unsigned i = 0; i < m_list->GetCount(); ++i)
    if (Upper(WxToU16(m_list->GetString(i))) == newName) {
      ShowError(this, kMsgExists, 0, Utf8(newName));
      return;
    }
  // An old name the library does not list is told, not taken as renamed
  // (the library leaves its file as it is and answers as if done).
  bool listed = false;
  for (unsigned i = 0; i < m_list->GetCount() && !listed; ++i) listed = Upper(WxToU16(m_list->GetString(i))) == m_oldName;
  if (!listed) {
    ShowError(this, kMsgNoSymbol, 0, Utf8(m_oldName));
    return;
  }
  const std::filesystem::path file = LibraryFile(m_folder, m_library);
  const int32_t result = file.empty() ? 1 : g_Bibliothek->RenameSymbol(file, m_oldName, newName);
  if (result != 0) {
    ShowError(this, kMsgCannotRename, result, Utf8(m_oldName));
    return;
  }
  m_oldName = newName;
  FillSymbolListBox(*m_list, m_folder, m_library);
  m_oldEdit->ChangeValue(WxFromU16(m_oldName));
  m_newEdit->ChangeValue(wxString());
}

void Dlg_Bibl_Rename::OnOldNameLeft() {
  m_oldName = Upper(WxToU16(m_oldEdit->GetValue()));
  m_list->SetSelection(FindBeginning(*m_list, m_oldName));
}

void Dlg_Bibl_Rename::OnOldNameChosen() {
  const int selected = m_list->GetSelection();
  if (selected == wxNOT_FOUND) return;
  m_oldName = Upper(WxToU16(m_list->GetString(static_cast<unsigned>(selected))));
  m_oldEdit->ChangeValue(WxFromU16(m_oldName));
}
