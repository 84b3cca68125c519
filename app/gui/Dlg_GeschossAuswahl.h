#pragma once

#include <cstdint>

#include "app/gui/EnterDialog.h"

class AGeschossTabelle;
class wxCheckBox;
class wxListCtrl;
class wxTextCtrl;
class wxWindow;

// "Geschossauswahl": the storeys of a table ("Alles" and every storey,
// listed in the storey grid's order) with their numbers and names, a field
// for a typed storey (its number, or "A" for "Alles") and the switch to the
// floor plan after the choice (setting GeschossAutoGrundriss).
class Dlg_GeschossAuswahl : public EnterDialog {
 public:
  Dlg_GeschossAuswahl(wxWindow* parent, const AGeschossTabelle& table);
  // The chosen storey index after OK.
  int32_t Chosen() const { return m_chosen; }

  bool TransferDataFromWindow() override;

 private:
  const AGeschossTabelle& m_table;
  wxListCtrl* m_list = nullptr;
  wxTextCtrl* m_typed = nullptr;
  wxCheckBox* m_floorPlan = nullptr;
  int32_t m_chosen = -1;
};

// Makes the dialog the storey selection's (command 1095).
void InstallStoreySelection(wxWindow* frame);
