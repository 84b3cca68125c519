#pragma once

#include <string>

#include "app/gui/EnterDialog.h"

class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// "Blockattribute": the attribute types of the definition folder (path
// slot 33), the chosen one loaded into the block attribute table, and a
// value for each of its attributes, ten rows a page. OK makes the type
// parameter 5600's and the folder the slot's; Cancel puts the table back
// from slot 1. "Neuer Typ" makes a type in the new-type dialog.
class Dlg_ATTR_VDEF : public EnterDialog {
 public:
  static constexpr int kRows = 10;
  explicit Dlg_ATTR_VDEF(wxWindow* parent);

  void ShowPage();
  void TakeValues();
  void LoadType();
  void FillTypes();
  void OnTypeSelected();
  void OnNextPage();
  void OnPrevPage();
  void OnFolder();
  void OnDeleteType();
  void OnNewType();
  // After the new-type dialog's OK: its folder and the type it wrote, loaded.
  void TakeNewType(const std::string& folder, const std::u16string& typeName);
  void OnOkButton();
  void OnCancelButton();
  int Page() const { return m_page; }
  const std::u16string& TypeName() const { return m_typeName; }
  const std::string& Folder() const { return m_folder; }

 private:
  std::u16string m_typeName;
  std::string m_folder;
  int m_page = 0;
  wxListBox* m_types = nullptr;
  wxStaticText* m_folderText = nullptr;
  wxTextCtrl* m_nameText = nullptr;
  wxStaticText* m_prompt[kRows] = {};
  wxTextCtrl* m_value[kRows] = {};
};

// Installs the dialog as the kernel's attribute-type dialog (BATDIALOG).
void InstallBlockAttrDialog();
