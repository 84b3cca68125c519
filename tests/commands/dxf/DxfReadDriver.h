#pragma once

// Reads a file through the DXF import into an empty drawing, as the import
// would. Shared by the fuzzer and the tests that replay what it found: every
// file ends in a result of 0 or 1, never in a crash, a fatal store error or
// work beyond the file's size.

#include <cstdlib>
#include <filesystem>

#include "app/ErrorReport.h"
#include "commands/dxf/DxfInput.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "model/ALayerTabelle.h"
#include "platform/codepage.h"
#include "tests/io/DrawingReadDriver.h"

namespace dxfdriver {

inline int Drive(const std::filesystem::path& path) {
  drawingdriver::PrepareOnce();
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ClearPendingError();
  const int result = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(path.string()), u"", 1.0);
  if (result != 0 && result != 1) std::abort();
  // A failed read says why.
  if (result == 1 && GetPendingErrorId() == 0) std::abort();
  // What the read made can be deleted again, element by element.
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
  return result;
}

}  // namespace dxfdriver
