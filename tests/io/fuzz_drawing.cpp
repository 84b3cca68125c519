// libFuzzer entry: the drawing reader on arbitrary bytes, as the document;
// a drawing that opens goes through the round trip of a save. The fonts
// and the model's reference reports are the program's.
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"
#include "tests/io/ProgramFonts.h"
#include "tests/io/ProgramReferenceReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::ProgramFontsForInput();
  drawingdriver::ProgramReferenceReports();
  if (drawingdriver::Drive(streamdriver::InputFile(data, size))) drawingdriver::RoundTrip();
  return 0;
}
