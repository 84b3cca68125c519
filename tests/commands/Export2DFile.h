#pragma once

// The program's 2D export of the current picture into a file, decoded by
// the tests' own reader of the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graphics/Export2DProgram.h"
#include "kernel/export2d_file.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"

inline d2::Drawing ExportDrawing2D(const std::filesystem::path& path) {
  {
    std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
    Export2DProgramScope scope;
    const int32_t handle = CadFileAttach(file.get());
    int32_t status = -1;
    SICH2DZNG(handle, 1, status);
    CadFileDetach(handle);
    EXPECT_EQ(status, 0);
  }
  d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
  EXPECT_EQ(d.error, "");
  return d;
}
