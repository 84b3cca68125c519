// libFuzzer entry: arbitrary bytes as an AVI film. The reader opens it or
// says why not, and every frame it lists is read within the file.
#include "io/film/AviFile.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  avi::Reader reader;
  const avi::Reader::Result result = reader.Open(input);
  if (result != avi::Reader::kOk) {
    if (result != avi::Reader::kNotAvi && result != avi::Reader::kNoVideo) std::abort();
    return 0;
  }
  // Frames lie inside the file; a film lists no more frames than its index
  // or its chunks can hold.
  if (reader.Frames() > size / 8 + 1) std::abort();
  std::vector<uint8_t> frame;
  for (uint32_t k = 0; k < reader.Frames() && k < 4096; ++k)
    if (reader.ReadFrame(k, frame, 1u << 24) && frame.size() > size) std::abort();
  return 0;
}
