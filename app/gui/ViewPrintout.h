#pragma once

#include "app/shell/PrintLayout.h"

class wxWindow;

// Printing of the view's print picture (the rendered picture the render
// menu's print command fills): the printer dialog, then one page with the
// picture scaled into the printable area; with preview the class library's
// print preview instead. Without a picture the page stays empty.
void PrintViewPicture(wxWindow* frame, bool preview);
// The page-setup margins in millimetres the printing uses.
PageMargins& PrintMargins();
// The class library's printer setup: the chosen printer and its options
// serve the printing that follows.
void ShowPrintSetup(wxWindow* frame);
// "Seite einrichten": the page margins and the printer.
void ShowPageSetup(wxWindow* frame);
