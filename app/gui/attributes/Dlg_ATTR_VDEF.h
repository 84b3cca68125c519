#pragma once

#include <string>

#include "app/gui/attributes/BlockAttrPages.h"

class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// "Blockattribute": the attribute types of the definition folder (path
// slot 33), the chosen one loaded into the block attribute table, and a
// value for each of its attributes, ten rows a page. OK makes the type
// parameter 5600's and the folder the slot's; Cancel puts the table back
// from slot 1. "Neuer Typ" makes a type in the new-type dialog.
class Dlg_ATTR_VDEF : public BlockAttrPages {
 public:
  explicit Dlg_ATTR_VDEF(wxWindow* parent);

  void LoadType();
  void FillTypes();
  void OnTypeSelected();
  void OnDeleteType();
  void OnNewType();
  // After the new-type dialog's OK: its folder and the type it wrote, loaded.
  void TakeNewType(const std::string& folder, const std::u16string& typeName);
  void OnOkButton() override;
  void OnCancelButton() override;

 private:
  void ShowRows() override;
  void TakeRows() override;
  // No end: "- >> -" is enabled only while records follow.
  int LastPage() const override;
  void FolderChosen() override;

  wxListBox* m_types = nullptr;
  wxStaticText* m_prompt[kRows] = {};
  wxTextCtrl* m_value[kRows] = {};
};

// Installs the dialog as the kernel's attribute-type dialog (BATDIALOG).
void InstallBlockAttrDialog();
