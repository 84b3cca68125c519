// libFuzzer entry: the 2D drawing reader on arbitrary bytes, inserted into
// the document; what goes in goes through the round trip of a save and
// through that of the 2D export of the floor plan. The fonts are the
// program's.
#include "tests/io/Drawing2dReadDriver.h"
#include "tests/io/Drawing2dRoundTrip.h"
#include "tests/io/DrawingRoundTrip.h"
#include "tests/io/ProgramFonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::ProgramFontsForInput();
  if (drawingdriver::Drive2d(streamdriver::InputFile(data, size))) {
    drawingdriver::RoundTrip();
    drawingdriver::RoundTrip2d();
  }
  return 0;
}
