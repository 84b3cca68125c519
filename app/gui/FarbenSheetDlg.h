#pragma once

class FarbenSheet;
class wxPropertySheetDialog;
class wxWindow;

// The sheet over the given content, not yet shown: the page "Allgemeines"
// (template 1648) and the page "Zeichnung" (1649) with its controls under
// their ids (the list 4363, the edits 4366 to 4368, the buttons 4354 to
// 4356, 4364 and 4369).
wxPropertySheetDialog* MakeFarbenSheetDlg(wxWindow* parent, FarbenSheet& sheet);

// Shows the colour management sheet for the command and lets the palette
// scheme "in use" read the screen's palette; called once at start-up.
void InstallFarbenSheet(wxWindow* frame);
