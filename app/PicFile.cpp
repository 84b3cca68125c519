#include "app/PicFile.h"

#include <cstring>
#include <vector>

namespace {

PicCodec* g_codec = nullptr;

int Unbound(uint32_t* error) {
  if (error) *error = kMsgCodecMissing;
  return 0;
}

int Translate(int result, uint32_t* error) {
  if (error) *error = PicErrorToMessage(*error);
  return result;
}

}  // namespace

void BindPicCodec(PicCodec* codec) { g_codec = codec; }

bool PicCodecBound() { return g_codec != nullptr; }

uint32_t PicErrorToMessage(uint32_t e) {
  switch (e) {
    case 1:
      return 10091;
    case 2:
      return 10092;
    case 3:
      return 10090;
    case 10:
    case 11:
      return 10001;
    case 20:
      return 10093;
    case 21:
      return 10094;
    case 22:
    case 23:
      return 10197;
    default:
      return e;
  }
}

int PicFileGetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bitCount, uint32_t* error) {
  if (!g_codec) {
    *width = *height = *bitCount = 0;
    return Unbound(error);
  }
  uint32_t e = 0;
  const int r = g_codec->GetInfo(path, width, height, bitCount, &e);
  if (error) *error = e;
  return Translate(r, error);
}

int PicFileRead(const char* path, void* bits, uint32_t size, RGBQUAD* palette, int32_t paletteEntries,
                uint32_t* error) {
  if (!g_codec) return Unbound(error);
  uint32_t e = 0;
  const int r = g_codec->Read(path, bits, size, palette, paletteEntries, &e);
  if (error) *error = e;
  return Translate(r, error);
}

int PicFileWrite(const char* path, const BITMAPINFOHEADER* header, const void* bits, uint32_t* error) {
  if (!g_codec) return Unbound(error);
  uint32_t e = 0;
  const int r = g_codec->Write(path, header, bits, &e);
  if (error) *error = e;
  return Translate(r, error);
}

int PicFileGetThumbnail24(const char* path, int32_t width, int32_t height, void* bits, uint32_t size, uint32_t* error) {
  if (!g_codec) return Unbound(error);
  uint32_t e = 0;
  const int r = g_codec->GetThumbnail24(path, width, height, bits, size, &e);
  if (error) *error = e;
  return Translate(r, error);
}

int PicDibConvert(int32_t width, int32_t height, const RGBQUAD* palette, int32_t paletteEntries, const void* source,
                  uint32_t sourceSize, int32_t sourceBits, void* target, uint32_t targetSize, int32_t targetBits,
                  uint32_t* error) {
  if (error) *error = 0;
  const int32_t srcRow = DibRowBytes(width, sourceBits), dstRow = DibRowBytes(width, targetBits);
  const bool paletted = sourceBits == 1 || sourceBits == 4 || sourceBits == 8;
  if (width <= 0 || height <= 0 || srcRow == 0 || (targetBits != 24 && targetBits != 32) ||
      (paletted && (!palette || paletteEntries < (1 << sourceBits))) || uint64_t(srcRow) * height > sourceSize ||
      uint64_t(dstRow) * height > targetSize) {
    if (error) *error = 22;
    return Translate(0, error);
  }
  // Converting in place: read from a copy of the source rows.
  std::vector<uint8_t> copy;
  const auto* src = static_cast<const uint8_t*>(source);
  if (source == target) {
    copy.assign(src, src + std::size_t(srcRow) * height);
    src = copy.data();
  }
  auto* dst = static_cast<uint8_t*>(target);
  const int db = targetBits / 8;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* s = src + std::size_t(y) * srcRow;
    uint8_t* d = dst + std::size_t(y) * dstRow;
    for (int32_t x = 0; x < width; ++x) {
      uint8_t b, g, r;
      if (sourceBits >= 24) {
        const int sb = sourceBits / 8;
        b = s[x * sb];
        g = s[x * sb + 1];
        r = s[x * sb + 2];
      } else {
        int index;
        if (sourceBits == 8)
          index = s[x];
        else if (sourceBits == 4)
          index = (s[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
        else
          index = (s[x / 8] >> (7 - (x & 7))) & 1;
        b = palette[index].rgbBlue;
        g = palette[index].rgbGreen;
        r = palette[index].rgbRed;
      }
      d[x * db] = b;
      d[x * db + 1] = g;
      d[x * db + 2] = r;
      if (db == 4) d[x * db + 3] = 0;
    }
    std::memset(d + width * db, 0, std::size_t(dstRow - width * db));
  }
  return 1;
}
