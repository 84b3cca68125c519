#include "app/gui/attributes/Dlg_ATTR_VDEF.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/attributes/Dlg_ATTR_VDEF_NEU.h"

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/PathTable.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "model/attributes/BlockAttrFile.h"
#include "model/attributes/BlockAttrTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <limits>

namespace {

constexpr int kTemplate = 1645;
constexpr int kPositionAtBar = 11;
constexpr int kSlot = 1;
constexpr int kFolderSlot = 33;
constexpr int kParType = 5600;
constexpr int kTypes = 4352;
constexpr int kPromptLabel = 4310, kValueEdit = 4320;
constexpr int kTakeOver = 4033, kNewType = 4032, kDelete = 4034;
constexpr int kAskDelete = 13392;
constexpr int kTextMax = BlockAttrDef::kTextUnits - 1;

int32_t RunDialog() {
  Dlg_ATTR_VDEF dialog(nullptr);
  return dialog.ShowModal() == wxID_OK ? 1 : 0;
}

}  // namespace

Dlg_ATTR_VDEF::Dlg_ATTR_VDEF(wxWindow* parent)
    : BlockAttrPages(parent, kTemplate, "Blockattribute", GetPfad(kFolderSlot), {}, 0) {
  auto* whole = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(MakeFolderBox(78), 0, wxALL, 2);
  auto* nameBox = new wxStaticBoxSizer(wxHORIZONTAL, this);
  nameBox->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  m_nameText = new wxTextCtrl(this, ToWxId(kParType), wxEmptyString);
  m_nameText->Disable();
  nameBox->Add(m_nameText, 1, wxALL, 2);
  top->Add(nameBox, 1, wxALL, 2);
  whole->Add(top, 0, wxEXPAND);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  m_types = new wxListBox(this, ToWxId(kTypes), wxDefaultPosition, ConvertDialogToPixels(wxSize(99, 171)));
  middle->Add(m_types, 0, wxEXPAND | wxALL, 2);
  auto* rowsBox = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Attribute"));
  auto* grid = new wxFlexGridSizer(2, 2, 6);
  grid->AddGrowableCol(1, 1);
  for (int r = 0; r < kRows; ++r) {
    m_prompt[r] = new wxStaticText(this, ToWxId(kPromptLabel + r), wxEmptyString, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(99, 8)), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_value[r] = new wxTextCtrl(this, ToWxId(kValueEdit + r), wxEmptyString, wxDefaultPosition,
                                ConvertDialogToPixels(wxSize(96, 12)));
    m_value[r]->SetMaxLength(kTextMax);
    grid->Add(m_prompt[r], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_value[r], 1, wxEXPAND);
  }
  rowsBox->Add(grid, 1, wxEXPAND | wxALL, 4);
  auto* pages = new wxBoxSizer(wxHORIZONTAL);
  pages->AddStretchSpacer();
  pages->Add(new wxButton(this, ToWxId(kPrev), FromUtf8("- << -")), 0, wxALL, 2);
  pages->Add(new wxButton(this, ToWxId(kNext), FromUtf8("- >> -")), 0, wxALL, 2);
  rowsBox->Add(pages, 0, wxEXPAND);
  middle->Add(rowsBox, 1, wxEXPAND | wxALL, 2);
  whole->Add(middle, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, FromUtf8("&OK")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, wxID_CANCEL, FromUtf8("&Abbrechen")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kTakeOver), FromUtf8("Ü&bernahme")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kNewType), FromUtf8("&Neuer Typ")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kDelete), FromUtf8("Typ &löschen")), 0, wxALL, 3);
  whole->Add(buttons, 0, wxALL, 2);
  SetSizerAndFit(whole);
  // The take-over has no work.
  FindWindow(ToWxId(kTakeOver))->Disable();
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTypeSelected(); }, ToWxId(kTypes));
  BindButtons();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteType(); }, ToWxId(kDelete));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewType(); }, ToWxId(kNewType));
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kPositionAtBar, this, kTemplate);
  BlockAttrSaveSlot(kSlot);
  if (const Parameter* p = FindParameter(kParType)) m_typeName = tirk::platform::Utf8ToUtf16(p->GetText(0));
  ShowFolder();
  m_nameText->ChangeValue(WxFromU16(m_typeName));
  FillTypes();
  ShowRows();
}

void Dlg_ATTR_VDEF::FillTypes() {
  m_types->Clear();
  for (const std::u16string& type : ListBlockAttrTypes(m_folder)) m_types->Append(WxFromU16(type));
}

void Dlg_ATTR_VDEF::ShowRows() {
  for (int r = 0; r < kRows; ++r) {
    BlockAttrDef record;
    if (BlockAttrGet(10 * m_page + r, record)) {
      m_prompt[r]->SetLabelText(WxFromU16(std::u16string(record.prompt)));
      m_value[r]->ChangeValue(WxFromU16(std::u16string(record.value)));
      m_value[r]->Show();
    } else {
      m_prompt[r]->SetLabelText(wxEmptyString);
      m_value[r]->Hide();
    }
  }
  BlockAttrDef next;
  FindWindow(ToWxId(kPrev))->Enable(m_page > 0);
  FindWindow(ToWxId(kNext))->Enable(BlockAttrGet(10 * m_page + 10, next) != 0);
  Layout();
}

void Dlg_ATTR_VDEF::TakeRows() {
  for (int r = 0; r < kRows; ++r) {
    if (m_prompt[r]->GetLabelText().empty()) break;
    BlockAttrSetValue(10 * m_page + r, WxToU16Trimmed(m_value[r]->GetValue()));
  }
}

void Dlg_ATTR_VDEF::LoadType() {
  const std::string path = BlockAttrFilePath(m_folder, m_typeName);
  const bool read = !path.empty() && ReadBlockAttrFile(tirk::platform::Utf8ToUtf16(path)) == 1;
  if (path.empty()) BlockAttrSetCount(-1);
  m_page = 0;
  ShowRows();
  int found = wxNOT_FOUND;
  if (read) {
    const std::u16string wanted = tirk::platform::Utf16ToUpper(m_typeName);
    for (unsigned i = 0; i < m_types->GetCount() && found == wxNOT_FOUND; ++i)
      if (tirk::platform::Utf16ToUpper(WxToU16(m_types->GetString(i))).rfind(wanted, 0) == 0)
        found = static_cast<int>(i);
  }
  if (found == wxNOT_FOUND)
    m_typeName.clear();
  else
    m_types->SetSelection(found);
  m_nameText->ChangeValue(WxFromU16(m_typeName));
}

void Dlg_ATTR_VDEF::OnTypeSelected() {
  const int s = m_types->GetSelection();
  if (s == wxNOT_FOUND) return;
  m_typeName = WxToU16(m_types->GetString(static_cast<unsigned>(s)));
  LoadType();
}

int Dlg_ATTR_VDEF::LastPage() const { return std::numeric_limits<int>::max(); }

void Dlg_ATTR_VDEF::FolderChosen() {
  FillTypes();
  ShowRows();
}

void Dlg_ATTR_VDEF::OnDeleteType() {
  int i = m_types->GetSelection();
  if (i == wxNOT_FOUND) return;
  const wxString item = m_types->GetString(static_cast<unsigned>(i));
  if (AskYesNoId(this, false, kAskDelete, item.utf8_string().c_str()) != 1) return;
  const std::string path = BlockAttrFilePath(m_folder, WxToU16(item));
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
  FillTypes();
  const int count = static_cast<int>(m_types->GetCount());
  if (i >= count - 1) i = count - 1;
  if (i >= 0) m_types->SetSelection(i);
  m_typeName = i >= 0 ? WxToU16(m_types->GetString(static_cast<unsigned>(i))) : std::u16string();
  LoadType();
}

void Dlg_ATTR_VDEF::OnNewType() {
  Dlg_ATTR_VDEF_NEU dialog(this, m_folder, m_typeName, 0);
  if (dialog.ShowModal() != wxID_OK) return;
  TakeNewType(dialog.Folder(), dialog.TypeName());
}

void Dlg_ATTR_VDEF::TakeNewType(const std::string& folder, const std::u16string& typeName) {
  m_folder = folder;
  ShowFolder();
  FillTypes();
  if (!typeName.empty()) {
    m_typeName = typeName;
    LoadType();
  }
  ShowRows();
}

void Dlg_ATTR_VDEF::OnOkButton() {
  TakeRows();
  SetPfad(kFolderSlot, m_folder);
  if (Parameter* p = FindParameter(kParType)) p->SetText(tirk::platform::Utf16ToUtf8(m_typeName));
  EndDialogWith(this, wxID_OK);
}

void Dlg_ATTR_VDEF::OnCancelButton() {
  BlockAttrRestoreSlot(kSlot);
  EndDialogWith(this, wxID_CANCEL);
}

void InstallBlockAttrDialog() { SetBlockAttrDialog(&RunDialog); }
