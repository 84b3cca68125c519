#pragma once

class wxWindow;

// The parameter tool bar's keys act on the main window's bar; called once
// at start-up.
void InstallParamBarShortcuts(wxWindow* frame);
