#pragma once

#include <string>

#include <wx/dialog.h>

#include "app/gui/EnterDialog.h"

class wxListBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// "Bibliothekssymbol löschen": asks whether a symbol goes from its library
// file and deletes it on "Ja" (message 10303 when the file refuses). The
// modal run ends with 1 after "Ja", whether or not the symbol went, and 2
// after "Nein" or closing.
class Dlg_Bibl_Del : public wxDialog {
 public:
  Dlg_Bibl_Del(wxWindow* parent, const std::string& folder, const std::u16string& library,
               const std::u16string& symbol);
  void OnDelete();
  wxStaticText* Question() const { return m_question; }

 private:
  std::string m_folder;
  std::u16string m_library;
  std::u16string m_symbol;
  wxStaticText* m_question = nullptr;
  wxStaticText* m_progress = nullptr;
  wxStaticBitmap* m_icon = nullptr;
};

// "Bibliothekssymbol umbenennen": the symbols of a library; renames one
// symbol after another (the old name from the list or typed, the new one
// typed) until the user closes it. A new name that the library already
// holds is refused with 10032, a failed renaming reported with 10304.
class Dlg_Bibl_Rename : public EnterDialog {
 public:
  // Both names take at most a symbol name's length.
  static constexpr int kMaxName = 127;

  Dlg_Bibl_Rename(wxWindow* parent, const std::string& folder, const std::u16string& library,
                  const std::u16string& symbol);
  void OnRename();
  void OnOldNameLeft();
  void OnOldNameChosen();

  wxTextCtrl* OldNameEdit() const { return m_oldEdit; }
  wxTextCtrl* NewNameEdit() const { return m_newEdit; }
  wxListBox* SymbolList() const { return m_list; }
  const std::u16string& OldName() const { return m_oldName; }

 private:
  std::string m_folder;
  std::u16string m_library;
  std::u16string m_oldName;
  wxTextCtrl* m_newEdit = nullptr;
  wxTextCtrl* m_oldEdit = nullptr;
  wxListBox* m_list = nullptr;
};
