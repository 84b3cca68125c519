#pragma once

// Reads picture files as the program does, then works on and draws what was
// read. Shared by the fuzzers and by the unit test that replays what they
// found: a damaged file is refused with an error, never a crash, a hang, a
// read outside the picture or an allocation without bound.

#include "app/PicFile.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace picturedriver {

// Every byte of the rows and the colour table of a picture held, drawn
// scaled into a small canvas.
inline void Touch(const MPic32& pic) {
  const BITMAPINFOHEADER& h = *pic.Header();
  const int64_t rows = int64_t(std::abs(h.biHeight)) * DibRowBytes(h.biWidth, h.biBitCount);
  uint32_t sum = 0;
  for (int64_t i = 0; i < rows; ++i) sum += pic.Bits()[i];
  const int entries = h.biBitCount == 1 ? 2 : h.biBitCount == 4 ? 16 : h.biBitCount == 8 ? 256 : 0;
  for (int i = 0; i < entries; ++i) sum += pic.Info()->bmiColors[i].rgbRed;
  volatile uint32_t keep = sum;
  (void)keep;
  RasterCanvas canvas(16, 16);
  canvas.StretchDIBits(0, 0, 16, 16, 0, 0, pic.Width(), std::abs(pic.Height()), pic.Bits(), pic.Info(), SRCCOPY);
}

// The file mapped in place as a bitmap; what it maps is read, drawn,
// turned, packed to 24 bits and copied.
inline void DriveBmp(const std::string& path) {
  MPic32 pic;
  if (!pic.OpenBmp(path.c_str())) return;
  Touch(pic);
  pic.Turn();
  pic.SwapRedBlue();
  pic.ConvertTo24();
  MPic32 copy;
  if (copy.Create(8, 8)) {
    copy.ConvertTo24();
    copy.CopyRect(pic, 0, 0, 8, 8, 0, 0);
  }
}

// The file through the picture codec, as every depth the program asks for,
// and as a thumbnail. The codec must be bound. False when a load reported
// success without a picture, or failed without an error.
inline bool DrivePicture(const std::string& path) {
  bool ok = true;
  for (int minBits : {0, 32}) {
    MPic32 pic;
    const uint32_t error = pic.Load(path.c_str(), minBits);
    if (error != 0) {
      ok = ok && pic.SourceName().empty();
      continue;
    }
    ok = ok && pic.Bits() && pic.Width() > 0 && pic.Height() > 0;
    if (!pic.Bits()) continue;
    Touch(pic);
    pic.Turn();
    pic.SwapRedBlue();
    pic.ConvertTo24();
  }
  RasterCanvas canvas(24, 16);
  DrawFileThumbnail(path.c_str(), canvas, 0, 0, 24, 16);
  return ok;
}

}  // namespace picturedriver
