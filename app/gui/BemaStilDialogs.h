#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/BemaStilCommands.h"
#include "app/gui/StyleListDialog.h"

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
class Dlg_BemaStil : public StyleListDialog {
 public:
  Dlg_BemaStil(wxWindow* parent, int32_t templateId, int32_t withChecks);

  // The dialog's operations, as its controls call them.
  void SelectEntry(int32_t position) override;
  void OnOkButton() override;
  void OnCancelButton() override;
  // The shown values are kept for the command, which shows the dialog again after the pick.
  void OnTakeOver() override;
  void OnSelectAll(bool on) override;
  // Each field's check box set from its bit of the mask.
  void SetFieldChecks(int32_t mask);
  void OnFieldCheck(int32_t checkId);

  int32_t PositionOf(const std::u16string& name) const;
  // The check box of a field's row, null for none.
  wxCheckBox* CheckOf(int32_t field) const;

  void OnParamChanged(int32_t id) override;

 private:
  class Access;
  // The shown values into the parameters (flags, style name, check boxes).
  void ApplyShown(Access& fields);
  void OnInitDialog(wxInitDialogEvent& e);
  void FillList() override;
  int32_t DeleteQuestion() const override;
  void RemoveStyle(int32_t index) override;
  void EnableFields(bool on) override;
  void ShowStyleButtons(bool browse);
  void StoreFieldChecks();
  void FontStyleRule();
  bool CheckTicked(int32_t checkId) const;

  const BemaStyleKind& m_kind;
};

class WxBemaStyleDialogHost : public BemaStyleDialogHost {
 public:
  int32_t Run(int32_t templateId, int32_t withChecks) override;
};
