#pragma once

#include <cstdint>
#include <string>

#include "commands/ProfileTypeCommands.h"
#include "params/gui/ParamDialog.h"

class wxListBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// The profile type dialog: the types (folders of the profile folder) and
// names (".PR3" files of a type) of the profile catalogue, each an edit
// field over its sorted list, and a preview of the chosen file with its
// size. Template 1610 ("Profil Neu") takes the type and name a new profile
// is saved under (a typed type or name that is not listed is kept as
// typed) and deletes profile files; template 1612 ("Profil Auswahl")
// chooses an existing profile (typed text picks the first entry it begins
// with) and edits rotation, scaling, pens and line types of the profiles
// to be made, on working copies; "Übernehmen" ends it for a pick. OK
// writes type and name into 5574 and 5567.
class Dlg_EING_PROF_TYP : public ParamDialog {
 public:
  // Typed types and names are cut to what the parameters hold.
  static constexpr int kMaxText = 31;

  Dlg_EING_PROF_TYP(int32_t templateId, wxWindow* parent);

  // The dialog's operations, as its controls call them.
  void OnTypeSelected();
  void OnNameSelected();
  void OnTypeEdited();
  void OnNameEdited();
  void OnDeleteProfile();
  void OnOkButton();
  void OnTakeOver();
  void OnCancelButton();
  void OnParamChanged(int32_t id) override;

  wxTextCtrl* TypeEdit() const { return m_typeEdit; }
  wxTextCtrl* NameEdit() const { return m_nameEdit; }
  wxListBox* TypeList() const { return m_typeList; }
  wxListBox* NameList() const { return m_nameList; }
  const std::u16string& TypeText() const { return m_typeText; }
  const std::u16string& NameText() const { return m_nameText; }
  // The text under the preview ("0 x 0" before the first drawing, "-"
  // without a profile, else its width and height).
  std::string SizeText() const;
  wxStaticBitmap* Preview() const { return m_preview; }
  // The result the dialog ended with (1 OK, 2 Abbrechen, 4033 Übernehmen), 0 while open.
  int32_t Result() const { return m_result; }

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  void FillTypes();
  void FillNames();
  void RebuildTypeFolder();
  // The type of the list entry (none: the typed type, no names) with its names.
  void ShowType(int entry);
  // The name of the name list's entry as the chosen name, shown in its edit.
  void TakeName(int entry);
  // The list entry the text names: the whole text (1610) or its beginning
  // (1612), ignoring case; -1 for none.
  int FindEntry(const wxListBox* list, const std::u16string& text) const;
  // Selects the entry beginning with the text (none: no selection) and shows the text.
  static void SelectShowing(wxListBox* list, wxTextCtrl* edit, const std::u16string& text);
  void DrawPreview();
  // OK and "Übernehmen": type and name into their parameters, the working copies applied.
  void Accept(int32_t result);
  void Finish(int32_t result);

  int32_t m_template;
  int32_t m_result = 0;
  std::string m_profileFolder;
  std::string m_typeFolder;
  std::u16string m_typeText;
  std::u16string m_nameText;
  wxTextCtrl* m_typeEdit = nullptr;
  wxTextCtrl* m_nameEdit = nullptr;
  wxListBox* m_typeList = nullptr;
  wxListBox* m_nameList = nullptr;
  wxStaticBitmap* m_preview = nullptr;
  wxStaticText* m_size = nullptr;
};

class WxProfileTypeDialogHost : public ProfileTypeDialogHost {
 public:
  int32_t Run(int32_t templateId) override;
};
