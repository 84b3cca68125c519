#pragma once

class wxWindow;

// The dialog "Textur erstellen" (template 1677), run modally: it makes
// texture files of pictures until it is closed. The texture dialog of the
// surface commands opens it with its button "Neue Textur ...".
void RunMapNeuDialog(wxWindow* parent);
