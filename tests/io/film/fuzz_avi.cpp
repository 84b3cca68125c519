// libFuzzer entry: arbitrary bytes as an AVI film. The reader opens it or
// says why not, and every frame it lists is read within the file. A film it
// opens combines with itself into a new film, which the reader opens again
// with the same format and both runs of the same frames.
#include "io/film/AviFile.h"
#include "io/film/RtAvi.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void CombineTwice(const std::filesystem::path& input, const avi::Reader& source) {
  const std::filesystem::path combined = input.parent_path() / "combined.avi";
  {
    RtAvi film;
    int32_t message = -1, index = 0;
    film.FileCombine(combined, {input, input}, 2, message, index);
    // A format shorter than a picture header is the one refusal left.
    if (message == kAviUnknownFormat && source.Format().size() < avi::kBitmapInfoBytes) return;
    if (message != 0 || film.FileClose() != 0) std::abort();
  }
  avi::Reader again;
  avi::Reader first;
  if (again.Open(combined) != avi::Reader::kOk || first.Open(input) != avi::Reader::kOk) std::abort();
  if (again.Format() != first.Format() || again.Frames() != 2 * first.Frames()) std::abort();
  std::vector<uint8_t> a, b;
  for (uint32_t k = 0; k < again.Frames() && k < 64; ++k) {
    if (!again.ReadFrame(k, a, 1u << 24) || !first.ReadFrame(k % first.Frames(), b, 1u << 24) || a != b) std::abort();
  }
}

}  // namespace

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
  CombineTwice(input, reader);
  return 0;
}
