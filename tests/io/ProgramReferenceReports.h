#pragma once

// Apart from the drivers' shared header: the model tests' environment has a
// visitor of its own under the same name.
#include "graphics/VisitorDump.h"

namespace drawingdriver {

// The model's reference reports of the screen's start (InstallModelDumpOps),
// once for the whole run: through them a save marks the line types in use
// and a read renumbers the line types of what it made. The fuzz drivers of
// the drawing readers read and save with them, as the program does; the
// 2D reader's does not, as a placement it makes carries a line type that
// the drawing file does not keep, so that its line type's mark comes and
// goes with the first save.
inline void ProgramReferenceReports() {
  static const bool installed = [] {
    InstallModelDumpOps();
    return true;
  }();
  (void)installed;
}

}  // namespace drawingdriver
