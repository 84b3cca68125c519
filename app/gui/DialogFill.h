#pragma once

#include <cstdint>
#include <string>

class wxItemContainer;
class wxListBox;
class wxWindow;

// Filling the lists that many dialogs share, and a button's check state
// (the entries themselves come from app/DialogHelpers.h).

// The list box emptied and filled with the titles of the files "*.<ext>"
// of the folder.
void FillFileListBox(wxListBox* list, const std::string& folder, const std::string& extension);
// The combo box emptied and filled with the names of the CAD fonts 1 to 9
// (entry n - 1 is font n).
void FillCadFontCombo(wxItemContainer* combo);
// Appends "Ebene" (data -1) and "Aktuell" (data 0) when asked for, then the
// numbers first to last with their numbers as data; selects entry 0.
void FillNumberCombo(wxItemContainer* combo, int32_t first, int32_t last, bool byLayer, bool current);
// Checks or clears a check box or radio button; false for none.
bool SetButtonCheck(wxWindow* button, bool checked);
