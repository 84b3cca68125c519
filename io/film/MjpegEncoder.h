#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Motion JPEG frames through libavcodec: each picture one JPEG of full-range
// YCbCr 4:2:0, from the bottom-up BGR rows of a device-independent bitmap
// (24 or 32 bits a pixel, rows padded to 4 bytes).
class MjpegEncoder {
 public:
  // quality: the JPEG quantiser scale, 2 (best) to 31.
  MjpegEncoder(int32_t width, int32_t height, int bitCount, int32_t rate, int quality = 2);
  ~MjpegEncoder();
  MjpegEncoder(const MjpegEncoder&) = delete;
  MjpegEncoder& operator=(const MjpegEncoder&) = delete;

  // False when libavcodec has no Motion JPEG encoder or refused the size.
  bool Ready() const;
  // One picture; false when the encoder failed.
  bool Encode(const uint8_t* pixels, std::vector<uint8_t>& jpeg);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};
