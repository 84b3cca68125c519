// libFuzzer entry: arbitrary bytes as the text file the text-file input
// places line by line as a text group; the drawing it made goes through the
// round trip of a save, and its group can be deleted again. What it finds is
// kept in tests/data/commands/fuzz_text_file/.
#include "app/shell/ViewServices.h"
#include "commands/TextCommands.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "kernel/copy_move.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"
#include "tests/io/ProgramFonts.h"
#include "tests/io/ProgramReferenceReports.h"
#include "tests/support/DocumentParameters.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::ProgramFontsForInput();
  drawingdriver::ProgramReferenceReports();
  drawingdriver::PrepareOnce();
  // The text parameters of a document, read through the kernel's services
  // the program installs, as the input has them.
  static ViewKernelServices services;
  KernelServices* const installed = SetKernelServices(&services);
  ParamTable* const previous = SetCurrentParamTable(DocumentParameters());
  drawingdriver::ResetDocument();
  drawingdriver::FreshDocument() = false;
  int32_t group = 0;
  bool cut = false;
  // The file is there: the input places what it holds.
  if (!PlaceFileLines(streamdriver::InputFile(data, size).string(), 10.0, 20.0, group, &cut)) std::abort();
  if (group < 0 || (cut && group == 0)) std::abort();
  if (group > 0) drawingdriver::RoundTrip();
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
  SetCurrentParamTable(previous);
  SetKernelServices(installed);
  return 0;
}
