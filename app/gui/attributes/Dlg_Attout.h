#pragma once

#include <vector>

#include "app/gui/EnterDialog.h"
#include "model/attributes/AttributeNameChoice.h"

class wxButton;
class wxListBox;
class wxStaticBox;

// "Auswahl Attributbezeichnungen": the columns of the bill of quantities,
// group by group; the names still available on the left (sorted), the
// chosen ones on the right in column order. OK only on the last group.
class Dlg_Attout : public EnterDialog {
 public:
  Dlg_Attout(wxWindow* parent, const std::vector<StkGroupColumns>& groups, std::size_t maxNames);

  const AttributeNameChoice& Choice() const { return m_choice; }
  void OnChoose();
  void OnChooseAll();
  void OnUp();
  void OnDown();
  void OnRemove();
  void OnNextGroup();
  void OnPreviousGroup();
  void OnLoad();
  void OnSave();
  void OnOkButton();

 private:
  void ShowGroup(int chosenSelection);

  AttributeNameChoice m_choice;
  wxStaticBox* m_frame = nullptr;
  wxListBox* m_available = nullptr;
  wxListBox* m_chosen = nullptr;
};

// Installs the dialog as the bill of quantities' column chooser.
void InstallAttoutChooser();
