#pragma once

#include <cstddef>
#include <cstdint>

#include <wx/image.h>

#include "platform/dib.h"

// The rows of a 24- or 32-bit device-independent bitmap (bottom-up, blue
// first, each padded to four bytes) as an image of w by h; an empty image
// for other depths, no pixels, an empty size or no memory for the image.
inline wxImage DibImage(const uint8_t* bits, int w, int h, int bitCount) {
  if (!bits || w <= 0 || h <= 0 || (bitCount != 24 && bitCount != 32)) return {};
  wxImage image(w, h, false);
  if (!image.IsOk()) return {};
  const int bytes = bitCount / 8;
  const int row = DibRowBytes(w, bitCount);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = bits + std::size_t(h - 1 - y) * row;
    for (int x = 0; x < w; ++x) {
      unsigned char* d = rgb + 3 * (std::size_t(y) * w + x);
      d[0] = s[x * bytes + 2];
      d[1] = s[x * bytes + 1];
      d[2] = s[x * bytes];
    }
  }
  return image;
}
