#pragma once

#include "app/gui/EnterDialog.h"
#include "app/shell/MacroChoice.h"

class wxListBox;
class wxStaticText;
class wxTextCtrl;
class PreviewMakro;

// "Auswahl Makro" (template 1631): the macro and its settings file before
// the macro runs. Ends with OK, with 4033 after "Übernahme ..." (both keep
// the choice) or with Cancel (nothing kept). The macro commands that show
// it (1040 and its kin) stay disabled while no macro can run, so the
// program does not reach it yet; its test shows it on its own.
class Dlg_SelMakro : public EnterDialog {
 public:
  static constexpr int kTakeOver = 4033;
  explicit Dlg_SelMakro(wxWindow* parent);

  const MacroChoice& Choice() const { return m_choice; }
  PreviewMakro* Preview() const { return m_preview; }

 private:
  void ShowChoice();
  void OnOk(wxCommandEvent& e);
  void ChooseFolder(bool macros);

  MacroChoice m_choice;
  wxStaticText* m_macroFolder = nullptr;
  wxStaticText* m_settingsFolder = nullptr;
  wxTextCtrl* m_macroName = nullptr;
  wxTextCtrl* m_settingsName = nullptr;
  wxListBox* m_macros = nullptr;
  wxListBox* m_settings = nullptr;
  PreviewMakro* m_preview = nullptr;
};
