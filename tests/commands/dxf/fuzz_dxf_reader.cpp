// libFuzzer entry: the DXF reader on arbitrary bytes, read into an empty
// drawing; a drawing it made goes through the round trip of a save and
// through that of a DXF export read back, three times.
#include "DxfReadDriver.h"
#include "tests/io/ProgramReferenceReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::ProgramReferenceReports();
  dxfdriver::Drive(streamdriver::InputFile(data, size), true);
  return 0;
}
