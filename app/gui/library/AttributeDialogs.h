#pragma once

#include "app/gui/EnterDialog.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

// The dialogs of the block attribute table (model/attributes/BlockAttrTable.h),
// ten records a page over ten pages. Each saves the table into slot 1 when it
// opens; Cancel or closing puts it back.

// "Definition der Attribute eines Bibliothekssymbols": name, prompt,
// default value, constant and visible of each attribute of a new symbol.
// OK refuses equal names (message 10060).
class Dlg_Bibl_Attrib : public EnterDialog {
 public:
  static constexpr int kRows = 10;
  explicit Dlg_Bibl_Attrib(wxWindow* parent);

  void ShowPage();
  void SavePage();
  void OnPagePrev();
  void OnPageNext();
  void OnNameKillFocus(int row);
  void OnTextKillFocus(wxTextCtrl* edit);
  void OnOkButton();
  void OnCancelButton();
  int Page() const { return m_page; }

 private:
  int m_page = 0;
  wxTextCtrl* m_name[kRows] = {};
  wxTextCtrl* m_prompt[kRows] = {};
  wxTextCtrl* m_value[kRows] = {};
  wxCheckBox* m_constant[kRows] = {};
  wxCheckBox* m_visible[kRows] = {};
  wxButton* m_prev = nullptr;
  wxButton* m_next = nullptr;
};

// "Attribute Bibliothekssymbol": the values of a symbol's attributes, its
// library and symbol names from the parameters 5600 and 5601; constant
// values are shown but cannot be changed.
class Dlg_Bibl_Attribneu : public EnterDialog {
 public:
  static constexpr int kRows = 10;
  explicit Dlg_Bibl_Attribneu(wxWindow* parent);

  void ShowPage();
  void SaveValues();
  void OnPagePrev();
  void OnPageNext();
  void OnValueKillFocus(wxTextCtrl* edit);
  void OnOkButton();
  void OnCancelButton();
  int Page() const { return m_page; }

 private:
  int m_page = 0;
  wxStaticText* m_prompt[kRows] = {};
  wxTextCtrl* m_value[kRows] = {};
  wxButton* m_prev = nullptr;
  wxButton* m_next = nullptr;
};
