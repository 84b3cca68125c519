#pragma once

// The program's 2D export of the current picture into a file, decoded by
// the tests' own reader of the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/Export2DProgram.h"
#include "kernel/export2d_file.h"
#include "store/CadFile.h"
#include "tests/io/KeptFolders.h"
#include "tests/support/Drawing2DDecoder.h"

// The start folder is the data folder, as in the program, where the floor
// plan finds the material table file; the folder table comes back after
// the export. Called without the command that would show what the export
// left pending, it expects nothing pending and leaves nothing.
inline d2::Drawing ExportDrawing2D(const std::filesystem::path& path) {
  {
    const KeptFolders kept;
    SetPfad(kPfadStart, TIRK_DATA_DIR);
    std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
    Export2DProgramScope scope;
    const int32_t handle = CadFileAttach(file.get());
    int32_t status = -1;
    SICH2DZNG(handle, 1, status);
    CadFileDetach(handle);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(GetPendingErrorId(), 0);
    ClearPendingError();
  }
  d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
  EXPECT_EQ(d.error, "");
  return d;
}
