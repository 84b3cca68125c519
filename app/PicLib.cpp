#include "app/PicLib.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/ErrorReport.h"

namespace {

constexpr uint32_t kMsgNoPictures = 10310;
constexpr int kMsgWrongVersion = 10229;
constexpr const char* kLibraryName = "Vovu2d06.dll";

const PicCodec* g_library = nullptr;  // what LoadPicLib finds
const PicCodec* g_bound = nullptr;    // bound and checked

// Codec errors of the stand-in.
constexpr uint32_t kOpen = 1, kRead = 2, kWrite = 3, kMemory = 20, kUnknownType = 21, kDamaged = 22;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

template <typename T>
T Get(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The headers of a BMP file: pixel offset, info header size, width, height, bits.
struct BmpInfo {
  int32_t offset = 0, headerSize = 0, width = 0, height = 0, bits = 0;
};

uint32_t ReadBmpInfo(std::FILE* f, BmpInfo& info) {
  uint8_t h[54];
  if (std::fread(h, 1, sizeof h, f) != sizeof h) return kDamaged;
  if (h[0] != 'B' || h[1] != 'M') return kUnknownType;
  info.offset = Get<int32_t>(h + 10);
  info.headerSize = Get<int32_t>(h + 14);
  info.width = Get<int32_t>(h + 18);
  info.height = Get<int32_t>(h + 22);
  info.bits = Get<int16_t>(h + 28);
  const int32_t compression = Get<int32_t>(h + 30);
  if (info.headerSize < 40 || compression != 0) return kUnknownType;
  if (info.bits != 8 && info.bits != 24 && info.bits != 32) return kUnknownType;
  // Top-down pictures and sizes past 32768 pixels a side are not taken.
  if (info.width <= 0 || info.height <= 0 || info.width > 32768 || info.height > 32768) return kDamaged;
  if (info.offset < 14 + info.headerSize) return kDamaged;
  return 0;
}

int32_t BmpGetInfo(const char* path, int32_t* width, int32_t* height, int32_t* bits, uint32_t* error) {
  *width = *height = *bits = 0;
  File f(std::fopen(path, "rb"));
  if (!f) return *error = kOpen, 0;
  BmpInfo info;
  if ((*error = ReadBmpInfo(f.get(), info)) != 0) return 0;
  *width = info.width;
  *height = info.height;
  *bits = info.bits;
  return 1;
}

int32_t BmpRead(const char* path, uint8_t* pixels, int32_t size, uint8_t* palette, int32_t paletteEntries, int32_t,
                uint32_t* error) {
  File f(std::fopen(path, "rb"));
  if (!f) return *error = kOpen, 0;
  BmpInfo info;
  if ((*error = ReadBmpInfo(f.get(), info)) != 0) return 0;
  const int64_t need = static_cast<int64_t>(PicRowBytes(info.width, info.bits)) * info.height;
  if (need > size) return *error = kMemory, 0;
  if (info.bits == 8 && palette && paletteEntries > 0) {
    const int32_t n = paletteEntries < 256 ? paletteEntries : 256;
    if (std::fseek(f.get(), 14 + info.headerSize, SEEK_SET) != 0 ||
        std::fread(palette, 4, static_cast<std::size_t>(n), f.get()) != static_cast<std::size_t>(n))
      return *error = kRead, 0;
  }
  if (std::fseek(f.get(), info.offset, SEEK_SET) != 0 ||
      std::fread(pixels, 1, static_cast<std::size_t>(need), f.get()) != static_cast<std::size_t>(need))
    return *error = kRead, 0;
  *error = 0;
  return 1;
}

int32_t BmpWrite(const char* path, const PicBitmapHeader* header, const uint8_t* pixels, int32_t, int32_t,
                 uint32_t* error) {
  if (header->bitCount != 24 && header->bitCount != 32) return *error = kUnknownType, 0;
  if (header->width <= 0 || header->height <= 0) return *error = kDamaged, 0;
  const int32_t image = PicRowBytes(header->width, header->bitCount) * header->height;
  File f(std::fopen(path, "wb"));
  if (!f) return *error = kOpen, 0;
  uint8_t fileHeader[14] = {'B', 'M'};
  const int32_t total = 14 + 40 + image, offset = 14 + 40;
  std::memcpy(fileHeader + 2, &total, 4);
  std::memcpy(fileHeader + 10, &offset, 4);
  PicBitmapHeader h = *header;
  h.imageSize = image;
  if (std::fwrite(fileHeader, 1, 14, f.get()) != 14 || std::fwrite(&h, 1, 40, f.get()) != 40 ||
      std::fwrite(pixels, 1, static_cast<std::size_t>(image), f.get()) != static_cast<std::size_t>(image) ||
      std::fflush(f.get()) != 0)
    return *error = kWrite, 0;
  *error = 0;
  return 1;
}

// Blue, green, red of pixel x of a row at the depth.
void Pixel(const uint8_t* row, int32_t x, int32_t bits, const uint8_t* palette, int32_t paletteEntries,
           uint8_t bgr[3]) {
  if (bits == 8) {
    const int32_t i = row[x];
    const uint8_t* e = palette && i < paletteEntries ? palette + 4 * i : nullptr;
    for (int k = 0; k < 3; ++k) bgr[k] = e ? e[k] : static_cast<uint8_t>(i);
    return;
  }
  std::memcpy(bgr, row + x * (bits / 8), 3);
}

int32_t BmpDibConvert(int32_t width, int32_t height, const uint8_t* palette, int32_t paletteEntries,
                      const uint8_t* source, int32_t sourceSize, int32_t sourceBits, uint8_t* target,
                      int32_t targetSize, int32_t targetBits, uint32_t* error) {
  if ((sourceBits != 8 && sourceBits != 24 && sourceBits != 32) || (targetBits != 24 && targetBits != 32))
    return *error = kUnknownType, 0;
  if (width <= 0 || height <= 0) return *error = kDamaged, 0;
  const int64_t from = static_cast<int64_t>(PicRowBytes(width, sourceBits)) * height;
  const int64_t to = static_cast<int64_t>(PicRowBytes(width, targetBits)) * height;
  if (from > sourceSize || to > targetSize) return *error = kMemory, 0;
  // The callers convert in place: the rows are taken from a copy.
  const std::vector<uint8_t> copy(source, source + from);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = copy.data() + static_cast<int64_t>(y) * PicRowBytes(width, sourceBits);
    uint8_t* out = target + static_cast<int64_t>(y) * PicRowBytes(width, targetBits);
    std::memset(out, 0, static_cast<std::size_t>(PicRowBytes(width, targetBits)));
    for (int32_t x = 0; x < width; ++x) Pixel(in, x, sourceBits, palette, paletteEntries, out + x * (targetBits / 8));
  }
  *error = 0;
  return 1;
}

int32_t BmpThumbnail24(const char* path, int32_t width, int32_t height, uint8_t* pixels, int32_t size, int32_t,
                       uint32_t* error) {
  int32_t w = 0, h = 0, bits = 0;
  if (!BmpGetInfo(path, &w, &h, &bits, error)) return 0;
  if (width <= 0 || height <= 0 || static_cast<int64_t>(PicRowBytes(width, 24)) * height > size)
    return *error = kMemory, 0;
  std::vector<uint8_t> picture(static_cast<std::size_t>(PicRowBytes(w, bits)) * h);
  std::vector<uint8_t> palette(256 * 4);
  if (!BmpRead(path, picture.data(), static_cast<int32_t>(picture.size()), palette.data(), 256, 0, error)) return 0;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t sy = static_cast<int32_t>(static_cast<int64_t>(y) * h / height);
    const uint8_t* in = picture.data() + static_cast<int64_t>(sy) * PicRowBytes(w, bits);
    uint8_t* out = pixels + static_cast<int64_t>(y) * PicRowBytes(width, 24);
    for (int32_t x = 0; x < width; ++x)
      Pixel(in, static_cast<int32_t>(static_cast<int64_t>(x) * w / width), bits, palette.data(), 256, out + 3 * x);
  }
  *error = 0;
  return 1;
}

const PicCodec kBmpCodec = [] {
  PicCodec c;
  c.majorVersion = 1;
  c.dibConvert = BmpDibConvert;
  c.getInfo = BmpGetInfo;
  c.read = BmpRead;
  c.write = BmpWrite;
  c.thumbnail24 = BmpThumbnail24;
  return c;
}();

void Report(int id, int value) {
  SetPendingError(id, value, kLibraryName);
  ShowPendingError(nullptr);
}

}  // namespace

int32_t PicRowBytes(int32_t width, int32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return (width + 31) / 32 * 4;
    case 4:
      return (width + 7) / 8 * 4;
    case 8:
      return (width + 3) / 4 * 4;
    case 24:
      return (3 * width + 3) / 4 * 4;
    default:
      return 4 * width;
  }
}

void SetPicCodecLibrary(const PicCodec* codec) { g_library = codec; }

const PicCodec& BmpPicCodec() { return kBmpCodec; }

int LoadPicLib() {
  if (g_bound) return 0;
  const PicCodec* codec = g_library ? g_library : &kBmpCodec;
  if (codec->majorVersion != 1) {
    Report(kMsgWrongVersion, codec->majorVersion);
    return 0;
  }
  if (!codec->dibConvert || !codec->getInfo || !codec->read || !codec->write || !codec->thumbnail24) {
    Report(static_cast<int>(kMsgNoPictures), 1);
    return 0;
  }
  g_bound = codec;
  return 0;
}

void FreePicLib() { g_bound = nullptr; }

bool PicLibLoaded() { return g_bound != nullptr; }

uint32_t PicErrorToMessage(uint32_t error) {
  switch (error) {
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
      return error;
  }
}

int32_t PicFileGetInfo(const std::filesystem::path& path, int32_t& width, int32_t& height, int32_t& bits,
                       uint32_t& error) {
  if (!g_bound) {
    width = height = bits = 0;
    error = kMsgNoPictures;
    return 0;
  }
  const int32_t r = g_bound->getInfo(path.c_str(), &width, &height, &bits, &error);
  error = PicErrorToMessage(error);
  return r;
}

int32_t PicFileRead(const std::filesystem::path& path, uint8_t* pixels, int32_t size, uint8_t* palette,
                    int32_t paletteEntries, uint32_t& error) {
  if (!g_bound) return error = kMsgNoPictures, 0;
  const int32_t r = g_bound->read(path.c_str(), pixels, size, palette, paletteEntries, 0, &error);
  error = PicErrorToMessage(error);
  return r;
}

int32_t PicFileGetThumbnail24(const std::filesystem::path& path, int32_t width, int32_t height, uint8_t* pixels,
                              int32_t size, uint32_t& error) {
  if (!g_bound) return error = kMsgNoPictures, 0;
  const int32_t r = g_bound->thumbnail24(path.c_str(), width, height, pixels, size, 0, &error);
  error = PicErrorToMessage(error);
  return r;
}

int32_t PicDibConvert(int32_t width, int32_t height, const uint8_t* palette, int32_t paletteEntries,
                      const uint8_t* source, int32_t sourceSize, int32_t sourceBits, uint8_t* target,
                      int32_t targetSize, int32_t targetBits, uint32_t& error) {
  if (!g_bound) return error = kMsgNoPictures, 0;
  const int32_t r = g_bound->dibConvert(width, height, palette, paletteEntries, source, sourceSize, sourceBits,
                                        target, targetSize, targetBits, &error);
  error = PicErrorToMessage(error);
  return r;
}

int32_t PicFileWrite(const std::filesystem::path& path, const PicBitmapHeader& header, const uint8_t* pixels,
                     uint32_t& error) {
  if (!g_bound) return error = kMsgNoPictures, 0;
  const int32_t r = g_bound->write(path.c_str(), &header, pixels, 0, 0, &error);
  error = PicErrorToMessage(error);
  return r;
}
