#pragma once

#include <string>

#include "app/gui/EnterDialog.h"

class wxSizer;
class wxStaticText;
class wxTextCtrl;

// What the two block attribute dialogs share: the folder of the type files
// with its choice button "v", the type's name, and the block attribute
// table shown ten records a page, turned with "- << -" and "- >> -" after
// the page's rows are taken back.
class BlockAttrPages : public EnterDialog {
 public:
  static constexpr int kRows = 10;

  void OnNextPage() { TurnPage(1); }
  void OnPrevPage() { TurnPage(-1); }
  // The folder chooser; a chosen folder is shown and handed to FolderChosen.
  void OnFolder();
  virtual void OnOkButton() = 0;
  virtual void OnCancelButton() = 0;

  int Page() const { return m_page; }
  const std::u16string& TypeName() const { return m_typeName; }
  const std::string& Folder() const { return m_folder; }

 protected:
  static constexpr int kFolderText = 4350, kFolderButton = 4351;
  static constexpr int kPrev = 4292, kNext = 4291;

  BlockAttrPages(wxWindow* parent, int templateId, const char* title, std::string folder, std::u16string typeName,
                 int page);
  // The folder's text, cut at its start to width dialog units, beside "v".
  wxSizer* MakeFolderBox(int width);
  // The page and folder buttons, OK, Cancel and the window's closing.
  void BindButtons();
  void ShowFolder();

  // The page's rows shown from the table and taken back into it.
  virtual void ShowRows() = 0;
  virtual void TakeRows() = 0;
  // The last page the table turns to.
  virtual int LastPage() const = 0;
  virtual void FolderChosen() {}

  std::u16string m_typeName;
  std::string m_folder;
  int m_page = 0;
  wxStaticText* m_folderText = nullptr;
  wxTextCtrl* m_nameText = nullptr;

 private:
  void TurnPage(int by);
};
