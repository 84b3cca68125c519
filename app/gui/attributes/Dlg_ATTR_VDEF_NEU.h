#pragma once

#include <string>

#include "app/gui/attributes/BlockAttrPages.h"

class wxStaticText;
class wxTextCtrl;

// "Neues Blockattribut": name, prompt and default value of every record of
// the block attribute table, ten rows a page over ten pages, written on OK
// as the definition file of the type name entered in the folder (the table
// is then empty). A name left upper-cased fills an empty prompt of its row.
// OK refuses an empty or unusable type name (10002) and names equal
// without regard to case (10060), and asks before an existing file is
// overwritten; Cancel puts the table back from slot 2.
class Dlg_ATTR_VDEF_NEU : public BlockAttrPages {
 public:
  static constexpr int kPages = 10;
  Dlg_ATTR_VDEF_NEU(wxWindow* parent, const std::string& folder, const std::u16string& typeName, int page);

  // Leaving the name edit of row r, and a prompt or value edit (its id).
  void OnNameLeft(int row);
  void OnTextLeft(int id);
  void OnOkButton() override;
  void OnCancelButton() override;

 private:
  void ShowRows() override;
  void TakeRows() override;
  int LastPage() const override { return kPages - 1; }
  wxTextCtrl* Edit(int id) const;
  void Finish(int code);
};
