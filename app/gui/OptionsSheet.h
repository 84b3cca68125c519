#pragma once

class GraphikInput;
class wxPropertySheetDialog;
class wxWindow;

// The options sheet "Optionen" over the view, not yet shown: the pages
// "Allgemeines" (1055), "Maustasten" (1056), "Mausrad" (1094, only while
// the string table names the wheel's functions), with their controls under
// their ids. Each page reads its settings when first shown and writes them
// on OK; Cancel writes nothing.
wxPropertySheetDialog* MakeOptionsSheet(wxWindow* parent, GraphikInput* view);

// The page shown first: the one active when the sheet was last closed.
int& OptionsRememberedPage();

// Shows the sheet for the options command; called once at start-up.
void InstallOptionsSheet(wxWindow* frame);
