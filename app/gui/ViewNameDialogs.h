#pragma once

#include "params/gui/ParamDialog.h"

#include <wx/dialog.h>
#include <wx/gdicmn.h>

#include <functional>
#include <string>

class wxComboBox;
class wxFrame;
class wxListBox;

// "Umbenennen": the old name shown, a new one typed. Placed centred below
// the anchor rectangle (screen coordinates) when one is given.
class Dlg_Rename : public wxDialog {
 public:
  explicit Dlg_Rename(wxWindow* parent);
  wxString oldName;
  wxString newName;
  wxRect anchor;
  // Asked on OK with the typed name, when set: false keeps the dialog open
  // (the check has told the user why).
  std::function<bool(const wxString&)> accept;

 private:
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
};

// "Benennen": one name typed.
class DlgName : public wxDialog {
 public:
  explicit DlgName(wxWindow* parent);
  wxString name;
  wxRect anchor;

 private:
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
};

// Both name dialogs open centred below their anchor rectangle.
void PlaceBelowAnchor(wxWindow* dialog, const wxRect& anchor);

// "Benannte Ansichten": the named views listed, made from the current view,
// renamed, deleted, one chosen. After OK the selected index is the 0-based
// position to switch to, or -1.
class Dlg_EmNamen : public wxDialog {
 public:
  explicit Dlg_EmNamen(wxWindow* parent);
  int selectedIndex = -1;
  // The typed name: leading blanks gone, cut to 12 characters, trailing
  // blanks gone, then padded to 13 characters in upper case ("" for none).
  static wxString NormaliseName(const wxString& typed);

 private:
  void Fill();
  int FindPrefix(const wxString& padded) const;
  int ItemIndex(int position) const;
  bool CreateView();
  void OnNew(wxCommandEvent& e);
  void OnDelete(wxCommandEvent& e);
  void OnRename(wxCommandEvent& e);
  void OnActivate(wxCommandEvent& e);
  wxComboBox* m_list = nullptr;
};

// "Schnitte": the named sections listed, renamed, deleted, one chosen; the
// section lines' and section hatching's parameters edited on copies that OK
// applies.
class Dlg_SchnittNamen : public ParamDialog {
 public:
  explicit Dlg_SchnittNamen(wxWindow* parent);
  int selectedIndex = -1;

 private:
  void Fill();
  void OnDelete(wxCommandEvent& e);
  void OnRename(wxCommandEvent& e);
  wxListBox* m_list = nullptr;
};

// The view menu's name lists, its section check marks and the dialogs of
// 1116 and 1119, installed for the main frame.
void InstallViewNames(wxFrame* frame);
void UninstallViewNames();
