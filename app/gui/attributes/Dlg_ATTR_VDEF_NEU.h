#pragma once

#include <string>

#include "app/gui/EnterDialog.h"

class wxStaticText;
class wxTextCtrl;

// "Neues Blockattribut": name, prompt and default value of every record of
// the block attribute table, ten rows a page over ten pages, written on OK
// as the definition file of the type name entered in the folder (the table
// is then empty). A name left upper-cased fills an empty prompt of its row.
// OK refuses an empty or unusable type name (10002) and names equal
// without regard to case (10060), and asks before an existing file is
// overwritten; Cancel puts the table back from slot 2.
class Dlg_ATTR_VDEF_NEU : public EnterDialog {
 public:
  static constexpr int kRows = 10;
  static constexpr int kPages = 10;
  Dlg_ATTR_VDEF_NEU(wxWindow* parent, const std::string& folder, const std::u16string& typeName, int page);

  void FillRows();
  void TakeRows();
  void OnNextPage();
  void OnPrevPage();
  void OnFolder();
  // Leaving the name edit of row r, and a prompt or value edit (its id).
  void OnNameLeft(int row);
  void OnTextLeft(int id);
  void OnOkButton();
  void OnCancelButton();

  int Page() const { return m_page; }
  const std::u16string& TypeName() const { return m_typeName; }
  const std::string& Folder() const { return m_folder; }

 private:
  wxTextCtrl* Edit(int id) const;
  void Finish(int code);

  std::u16string m_typeName;
  std::string m_folder;
  int m_page = 0;
  wxStaticText* m_folderText = nullptr;
  wxTextCtrl* m_nameText = nullptr;
};
