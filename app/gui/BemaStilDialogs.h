#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/BemaStilCommands.h"
#include "params/gui/ParamDialog.h"

class wxListBox;
class wxTextCtrl;
class wxButton;
class wxCheckBox;
struct BemaStyleKind;

// The modal style dialogs of dimension chains ("Bemaßungsparameter", 1623),
// height marks ("Höhenkotenparameter", 1624) and angle dimensions
// ("Winkelkotenparameter", 1625): the style list of the kind beside the
// fields of a style, working on copies of the parameters. Named styles are
// shown read-only; the current-settings entry "-" can be edited. OK makes
// the shown values the document's current dimension parameters with the
// style's name; "Neuer Stil", "Stil ändern" and "Stil löschen" manage the
// list. With the check boxes (the change commands) a box beside each field
// marks it for the change, kept as the kind's field mask.
class Dlg_BemaStil : public ParamDialog {
 public:
  Dlg_BemaStil(wxWindow* parent, int32_t templateId, int32_t withChecks);

  // The dialog's operations, as its controls call them.
  void SelectEntry(int32_t position);
  void OnNewStyle();
  void OnChangeStyle();
  void OnDeleteStyle();
  void OnOkButton();
  void OnCancelButton();
  // "Übernahme": the dialog ends with 4033 for a pick in the drawing.
  void OnTakeOver();
  void SetFieldChecks(int32_t mask);
  void OnFieldCheck(int32_t checkId);

  int32_t EditMode() const { return m_editMode; }
  int32_t CurrentEntry() const { return m_currentEntry; }
  int32_t EntryCount() const;
  // The style index of a list position; -1 outside the list.
  int32_t StyleAt(int32_t position) const;
  int32_t PositionOf(const std::u16string& name) const;
  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  // The check box of a field's row, null for none.
  wxCheckBox* CheckOf(int32_t field) const;
  // The result the dialog ended with (1 OK, 2 Abbrechen, 4033 Übernahme), 0 while open.
  int32_t Result() const { return m_result; }

  void OnParamChanged(int32_t id) override;

 private:
  class Access;
  // The shown values into the parameters (flags, style name, check boxes).
  void ApplyShown(Access& fields);
  void OnInitDialog(wxInitDialogEvent& e);
  void FillList();
  void EnableFields(bool on);
  void ShowStyleButtons(bool browse);
  void StoreFieldChecks();
  void FontStyleRule();
  bool CheckTicked(int32_t checkId) const;
  void Finish(int32_t result);

  const BemaStyleKind& m_kind;
  int32_t m_withChecks;
  int32_t m_editMode = 0;
  int32_t m_currentEntry = -1;
  int32_t m_result = 0;
  bool m_fieldsOn = false;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_nameEdit = nullptr;
  std::vector<wxWindow*> m_styleButtons;  // Neuer Stil, Stil ändern, Stil löschen
};

class WxBemaStyleDialogHost : public BemaStyleDialogHost {
 public:
  int32_t Run(int32_t templateId, int32_t withChecks) override;
};
