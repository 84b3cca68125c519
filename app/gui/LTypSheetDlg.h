#pragma once

#include "app/gui/CPropertySheetPos.h"
#include "styles/LTypSheet.h"

class LTypGrid;
class wxButton;
class wxWindow;

// The line-type management as a property sheet over an opened LTypSheet:
// the pages "Initialisieren", "Laden", "Speichern" and "Löschen", each with
// its button and (but the first) a grid of the entries it offers. OK applies
// the sheet's change as one undo step; Cancel leaves the table as it was.
class LTypSheetDlg : public CPropertySheetPos {
 public:
  LTypSheetDlg(wxWindow* parent, LTypSheet& sheet);
  ~LTypSheetDlg() override;

  // The page's button (the first control with id 1 of the template).
  wxButton* PageButton(LTypPage page) const { return m_buttons[static_cast<int>(page)]; }
  // A row of a page's grid selected or not, as a click would.
  void SelectRow(LTypPage page, int32_t row, bool on);
  // The grids show the sheet's rows again.
  void RefreshGrids();

 private:
  void OnPageButton(LTypPage page);
  void OnOk(wxCommandEvent& e);
  void EnableButtons();
  LTypSheet& m_sheet;
  wxButton* m_buttons[4] = {};
  LTypGrid* m_grids[4] = {};
};

// Makes the GUI the sheet's host; called once at start-up.
void InstallLTypSheet(wxWindow* frame);
