// libFuzzer entry: arbitrary bytes as the location file. Every reading
// answers a place or a code, and never reads past the file.
#include "io/light/LocationFile.h"
#include "tests/store/StreamDriver.h"

#include <filesystem>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  LocationFile file;
  int32_t code = -1;
  if (!file.Open(input, code)) return 0;
  std::vector<std::u16string> states, places;
  if (!file.StateNames(states, code)) return 0;
  for (int32_t i = 0; i < static_cast<int32_t>(states.size()); ++i) {
    if (!file.PlaceNames(i, places, code)) return 0;
    LocationFile::Place place;
    for (int32_t j = 0; j < static_cast<int32_t>(places.size()) && j < 64; ++j)
      if (!file.PlaceAt(i, j, place, code)) break;
  }
  return 0;
}
