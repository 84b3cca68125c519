#pragma once

#include "app/shell/PrintLayout.h"

class MPic32;
class wxPrintData;
class wxPrintDialogData;
class wxWindow;

// Printing of the view's print picture (the rendered picture the render
// menu's print command fills): the printer dialog (unless prompt is false:
// the chosen printer at once), then one page with the picture scaled into
// the printable area; with preview the class library's print preview
// instead. Without a picture the page stays empty.
void PrintViewPicture(wxWindow* frame, bool preview, bool prompt = true);
// A picture printed on one page as the print picture is (with prompt the
// printer dialog first). A printer set to print into a PDF, PostScript or
// SVG file (the toolkit's file printer) gets the page at 300 dots an inch
// from the program itself, without the system's printer search.
void PrintPicture(wxWindow* frame, MPic32& picture, bool prompt);
// The page of print data that print into a file, as the printing to a file
// lays it out (the whole sheet at 300 dots an inch); false, with m as it
// was, for print data that go to a printer.
bool FilePrintMetrics(const wxPrintData& data, PrinterMetrics& m);
// Whether the print data name a printer or a file to print into.
bool IsPrinterChosen(const wxPrintData& data);
// The printer and its options that the printing uses.
wxPrintDialogData& PrinterChoice();
// The page-setup margins in millimetres the printing uses.
PageMargins& PrintMargins();
// The class library's printer setup: the chosen printer and its options
// serve the printing that follows.
void ShowPrintSetup(wxWindow* frame);
// "Seite einrichten": the page margins and the printer.
void ShowPageSetup(wxWindow* frame);
