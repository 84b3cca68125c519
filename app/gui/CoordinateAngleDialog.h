#pragma once

#include "commands/AngleTakingCommands.h"
#include "params/gui/ParamDialog.h"

class wxListBox;

// The coordinate-angle dialog "Koordinatenwinkel" (1060): the coordinate
// angle on a working copy, with the recently used angles; choosing one of
// them sets it and closes the dialog as OK does. "Figur" ends it with -1,
// "2 Punkte" with -2.
class Dlg_Cursorwinkel1 : public ParamDialog {
 public:
  explicit Dlg_Cursorwinkel1(wxWindow* parent);
  // The list as shown (the angles in the display unit).
  wxListBox* RecentList() const { return m_list; }

 private:
  void FillList();
  void Choose(int index);
  wxListBox* m_list = nullptr;
};

// The dialog in the main window.
class WxCoordinateAngleDialogHost : public CoordinateAngleDialogHost {
 public:
  int32_t Run() override;
};
