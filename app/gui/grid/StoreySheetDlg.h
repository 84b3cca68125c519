#pragma once

#include <vector>

#include <wx/dialog.h>

#include "model/AGeschossTabelle.h"

class XGridGeschoss;
class wxChoice;

// "GeschossVerwaltung": the storeys of the chosen storey table in the
// storey grid, with "Neu Unten", "Neu Oben" and "Löschen". It works on
// copies of the storey tables; OK writes them back, Cancel drops them.
class StoreySheetDlg : public wxDialog {
 public:
  explicit StoreySheetDlg(wxWindow* parent);
  ~StoreySheetDlg() override;

  XGridGeschoss* Grid() const { return m_grid; }
  AGeschossTabelle& Copy(int k) { return m_copies[static_cast<std::size_t>(k)]; }
  void ChooseTable(int k);
  // Writes the copies back into the drawing's storey tables.
  void Apply();

 private:
  std::vector<AGeschossTabelle> m_copies;
  XGridGeschoss* m_grid = nullptr;
  wxChoice* m_tables = nullptr;
};

// Shows the dialog; true when it ended with OK.
bool RunStoreyDialog(wxWindow* parent);
