// libFuzzer entry: arbitrary bytes as a symbol library file.
#include <fstream>

#include "tests/io/library/LibraryReadDriver.h"
#include "tests/support/FuzzTempFolder.h"
#include "tests/io/ProgramReferenceReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  drawingdriver::ProgramReferenceReports();
  const std::filesystem::path file =
      std::filesystem::path(FuzzFolder("fuzz-library", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr)) /
      "FUZZ.B3";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  librarydriver::Drive(file);
  return 0;
}
