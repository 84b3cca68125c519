#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/TextStyleCommand.h"
#include "app/gui/StyleListDialog.h"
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
class Dlg_TEXT_STIL : public StyleListDialog {
 public:
  Dlg_TEXT_STIL(int32_t withChecks, wxWindow* parent, int32_t fromMacro);

  // The dialog's operations, as its controls call them.
  void SelectEntry(int32_t position) override;
  void OnOkButton() override;
  // The values to come from the picked text belong to no named style ("-").
  void OnTakeOver() override;
  void OnCancelButton() override;
  void OnSelectAll(bool on) override;
  void OnFieldCheck(int32_t id);

  int32_t PositionOf(const std::u16string& name) const;
  // The record the sample shows, and how often it was drawn.
  const Stil_Text& Sample() const { return m_sample; }
  int32_t SampleDrawings() const { return m_sampleDrawings; }

  void OnParamChanged(int32_t id) override;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void FillList() override;
  int32_t DeleteQuestion() const override;
  void RemoveStyle(int32_t index) override;
  void EnableFields(bool on) override;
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

  int32_t m_fromMacro;
  int32_t m_sampleDrawings = 0;
  Stil_Text m_sample;
  wxStaticBitmap* m_sampleView = nullptr;
};

class WxTextStyleDialogHost : public TextStyleDialogHost {
 public:
  int32_t Run(int32_t withChecks) override;
};
