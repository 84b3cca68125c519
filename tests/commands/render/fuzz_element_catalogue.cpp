// libFuzzer entry: arbitrary bytes as the element catalogue "ELEMENTE" of
// the material dialog. Every entry is a name of one to twelve characters.
// What it finds is kept in tests/data/commands/render/fuzz_element_catalogue/.
#include "commands/render/SurfaceCommands.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::vector<std::u16string> entries = ElementCatalogue(streamdriver::InputFile(data, size).string());
  for (const std::u16string& e : entries)
    if (e.empty() || e.size() > 12) std::abort();
  return 0;
}
