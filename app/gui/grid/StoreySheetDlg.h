#pragma once

#include <string>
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
  // The table buttons' work: a new table (a copy of the chosen one under the
  // name; none beyond ten tables or for an empty name), the chosen table
  // renamed (not to an empty name), the chosen table deleted (not table 0).
  bool NewTable(const wxString& name);
  bool RenameTable(const wxString& name);
  bool DeleteTable();
  // "Tabellen importieren ...": the storey tables of another drawing join
  // the copies; a table named as one of them (without regard to case)
  // takes its place, the others are added while there is room. The number
  // of tables taken, or -1 when the file cannot be read (the copies are
  // unchanged and the reason is the pending message).
  int ImportTables(const std::string& path);
  int TableCount() const { return static_cast<int>(m_copies.size()); }
  int ChosenTable() const { return m_chosen; }

 private:
  bool NameTaken(const wxString& name, int except);
  void AskNewTable();
  void AskRenameTable();
  void AskImportTables();
  void RefillTableChoice();
  std::vector<AGeschossTabelle> m_copies;
  int m_chosen = 0;
  // The drawing's current table among the copies.
  int m_current = 0;
  XGridGeschoss* m_grid = nullptr;
  wxChoice* m_tables = nullptr;
};

// Shows the dialog; true when it ended with OK.
bool RunStoreyDialog(wxWindow* parent);
