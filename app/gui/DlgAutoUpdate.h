#pragma once

class wxDialog;
class wxWindow;

// "Nach Updates suchen" (template 1075): how often the update check runs,
// and a check at once. Only OK writes the interval.
wxDialog* MakeDlgAutoUpdate(wxWindow* parent);

// Shows the dialog for command 1075; called once at start-up.
void InstallUpdateDialog(wxWindow* frame);
