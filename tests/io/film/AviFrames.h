#pragma once
// Frames of a small film for the AVI tests: smooth gradients that move from
// frame to frame, bottom-up rows padded to 4 bytes; the film of them
// written through the program's writer.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "io/film/AviFile.h"
#include "io/film/RtAvi.h"

using avi::FrameHeader;

// Frame k; pixel (x, y) counts y from the top of the picture.
inline std::vector<uint8_t> TestFrame(const avi::BitmapInfoHeader& h, int k) {
  std::vector<uint8_t> rows(avi::ImageBytes(h), 0);
  const uint32_t stride = avi::RowBytes(h.width, h.bitCount);
  const int bytes = h.bitCount / 8;
  for (int32_t y = 0; y < h.height; ++y) {
    uint8_t* row = rows.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(h.height - 1 - y);
    for (int32_t x = 0; x < h.width; ++x) {
      uint8_t* p = row + x * bytes;
      p[0] = static_cast<uint8_t>(128 + 100 * std::sin(0.07 * x + 0.3 * k));  // blue
      p[1] = static_cast<uint8_t>(128 + 100 * std::cos(0.05 * y - 0.2 * k));  // green
      p[2] = static_cast<uint8_t>(128 + 90 * std::sin(0.04 * (x + y) + 0.1 * k));   // red
      if (bytes == 4) p[3] = 255;
    }
  }
  return rows;
}

// A film of n of the frames at the rate; the message of the first step that
// failed.
inline int32_t WriteFilm(const std::filesystem::path& path, const avi::BitmapInfoHeader& h, int rate, int n) {
  RtAvi film;
  int32_t message = 0;
  film.FileOpen(path, 1, message);
  if (message == 0) film.FileCreateStream(h, rate, message);
  for (int k = 0; k < n && message == 0; ++k) film.FileAddDib(TestFrame(h, k).data(), h, message);
  if (message == 0) message = film.FileClose();
  return message;
}
