#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The image strips of the tool bars, made from the command pictures: the
// top bar strips (128, 5, 142 and their larger forms) by the top variants'
// tables, the left and bottom strips by the menu tree's groups.
std::vector<std::string> ToolStripPictures(int32_t stripId);
// Installs the strips as the tool bars' source.
void InstallToolStrips();
