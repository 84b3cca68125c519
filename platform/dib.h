#pragma once

#include <cstdint>
#include <type_traits>

// Device-independent bitmaps as the picture code and the device output pass
// them around: a 40-byte information header, an optional colour table, and
// rows from the bottom up, each padded to four bytes. Little-endian, fixed
// widths, the same layout as in a bitmap file. The header sits at offset 14
// of a bitmap file image, so it is packed (read at any address).

struct __attribute__((packed)) BITMAPINFOHEADER {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // positive: bottom-up rows
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(std::is_standard_layout_v<BITMAPINFOHEADER>);

struct __attribute__((packed)) RGBQUAD {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

// The header followed by the colour table (as many entries as the depth
// needs; the array is declared with one).
struct __attribute__((packed)) BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// A colour reference: 0x00BBGGRR for a plain RGB value, 0x01000000 plus an
// index for an entry of the selected palette.
using COLORREF = uint32_t;

inline constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
inline constexpr COLORREF PALETTEINDEX(int index) { return 0x01000000u | static_cast<uint16_t>(index); }

// Raster operations of picture blits.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t PATCOPY = 0x00F00021;

// Bytes of one row at the bit depth: 1, 4, 8, 24 and 32 bits; 0 for other
// depths, for widths below 1 and for rows longer than an int32 counts (a
// damaged header's width near INT32_MAX must not wrap to a short row).
inline int32_t DibRowBytes(int32_t width, int32_t bitCount) {
  if (width <= 0) return 0;
  const int64_t w = width;
  int64_t bytes = 0;
  switch (bitCount) {
    case 1:
      bytes = (w + 31) / 32 * 4;
      break;
    case 4:
      bytes = (w + 7) / 8 * 4;
      break;
    case 8:
      bytes = (w + 3) / 4 * 4;
      break;
    case 24:
      bytes = (3 * w + 3) / 4 * 4;
      break;
    case 32:
      bytes = 4 * w;
      break;
    default:
      return 0;
  }
  return bytes <= INT32_MAX ? static_cast<int32_t>(bytes) : 0;
}
