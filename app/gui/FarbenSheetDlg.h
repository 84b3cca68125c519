#pragma once

class wxWindow;

// Shows the colour management sheet for the command and lets the palette
// scheme "in use" read the screen's palette; called once at start-up.
void InstallFarbenSheet(wxWindow* frame);
