#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/TextStyleCommand.h"
#include "params/gui/ParamDialog.h"
#include "styles/Stil_Text.h"

class wxCheckBox;
class wxListBox;
class wxStaticBitmap;
class wxTextCtrl;

// The text style dialog "Textparameter" (1621): the text styles beside the
// fields of a style, working on copies of the parameters, and a sample of
// the shown style. Named styles are shown read-only (but the alignment,
// which is no part of a style); the current-settings entry "-" can be
// edited. OK makes the shown values the document's text parameters with
// the style's name, "Übernahme" with the name "-" before a text is picked
// to take the values from; "Neuer Textstil", "Textstil ändern" and
// "Textstil löschen" manage the list. With the selection check boxes (command 1629)
// a box beside each property group decides whether it can be edited.
class Dlg_TEXT_STIL : public ParamDialog {
 public:
  Dlg_TEXT_STIL(int32_t withChecks, wxWindow* parent, int32_t fromMacro);

  // The dialog's operations, as its controls call them.
  void SelectEntry(int32_t position);
  void OnNewStyle();
  void OnChangeStyle();
  void OnDeleteStyle();
  void OnOkButton();
  // "Übernahme": the shown values applied, the dialog ended for a pick.
  void OnApply();
  void OnCancelButton();
  void OnSelectAll(bool on);
  void OnFieldCheck(int32_t id);

  int32_t EditMode() const { return m_editMode; }
  int32_t CurrentEntry() const { return m_currentEntry; }
  int32_t EntryCount() const;
  // The style index of a list position; -1 outside the list.
  int32_t StyleAt(int32_t position) const;
  int32_t PositionOf(const std::u16string& name) const;
  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  // The record the sample shows, and how often it was drawn.
  const Stil_Text& Sample() const { return m_sample; }
  int32_t SampleDrawings() const { return m_sampleDrawings; }
  // The result the dialog ended with (1 OK, 2 Abbrechen, 4033 Übernahme), 0 while open.
  int32_t Result() const { return m_result; }

  void OnParamChanged(int32_t id) override;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void FillList();
  void EnableFields(bool on);
  void ApplyChecks();
  void ShowBrowse();
  void FontStyleRule(bool on);
  // The fields into a record (its name untouched) and a record into them.
  void ReadFields(Stil_Text& s) const;
  void WriteFields(const Stil_Text& s);
  int32_t FontFlags() const;
  void SetFontFlags(int32_t flags);
  void UpdateSample();
  // OK in browse mode: the shown values, their font flags and style name.
  void ApplyShown();
  void Finish(int32_t result);

  int32_t m_withChecks;
  int32_t m_fromMacro;
  int32_t m_editMode = 0;
  int32_t m_currentEntry = -1;
  int32_t m_result = 0;
  int32_t m_sampleDrawings = 0;
  bool m_fieldsOn = false;
  Stil_Text m_sample;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_nameEdit = nullptr;
  wxStaticBitmap* m_sampleView = nullptr;
  std::vector<wxWindow*> m_styleButtons;  // Übernahme, Neuer Textstil, Textstil ändern, Textstil löschen
};

class WxTextStyleDialogHost : public TextStyleDialogHost {
 public:
  int32_t Run(int32_t withChecks) override;
};
