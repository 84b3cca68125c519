#pragma once

#include <string>

class wxWindow;

// The folder of the attribute types through the folder chooser ("*.AVD"
// files), starting at folder: true, and folder the chosen one, when the
// user confirmed; false leaves folder as it was.
bool ChooseBlockAttrFolder(wxWindow* parent, std::string& folder);
