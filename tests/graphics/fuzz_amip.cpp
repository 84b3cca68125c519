// libFuzzer entry: arbitrary bytes as a texture-map file (".map", "AMIP"),
// read for the preview at two sizes and turned into a bitmap and a TGA
// picture. What it finds is kept in tests/data/graphics/fuzz_amip/.
#include "graphics/realtime/AMipKonvert.h"
#include "tests/store/StreamDriver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  const std::filesystem::path input = streamdriver::InputFile(data, size);
  AMipHeader header;
  AMipReadHeader(input.string(), header);
  for (const int32_t side : {64, 1 << 15}) {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!AMipReadFittingLevel(input.string(), side, side, width, height, pixels)) continue;
    // A level that fits, or the smallest one; every pixel read.
    const bool fits = (width <= side && height <= side) || (width == 1 && height == 1);
    if (!fits || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) std::abort();
  }
  AMipKonvert convert;
  convert.ToBmp(input.string(), (input.parent_path() / "level0.bmp").string());
  convert.ToTgaFramed(input.string(), (input.parent_path() / "level0.tga").string(), 1, 2, 3);
  return 0;
}
