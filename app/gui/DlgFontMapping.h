#pragma once

#include <cstdint>
#include <string_view>

// The dialog "Schriftart nicht gefunden": a face a drawing or a line type
// names is not installed; the user picks the font to use instead. Installed
// as the font-number mapping's asker (SetFontMappingAsker).
int32_t RunFontMappingDialog(std::u16string_view face);
void InstallFontMappingDialog();
