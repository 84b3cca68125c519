#include "app/gui/StyleListDialog.h"

#include "app/ErrorReport.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/WxIds.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <string>

StyleListDialog::StyleListDialog(wxWindow* parent, int32_t templateId, const wxString& title, int32_t withChecks)
    : ParamDialog(parent, templateId, title, true), m_withChecks(withChecks) {
  // Escape is Abbrechen, as its button.
  SetEscapeId(ToWxId(kCancel));
}

void StyleListDialog::BindStyleControls(int32_t listId) {
  Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectEntry(m_list->GetSelection()); }, ToWxId(listId));
  Bind(
      wxEVT_LISTBOX_DCLICK,
      [this](wxCommandEvent&) {
        if (StyleAt(m_currentEntry) > 0) OnOkButton();
      },
      ToWxId(listId));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, ToWxId(kOk));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); }, ToWxId(kCancel));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeOver(); }, ToWxId(kTakeOver));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewStyle(); }, ToWxId(kNewStyle));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeStyle(); }, ToWxId(kChangeStyle));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteStyle(); }, ToWxId(kDeleteStyle));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(true); }, ToWxId(kSelectAll));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(false); }, ToWxId(kDeselectAll));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelButton(); });
}

int32_t StyleListDialog::EntryCount() const { return static_cast<int32_t>(m_list->GetCount()); }

int32_t StyleListDialog::StyleAt(int32_t position) const {
  if (position < 0 || position >= EntryCount()) return -1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_list->GetClientData(static_cast<unsigned>(position))));
}

void StyleListDialog::OnNewStyle() {
  m_editMode = 1;
  ShowStyleNameEdit(m_list, m_nameEdit, m_styleButtons, wxString());
  EnableFields(true);
  Layout();
}

void StyleListDialog::OnChangeStyle() {
  if (StyleAt(m_currentEntry) <= 0) return;
  m_editMode = 2;
  ShowStyleNameEdit(m_list, m_nameEdit, m_styleButtons, m_list->GetString(static_cast<unsigned>(m_currentEntry)));
  EnableFields(true);
  Layout();
}

void StyleListDialog::OnDeleteStyle() {
  if (m_currentEntry <= 0) return;
  const std::string name = m_list->GetString(static_cast<unsigned>(m_currentEntry)).utf8_string();
  if (AskYesNoId(this, false, DeleteQuestion(), name.c_str()) != 1) return;
  RemoveStyle(StyleAt(m_currentEntry));
  FillList();
  int32_t position = m_currentEntry;
  if (position >= EntryCount() - 1) position = EntryCount() - 1;
  m_currentEntry = -1;
  SelectEntry(position);
}

int32_t StyleListDialog::RunModal() {
  ShowModal();
  return m_result != 0 ? m_result : kCancel;
}

void StyleListDialog::Finish(int32_t result) {
  m_result = result;
  EndDialogWith(this, result);
}
