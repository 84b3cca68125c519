#include "app/gui/attributes/Dlg_ATTR_VDEF_NEU.h"
#include "app/gui/DialogButtons.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "model/attributes/BlockAttrFile.h"
#include "model/attributes/BlockAttrTable.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1646;
constexpr int kSlot = 2;
constexpr int kTypeEdit = 5600;
constexpr int kNameEdit = 4300, kPromptEdit = 4310, kValueEdit = 4320;
constexpr int kMsgBadName = 10002;
constexpr int kTextMax = BlockAttrDef::kTextUnits - 1;

}  // namespace

Dlg_ATTR_VDEF_NEU::Dlg_ATTR_VDEF_NEU(wxWindow* parent, const std::string& folder, const std::u16string& typeName,
                                     int page)
    : BlockAttrPages(parent, kTemplate, "Neues Blockattribut", folder, typeName, page) {
  auto* whole = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxStaticBoxSizer(wxHORIZONTAL, this, FromUtf8("Verzeichnis, Name"));
  head->Add(MakeFolderBox(97), 0, wxALL, 2);
  head->AddStretchSpacer();
  head->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  m_nameText = new wxTextCtrl(this, ToWxId(kTypeEdit), wxEmptyString, wxDefaultPosition,
                              ConvertDialogToPixels(wxSize(91, 12)));
  head->Add(m_nameText, 0, wxALL, 2);
  whole->Add(head, 0, wxEXPAND | wxALL, 2);
  auto* grid = new wxFlexGridSizer(3, 2, 4);
  for (const char* heading : {"Bezeichnung", "Abfragetext", "Wert (Voreinstellung)"})
    grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8(heading)));
  for (int r = 0; r < kRows; ++r)
    for (const int column : {kNameEdit, kPromptEdit, kValueEdit}) {
      auto* edit = new wxTextCtrl(this, ToWxId(column + r), wxEmptyString, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(96, 12)));
      edit->SetMaxLength(kTextMax);
      const int id = column + r;
      edit->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
        if (id < kPromptEdit)
          OnNameLeft(id - kNameEdit);
        else
          OnTextLeft(id);
        event.Skip();
      });
      grid->Add(edit, 1, wxEXPAND);
    }
  whole->Add(grid, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, FromUtf8("&OK")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, wxID_CANCEL, FromUtf8("&Abbrechen")), 0, wxALL, 3);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, ToWxId(kPrev), FromUtf8("- << -")), 0, wxALL, 3);
  buttons->Add(new wxButton(this, ToWxId(kNext), FromUtf8("- >> -")), 0, wxALL, 3);
  whole->Add(buttons, 0, wxEXPAND | wxALL, 2);
  SetSizerAndFit(whole);
  BindButtons();
  BlockAttrSaveSlot(kSlot);
  ShowFolder();
  m_nameText->ChangeValue(WxFromU16(m_typeName));
  ShowRows();
}

wxTextCtrl* Dlg_ATTR_VDEF_NEU::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(ToWxId(id))); }

void Dlg_ATTR_VDEF_NEU::ShowRows() {
  for (int r = 0; r < kRows; ++r) {
    BlockAttrDef record;
    if (!BlockAttrGet(10 * m_page + r, record)) record.Clear();
    Edit(kNameEdit + r)->ChangeValue(WxFromU16(std::u16string(record.name)));
    Edit(kPromptEdit + r)->ChangeValue(WxFromU16(std::u16string(record.prompt)));
    Edit(kValueEdit + r)->ChangeValue(WxFromU16(std::u16string(record.value)));
  }
  FindWindow(ToWxId(kPrev))->Enable(m_page > 0);
  FindWindow(ToWxId(kNext))->Enable(m_page < kPages - 1);
}

void Dlg_ATTR_VDEF_NEU::TakeRows() {
  for (int r = 0; r < kRows; ++r) {
    const int index = 10 * m_page + r;
    BlockAttrDef record;
    if (!BlockAttrGet(index, record)) record.Clear();
    record.SetName(WxToU16Trimmed(Edit(kNameEdit + r)->GetValue()));
    record.SetPrompt(WxToU16Trimmed(Edit(kPromptEdit + r)->GetValue()));
    record.SetValue(WxToU16Trimmed(Edit(kValueEdit + r)->GetValue()));
    record.flags = 0;
    record.textObject = 0;
    BlockAttrSet(index, record);
  }
}

void Dlg_ATTR_VDEF_NEU::OnNameLeft(int row) {
  if (IsBeingDeleted()) return;
  wxTextCtrl* name = Edit(kNameEdit + row);
  wxTextCtrl* prompt = Edit(kPromptEdit + row);
  if (!name || !prompt) return;
  const std::u16string text = WxToU16Trimmed(name->GetValue());
  if (prompt->GetValue().empty()) prompt->ChangeValue(WxFromU16(text));
  name->ChangeValue(WxFromU16(tirk::platform::Utf16ToUpper(text)));
}

void Dlg_ATTR_VDEF_NEU::OnTextLeft(int id) {
  if (IsBeingDeleted()) return;
  wxTextCtrl* edit = Edit(id);
  if (!edit) return;
  edit->ChangeValue(WxFromU16(WxToU16Trimmed(edit->GetValue())));
}

void Dlg_ATTR_VDEF_NEU::OnOkButton() {
  m_typeName = WxToU16Trimmed(m_nameText->GetValue());
  ClearPendingError();
  // A type name that is no plain file name would lead out of the folder.
  const std::string path = m_typeName.empty() ? std::string() : BlockAttrFilePath(m_folder, m_typeName);
  if (path.empty()) {
    SetPendingError(kMsgBadName, 0);
    ShowPendingError(this);
    return;
  }
  TakeRows();
  if (!BlockAttrCheckNames()) {
    ShowPendingError(this);
    return;
  }
  if (!ConfirmOverwrite(this, path)) return;
  const bool written = WriteBlockAttrFile(tirk::platform::Utf8ToUtf16(path), m_typeName) == 1;
  ShowPendingError(this);
  if (written) Finish(wxID_OK);
}

void Dlg_ATTR_VDEF_NEU::OnCancelButton() {
  BlockAttrRestoreSlot(kSlot);
  Finish(wxID_CANCEL);
}

void Dlg_ATTR_VDEF_NEU::Finish(int code) {
  EndDialogWith(this, code);
}
