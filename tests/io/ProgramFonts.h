#pragma once

// The program's font table for the drawing readers' fuzz drivers: the
// shipped vector fonts and the installed TrueType faces, as the screen's
// start loads and installs them, once for the run. The faces a read added
// and the file's font numbers go again before every input, so that each
// input meets the table of a fresh start.

#include <cstdlib>
#include <string>

#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "store/FontNumbers.h"

namespace drawingdriver {

inline void ProgramFontsForInput() {
  static const bool loaded = [] {
    if (CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt") != 0) std::abort();
    InstallCadFontTable();
    return true;
  }();
  (void)loaded;
  CadFontReleaseAdded(0);
  ResetFontNrTable();
}

}  // namespace drawingdriver
