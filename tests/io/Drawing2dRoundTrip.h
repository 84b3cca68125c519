#pragma once

// What the 2D reader took into the document exported as a 2D drawing of the
// floor plan and read back, twice, as the 2D reader's fuzz driver checks
// it: the program reads every 2D drawing it writes. The exports are not
// compared byte for byte: the floor plan lists the layers of elements it
// cannot show, and a placement read back has the line type a read gives
// it. The files lie in the process's fuzz folder, two names used again by
// every input.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDump.h"
#include "io/Zng2d.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "model/AObj.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"
#include "tests/io/KeptFolders.h"
#include "tests/support/FuzzTempFolder.h"

namespace drawingdriver {

inline constexpr double kTripCorner = -1e5;

// The floor plan over the window (-1e5, -1e5) to (1e5, 1e5), every height.
inline void FloorPlanOfEverything() {
  CALLG.view.kind = 8;
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  CALLG.view.lowerLimit = -1e9;
  CALLG.view.upperLimit = 1e9;
  CKONST.window[0] = CKONST.window[1] = kTripCorner;
  CKONST.window[2] = CKONST.window[3] = 1e5;
  CALLG.view.windowTenth = 2e4;
}

// The document's drawing exported into the file: the export's status (0
// written, 6 nothing to write). The view and window the export ran with are
// put back afterwards: a drawing saved keeps them.
// For the scope's life the model's reference reports of the program's
// start (InstallModelDumpOps), with which the export marks what it writes;
// the reports in place before come back at its end. Outside the export the
// drivers read and save as before: a save marks the line types of the
// placements then, whose line type the drawing file does not keep.
class ExportOps {
 public:
  ExportOps() : ops_(Ao::GetModelVisitorOps()), bridge_(Ao::GetVisitorBridge()) {
    static const bool drawing = [] {
      InstallModelDrawOps();
      return true;
    }();
    (void)drawing;
    InstallModelDumpOps();
  }
  ~ExportOps() {
    Ao::SetModelVisitorOps(ops_);
    Ao::SetVisitorBridge(bridge_);
  }
  ExportOps(const ExportOps&) = delete;
  ExportOps& operator=(const ExportOps&) = delete;

 private:
  const Ao::ModelVisitorOps ops_;
  const Ao::VisitorBridge bridge_;
};

inline int32_t Export2d(const std::filesystem::path& path) {
  const ExportOps ops;
  const KeptFolders kept;
  SetPfad(kPfadStart, TIRK_DATA_DIR);
  const auto view = CALLG.view;
  const auto constants = CKONST;
  FloorPlanOfEverything();
  std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
  if (!file) std::abort();
  Export2DProgramScope scope;
  const int32_t handle = CadFileAttach(file.get());
  int32_t status = -1;
  SICH2DZNG(handle, 1, status);
  CadFileDetach(handle);
  file.reset();
  ClearPendingError();
  CALLG.view = view;
  CKONST = constants;
  return status;
}

// The document's drawing exported into the file and read back into a new
// document at the window's corner, where the export puts its origin.
inline void ExportAndReadBack(const std::filesystem::path& path) {
  if (Export2d(path) != 0) TripBroken("the 2D export failed");
  ResetDocument();
  if (const DrawingFileResult r = InsertDrawing2d(path, kTripCorner, kTripCorner); !r)
    TripBroken("the exported 2D drawing does not read", r);
}

// The round trip of the 2D drawing: what the reader took in is exported
// and read back, and what was read back is exported and read back again.
inline void RoundTrip2d() {
  const std::filesystem::path folder(
      FuzzFolder("tirk-stream-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr));
  for (const char* name : {"trip_a.2d", "trip_b.2d"}) {
    if (GETOBJLIS() == 0) return;
    ExportAndReadBack(folder / name);
  }
}

}  // namespace drawingdriver
