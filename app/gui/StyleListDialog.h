#pragma once

#include <cstdint>
#include <vector>

#include "params/gui/ParamDialog.h"

class wxListBox;
class wxTextCtrl;

// What the style dialogs share: the list of the kind's styles (entry 0 the
// current settings "-", each entry carrying its style's index), the name
// field that takes the list's place while a new style is named or one is
// renamed, and deleting the chosen style after asking.
class StyleListDialog : public ParamDialog {
 public:
  // The buttons every style dialog has, and the results it ends with.
  static constexpr int32_t kOk = 1;
  static constexpr int32_t kCancel = 2;
  static constexpr int32_t kNewStyle = 4032;
  static constexpr int32_t kTakeOver = 4033;
  static constexpr int32_t kDeleteStyle = 4034;
  static constexpr int32_t kChangeStyle = 4035;
  static constexpr int32_t kSelectAll = 4056;
  static constexpr int32_t kDeselectAll = 4057;
  // Where the frame places the style dialogs: beside the parameter bar.
  static constexpr int32_t kPositionAtBar = 11;

  StyleListDialog(wxWindow* parent, int32_t templateId, const wxString& title, int32_t withChecks);

  // Shows the style of a list position in the fields (the dialog's own way).
  virtual void SelectEntry(int32_t position) = 0;
  // OK: the new or changed style stored, or the shown values applied and the dialog ended.
  virtual void OnOkButton() = 0;
  // Abbrechen: the naming given up, or the dialog ended without a change.
  virtual void OnCancelButton() = 0;
  // "Übernahme": the shown values applied, the dialog ended with 4033 for a pick in the drawing.
  virtual void OnTakeOver() = 0;
  // "Alle Auswählen" (on) and "Alle Abwählen": every check box of the change commands set or cleared.
  virtual void OnSelectAll(bool on) = 0;
  void OnNewStyle();
  void OnChangeStyle();
  void OnDeleteStyle();

  int32_t EditMode() const { return m_editMode; }
  int32_t CurrentEntry() const { return m_currentEntry; }
  int32_t EntryCount() const;
  // The style index of a list position; -1 outside the list.
  int32_t StyleAt(int32_t position) const;
  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  // The result the dialog ended with (1 OK, 2 Abbrechen, 4033 Übernahme), 0 while open.
  int32_t Result() const { return m_result; }
  // Shows the dialog modally: its result, Abbrechen when it was closed otherwise.
  int32_t RunModal();

 protected:
  // Binds the style list of the id (a choice shows its entry, a double click
  // on a named style is OK), the shared buttons and closing the window to the
  // operations above; the dialog makes the controls.
  void BindStyleControls(int32_t listId);
  virtual void FillList() = 0;
  virtual void EnableFields(bool on) = 0;
  // The question asked before a style is deleted, and the deletion.
  virtual int32_t DeleteQuestion() const = 0;
  virtual void RemoveStyle(int32_t index) = 0;
  // Ends the dialog with the result (hides it when it is not modal).
  void Finish(int32_t result);

  int32_t m_withChecks;
  int32_t m_editMode = 0;
  int32_t m_currentEntry = -1;
  int32_t m_result = 0;
  bool m_fieldsOn = false;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_nameEdit = nullptr;
  std::vector<wxWindow*> m_styleButtons;
};
