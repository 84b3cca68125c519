#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The header of the program's mip-mapped texture file (".map", magic
// "AMIP"): the pixel type (1: 24-bit pixels, 2: 32-bit), the size of level 0,
// the size of one tile in metres and the arrangement. Level 0 follows the
// header directly, bottom row first, rows without padding.
struct AMipHeader {
  int32_t type = 0;
  int32_t width = 0;
  int32_t height = 0;
  double tileWidth = 0;
  double tileHeight = 0;
  int32_t arrangement = 1;
  int32_t bitsPerPixel = 32;
  int32_t bytesPerPixel = 4;
};

// Reads the header from the stream's position and leaves it at level 0;
// false for another magic, a pixel type of 3 or more, or a short file.
bool AMipReadHeader(std::FILE* stream, AMipHeader& header);
// The header of a file; false when it is none.
bool AMipReadHeader(const std::string& path, AMipHeader& header);

// Makes a texture file of a picture the codec reads: level 0 the largest
// powers of two not above the picture's size, then each level half the one
// before down to 1 x 1, every level averaged straight from the picture (pure
// black becomes 1, 1, 1); 32-bit pixels for a 32-bit picture, else 24-bit.
// The file is written beside the target and put in its place when complete,
// so a failure leaves an earlier file as it was. False with the pending
// message (the codec's, 10093, 10091 or 10090, with the path) on failure.
bool AMipCreate(const std::string& picture, const std::string& target, double tileWidth, double tileHeight,
                int32_t arrangement);

// The largest level of a texture file that fits into maxWidth x maxHeight
// pixels (the 1 x 1 level when none does) as 0x00RRGGBB pixels, the top row
// first; false when the file is no texture file or ends early.
bool AMipReadFittingLevel(const std::string& path, int32_t maxWidth, int32_t maxHeight, int32_t& width, int32_t& height,
                          std::vector<uint32_t>& pixels);

// Turns level 0 of a texture file into an uncompressed 32-bit Windows bitmap
// or TGA file (24-bit pixels get alpha 255), optionally framed by one pixel
// of a colour.
// Each returns 1 when the target was written completely, else 0; a partly
// written target is removed.
class AMipKonvert {
 public:
  virtual ~AMipKonvert() = default;
  int32_t ToBmp(const std::string& source, const std::string& target);
  int32_t ToBmpFramed(const std::string& source, const std::string& target, uint8_t red, uint8_t green, uint8_t blue);
  // The same picture as an uncompressed 32-bit Truevision TGA file (top row
  // first, 8 alpha bits), shown the same way up as the bitmap.
  int32_t ToTga(const std::string& source, const std::string& target);
  int32_t ToTgaFramed(const std::string& source, const std::string& target, uint8_t red, uint8_t green, uint8_t blue);

 private:
  int32_t Convert(const std::string& source, const std::string& target, bool tga);

  AMipHeader header;
  bool framed = false;
  uint8_t frame[4] = {0, 0, 0, 255};
};
