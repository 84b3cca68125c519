#pragma once

// Reads a file as the document, as opening a damaged drawing would. Shared
// by the fuzzer and by the unit test that replays what it found: every file
// must end in a read error or a drawing, never in a crash or a fatal store
// error.

#include <filesystem>

#include "io/DrawingFileIO.h"
#include "kernel/KernelServices.h"
#include "kernel/dispatch.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "model/ModelStartup.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Text.h"
#include "tests/model/ModelState.h"
#include "tests/store/StreamDriver.h"

namespace drawingdriver {

// The stores and the model's kinds, once for the whole run.
inline void PrepareOnce() {
  static const bool ready = [] {
    streamdriver::Prepare();
    PktMemInit();
    MemMemInit();
    IdxMemInit();
    ResetModelState();
    InitModelKinds();
    // The line types and styles read from the table sections go into the
    // program's tables, as the program reads them.
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    InstallStyleTables();
    return true;
  }();
  (void)ready;
}

// Whether the file opened. The read of a fresh document, as opening does
// it, without the copy of the document it replaces that opening writes to
// a file and reads back after a failure: that copy is a sound drawing, and
// a file per input would slow the fuzzer to a crawl. A failed read's half
// document is cleared as opening clears it; the document so cleared is
// the fresh one the next read starts from (most inputs fail).
inline bool Drive(const std::filesystem::path& path) {
  PrepareOnce();
  static bool fresh = false;
  if (!fresh) ResetDrawingDocument();
  const bool read = static_cast<bool>(ReadDrawingFile(path));
  if (!read) ResetDrawingDocument();
  fresh = !read;
  return read;
}

}  // namespace drawingdriver
