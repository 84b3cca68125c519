#pragma once

// Reads a file as the document, as opening a damaged drawing would. Shared
// by the fuzzer and by the unit test that replays what it found: every file
// must end in a read error or a drawing, never in a crash or a fatal store
// error.

#include <array>
#include <filesystem>
#include <string>

#include "app/PathTable.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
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

// A new document, and what drawings carry into the program as in a fresh
// process: the program keeps its parameters and the folders a drawing names
// from drawing to drawing, but here they would carry one input's values
// into the next.
inline void ResetDocument() {
  static const std::array<std::string, kPfadSlots> folders = [] {
    std::array<std::string, kPfadSlots> kept;
    for (int slot = 0; slot < kPfadSlots; ++slot) kept[static_cast<std::size_t>(slot)] = GetPfad(slot);
    return kept;
  }();
  ResetDrawingDocument();
  GetDrawingParameters().Reset();
  for (int slot = 0; slot < kPfadSlots; ++slot)
    if (GetPfad(slot) != folders[static_cast<std::size_t>(slot)]) SetPfad(slot, folders[static_cast<std::size_t>(slot)]);
}

// Whether the file opened. The read of a fresh document, as opening does
// it, without the copy of the document it replaces that opening writes to
// a file and reads back after a failure: that copy is a sound drawing, and
// a file per input would slow the fuzzer to a crawl. A failed read's half
// document is cleared as opening clears it; the document so cleared is
// the fresh one the next read starts from (most inputs fail). Every input
// reads as it would first thing in a process of its own.
inline bool Drive(const std::filesystem::path& path) {
  PrepareOnce();
  static bool fresh = false;
  if (!fresh) ResetDocument();
  const bool read = static_cast<bool>(ReadDrawingFile(path));
  if (!read) ResetDocument();
  fresh = !read;
  return read;
}

}  // namespace drawingdriver
