#pragma once

// The program's CAD font table as the font parameters' list (names of the
// vector fonts and of the TrueType faces, in table order).
void InstallFontList();
