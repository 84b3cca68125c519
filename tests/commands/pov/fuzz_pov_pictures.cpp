// libFuzzer entry: arbitrary bytes as the Targa pictures POV-Ray writes
// back: the picture of a run read while it grows, composed over a picture
// at every crop, and read again after its header changed; and a strip's
// picture whose rows are appended to the run's picture; and a film's frame
// taken over. What it finds is kept in
// tests/data/commands/pov/fuzz_pov_pictures/.
#include "commands/film/PovFilmProduction.h"
#include "commands/pov/CmdR_RAY_RAY.h"
#include "commands/pov/PovRayRun.h"
#include "graphics/MPic32.h"
#include "io/film/AviFile.h"
#include "tests/store/StreamDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  streamdriver::Prepare();
  // A file of the driver's own beside the input: it is written anew below.
  const std::string path = (streamdriver::InputFile(data, size).parent_path() / "picture.tga").string();
  const std::vector<uint8_t> bytes(data, data + size);
  MPic32 picture;
  if (picture.Create(24, 16) != 1) std::abort();
  for (int32_t flags = 0; flags < 4; ++flags) {
    Put(path, bytes);
    uint8_t* p = picture.Bits();
    for (int32_t i = 0; i < 24 * 16; ++i) p[4 * i + 3] = (i % 5 == 0) ? 0 : 255;
    CmdR_RAY_RAY::RrImage reader(path);
    reader.SetCropFlags(flags);
    reader.Update(picture, 0);
    reader.Update(picture, 37);
    // The picture written anew with another width while it is read.
    std::vector<uint8_t> again = bytes;
    if (again.size() >= 18) {
      again[12] = static_cast<uint8_t>(again[12] + 7 * (flags + 1));
      again[13] = static_cast<uint8_t>(again[13] ^ flags);
    }
    Put(path, again);
    reader.Update(picture, 100);
  }
  // A strip of the crop its header claims (at most 256 x 256 pixels), its
  // lower rows and middle columns.
  Put(path, bytes);
  if (size >= 18) {
    PovCrop crop;
    crop.width = std::min(256, data[12] | data[13] << 8);
    crop.height = std::min(256, data[14] | data[15] << 8);
    crop.row0 = crop.height / 3, crop.row1 = crop.height;
    crop.column0 = crop.width / 4, crop.column1 = crop.width - crop.width / 4;
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!out) std::abort();
    AppendPovStrip(path, crop, crop.row0, crop.row1, out);
    AppendPovStrip(path, crop, 0, crop.height / 2, out);
    std::fclose(out);
    // The frame of a film of the size the header claims (at most 256 x 256
    // pixels) and of a size one pixel wider: a frame taken over gives every
    // row of the film's picture.
    for (int32_t wider = 0; wider < 2; ++wider) {
      const avi::BitmapInfoHeader header = avi::FrameHeader(std::max(1, crop.width) + wider, std::max(1, crop.height));
      std::vector<uint8_t> rows;
      if (ReadPovFrame(path, header, rows) && rows.size() != avi::ImageBytes(header)) std::abort();
    }
  }
  return 0;
}
