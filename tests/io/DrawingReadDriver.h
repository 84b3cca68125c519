#pragma once

// Reads a file as the document, as opening a damaged drawing would. Shared
// by the fuzzer and by the unit test that replays what it found: every file
// must end in a read error or a drawing, never in a crash or a fatal store
// error.

#include <filesystem>

#include "graphics/LineTypeServices.h"
#include "io/DrawingFileIO.h"
#include "io/DrawingParameters.h"
#include "kernel/KernelServices.h"
#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/startup.h"
#include "kernel/style_tables.h"
#include "kernel/type_filter.h"
#include "kernel/undo_journal.h"
#include "model/ModelStartup.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "styles/Stil_Text.h"
#include "tests/io/KeptFolders.h"
#include "tests/model/ModelState.h"
#include "tests/store/StreamDriver.h"

namespace drawingdriver {

// The model's kinds, and the line types and styles read from the table
// sections going into the program's tables, as the program reads them.
inline void InstallProgramTables() {
  InitModelKinds();
  InstallLineTypeTable();
  GetLTypTable().InitBuiltins();
  InstallStyleTables();
}

// The stores and the program's tables, once for the whole run.
inline void PrepareOnce() {
  static const bool ready = [] {
    streamdriver::Prepare();
    PktMemInit();
    MemMemInit();
    IdxMemInit();
    ResetModelState();
    InstallProgramTables();
    return true;
  }();
  (void)ready;
}

// Whether the document is the fresh one the next read starts from.
inline bool& FreshDocument() {
  static bool fresh = false;
  return fresh;
}

// A new document, and what drawings carry into the program as in a fresh
// process: the program keeps its parameters and the folders a drawing names
// from drawing to drawing, but here they would carry one input's values
// into the next.
inline void ResetDocument() {
  static const KeptFolders folders;
  ResetDrawingDocument();
  GetDrawingParameters().Reset();
  folders.PutBack();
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
  bool& fresh = FreshDocument();
  if (!fresh) ResetDocument();
  const bool read = static_cast<bool>(ReadDrawingFile(path));
  if (!read) ResetDocument();
  fresh = !read;
  return read;
}

// The reads of a test in a binary shared with other tests, as the fuzzer
// has them: the program's tables made again (a kernel test before it
// cleared the kinds), no document taken for fresh; the services and the
// folders it found put back when it ends, for the tests after it.
class Session {
 public:
  Session()
      : lineTypes_(SetLineTypeServices(nullptr)),
        screen_(SetLineTypeScreenServices(nullptr)),
        undo_(SetUndoServices(nullptr)),
        styles_(SetStyleTableServices(nullptr)),
        records_(SetElementRecords(nullptr)) {
    SetLineTypeServices(lineTypes_);
    SetLineTypeScreenServices(screen_);
    SetUndoServices(undo_);
    SetStyleTableServices(styles_);
    SetElementRecords(records_);
    PrepareOnce();
    InstallProgramTables();
    FreshDocument() = false;
  }
  ~Session() {
    ResetDocument();
    FreshDocument() = false;
    SetLineTypeServices(lineTypes_);
    SetLineTypeScreenServices(screen_);
    SetUndoServices(undo_);
    SetStyleTableServices(styles_);
    SetElementRecords(records_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  KeptFolders folders_;
  LineTypeServices* const lineTypes_;
  LineTypeScreenServices* const screen_;
  UndoServices* const undo_;
  StyleTableServices* const styles_;
  const ElementRecords* const records_;
};

}  // namespace drawingdriver
