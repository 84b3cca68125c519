#include "graphics/MPic32.h"

#include "app/PicFile.h"
#include "app/SlotPaths.h"
#include "graphics/RasterCanvas.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kHeaderBytes = 56;

int ColourEntries(int bitCount) {
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

void Put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

// ---- one mapping

MPic32::MPicMap::~MPicMap() { Close(false); }

void MPic32::MPicMap::Close(bool deleteFile) {
  if (view) ::munmap(view, size);
  if (file >= 0) ::close(file);
  if (deleteFile && !fileName.empty()) ::unlink(fileName.c_str());
  view = nullptr;
  file = -1;
  size = 0;
  readOnly = false;
  fileName.clear();
}

int MPic32::MPicMap::Create(uint32_t bytes, int* created) {
  if (created) *created = 0;
  if (view && !readOnly && size >= bytes) return 1;
  Close(!readOnly);
  std::string path;
  int fd = -1;
  if (bytes == 0 || !MakeTempFile("", path, fd)) return 0;
  fileName = path;
  file = fd;
  if ( ::ftruncate(file, bytes) != 0) {
    Close(true);
    return 0;
  }
  void* v = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (v == MAP_FAILED) {
    Close(true);
    return 0;
  }
  view = v;
  size = bytes;
  if (created) *created = 1;
  return 1;
}

int MPic32::MPicMap::OpenReadOnly(const std::string& path) {
  Close(!readOnly);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0 || st.st_size > 0x7FFFFFFF) {
    ::close(fd);
    return 0;
  }
  // A private mapping: the picture's own conversions (ConvertTo24,
  // SwapRedBlue) change this copy, never the file.
  void* v = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (v == MAP_FAILED) {
    ::close(fd);
    return 0;
  }
  file = fd;
  view = v;
  size = static_cast<uint32_t>(st.st_size);
  readOnly = true;
  return 1;
}

// ---- headers

int PictureImageSize(int w, int h, int bitCount) { return h * DibRowBytes(w, bitCount); }

void InitDibHeader(BITMAPINFOHEADER* h, int w, int height, int bitCount) {
  *h = BITMAPINFOHEADER{};
  h->biSize = 40;
  h->biWidth = w;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<uint16_t>(bitCount);
  h->biSizeImage = static_cast<uint32_t>(PictureImageSize(w, height, bitCount));
}

void InitBmpHeaders(void* image, int w, int h, int bitCount) {
  auto* p = static_cast<uint8_t*>(image);
  const uint32_t table = 4u * ColourEntries(bitCount);
  const uint32_t rows = static_cast<uint32_t>(PictureImageSize(w, h, bitCount));
  Put16(p, 19778);
  Put32(p + 2, kHeaderBytes + table + rows);
  Put32(p + 6, 0);
  Put32(p + 10, kHeaderBytes + table);
  BITMAPINFOHEADER info;
  InitDibHeader(&info, w, h, bitCount);
  std::memcpy(p + 14, &info, sizeof info);
  Put16(p + 54, 0);
}

// ---- the picture

MPic32::~MPic32() { Close(); }

void MPic32::Close() {
  m_imageMap.Close(m_ownsFiles != 0 && !m_imageMap.readOnly);
  m_turnedMap.Close(true);
  m_image = m_turnedImage = nullptr;
  m_header = m_turnedHeader = nullptr;
  m_bits = m_turnedBits = nullptr;
  m_sourceName.clear();
  m_width = m_height = 0;
}

int MPic32::Create(int w, int h) {
  if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 29)) return 0;
  m_ownsFiles = 1;
  m_width = w;
  m_height = h;
  m_bitCount = 32;
  if (!m_imageMap.Create(static_cast<uint32_t>(4 * w * h + kHeaderBytes), nullptr)) return 0;
  m_image = static_cast<uint8_t*>(m_imageMap.view);
  m_header = reinterpret_cast<BITMAPINFOHEADER*>(m_image + 14);
  InitBmpHeaders(m_image, w, h, 32);
  m_bits = m_image + Get32(m_image + 10);
  std::memset(m_bits, 0, static_cast<std::size_t>(4) * w * h);
  return 1;
}

uint32_t MPic32::Load(const char* file, int minBits) {
  int32_t w = 0, h = 0, d0 = 0;
  uint32_t error = 0;
  if (!PicFileGetInfo(file, &w, &h, &d0, &error)) {
    m_sourceName.clear();
    return error ? error : 10197;
  }
  // A picture the codec cannot describe sensibly is a damaged file.
  if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 28) || DibRowBytes(w, d0) == 0) {
    m_sourceName.clear();
    return 10197;
  }
  m_ownsFiles = 1;
  m_width = w;
  m_height = h;
  int d = d0;
  if (d > 1 && d < 24) d = 24;
  if (d < minBits) d = minBits;
  if (DibRowBytes(w, d) == 0) d = 32;
  const int entries = ColourEntries(d);
  const int64_t imageSize = int64_t(h) * DibRowBytes(w, d);
  // The rows are read at the file's depth into the space of the chosen one.
  const int64_t readSize = std::max<int64_t>(imageSize, int64_t(h) * DibRowBytes(w, d0));
  if (!m_imageMap.Create(static_cast<uint32_t>(entries * 4 + readSize + kHeaderBytes), nullptr)) {
    m_sourceName.clear();
    return kMsgOutOfMemory;
  }
  m_image = static_cast<uint8_t*>(m_imageMap.view);
  m_header = reinterpret_cast<BITMAPINFOHEADER*>(m_image + 14);
  InitBmpHeaders(m_image, w, h, d);
  m_bits = m_image + Get32(m_image + 10);
  std::memset(m_bits, 255, static_cast<std::size_t>(readSize));
  static RGBQUAD palette[256];
  std::fill(std::begin(palette), std::end(palette), RGBQUAD{});
  if (!PicFileRead(file, m_bits, static_cast<uint32_t>(readSize), palette, 256, &error)) {
    m_sourceName.clear();
    return error;
  }
  if (d == 1) {
    std::memcpy(m_image + kHeaderBytes, palette, 2 * sizeof(RGBQUAD));
  } else if (d != d0) {
    if (!PicDibConvert(w, h, palette, 256, m_bits, static_cast<uint32_t>(readSize), d0, m_bits,
                       static_cast<uint32_t>(readSize), d, &error)) {
      m_sourceName.clear();
      return error;
    }
  }
  InitBmpHeaders(m_image, w, h, d);
  m_bitCount = d;
  m_sourceName = file;
  return 0;
}

int MPic32::OpenBmp(const char* file) {
  if (!m_imageMap.OpenReadOnly(file)) return 0;
  auto* image = static_cast<uint8_t*>(m_imageMap.view);
  const int64_t size = m_imageMap.size;
  constexpr int64_t kInfoEnd = 14 + 40;
  // A file too short for its headers, colour table or rows, or with rows
  // that are not plain pixels, is not taken.
  if (size < kInfoEnd || image[0] != 'B' || image[1] != 'M') {
    m_imageMap.Close(false);
    return 0;
  }
  BITMAPINFOHEADER info;
  std::memcpy(&info, image + 14, sizeof info);
  const int64_t offset = Get32(image + 10);
  const int64_t rows = (info.biHeight < 0 ? -int64_t(info.biHeight) : int64_t(info.biHeight)) *
                       DibRowBytes(info.biWidth, info.biBitCount);
  const int64_t table = 4 * int64_t(ColourEntries(info.biBitCount));
  if (info.biSize < 40 || info.biCompression != 0 || rows <= 0 || kInfoEnd + table > size || offset > size ||
      rows > size - offset) {
    m_imageMap.Close(false);
    return 0;
  }
  m_image = image;
  m_header = reinterpret_cast<BITMAPINFOHEADER*>(image + 14);
  m_bits = image + offset;
  m_width = info.biWidth;
  m_height = info.biHeight;
  m_bitCount = info.biBitCount;
  return 1;
}

void MPic32::ConvertTo24() {
  if (!m_bits || m_bitCount != 32) return;
  const int row24 = DibRowBytes(m_width, 24), row32 = DibRowBytes(m_width, 32);
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* s = m_bits + std::size_t(y) * row32;
    uint8_t* d = m_bits + std::size_t(y) * row24;
    for (int x = 0; x < m_width; ++x) std::memmove(d + 3 * x, s + 4 * x, 3);
    std::memset(d + 3 * m_width, 0, std::size_t(row24 - 3 * m_width));
  }
  m_bitCount = 24;
}

void MPic32::SwapRedBlue() {
  if (!m_bits || m_bitCount != 32) return;
  uint8_t* p = m_bits;
  for (int64_t i = 0, n = int64_t(m_width) * m_height; i < n; ++i, p += 4) std::swap(p[0], p[2]);
}

uint32_t MPic32::Save(const char* file) const {
  if (!m_bits) return 10197;
  BITMAPINFOHEADER header;
  InitDibHeader(&header, m_width, m_height, m_bitCount);
  uint32_t error = 0;
  PicFileWrite(file, &header, m_bits, &error);
  return error;
}

int MPic32::CopyRect(const MPic32& src, int srcX, int srcY, int w, int h, int dstX, int dstY) {
  if (m_bitCount != src.m_bitCount || (m_bitCount != 24 && m_bitCount != 32) || !m_bits || !src.m_bits) return 0;
  if (w < 0 || h < 0 || srcX < 0 || srcY < 0 || dstX < 0 || dstY < 0) return 0;
  if (dstX + w > m_width || dstY + h > m_height || srcX + w > src.m_width || srcY + h > src.m_height) return 0;
  const int bytes = m_bitCount / 8;
  const int dRow = DibRowBytes(m_width, m_bitCount), sRow = DibRowBytes(src.m_width, m_bitCount);
  for (int k = 0; k < h; ++k)
    std::memmove(m_bits + std::size_t(dstY + k) * dRow + std::size_t(dstX) * bytes,
                 src.m_bits + std::size_t(srcY + k) * sRow + std::size_t(srcX) * bytes, std::size_t(w) * bytes);
  return 1;
}

int MPic32::Turn() {
  if (!m_bits) return 1;
  const int d = m_bitCount, entries = ColourEntries(d);
  const int tw = m_height, th = std::abs(m_width);
  const int64_t rows = int64_t(th) * DibRowBytes(tw, d);
  if (rows <= 0 || !m_turnedMap.Create(static_cast<uint32_t>(entries * 4 + rows + kHeaderBytes), nullptr)) return 1;
  m_turnedImage = static_cast<uint8_t*>(m_turnedMap.view);
  InitBmpHeaders(m_turnedImage, tw, th, d);
  m_turnedHeader = reinterpret_cast<BITMAPINFOHEADER*>(m_turnedImage + 14);
  m_turnedBits = m_turnedImage + Get32(m_turnedImage + 10);
  std::memset(m_turnedBits, 0, static_cast<std::size_t>(rows));
  if (entries) std::memcpy(m_turnedImage + kHeaderBytes, m_image + kHeaderBytes, std::size_t(entries) * 4);
  const int sRow = DibRowBytes(m_width, d), dRow = DibRowBytes(tw, d);
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* s = m_bits + std::size_t(y) * sRow;
    for (int x = 0; x < m_width; ++x) {
      // Column x of row y lands in column height - 1 - y of row x.
      uint8_t* drow = m_turnedBits + std::size_t(x) * dRow;
      const int dx = m_height - 1 - y;
      if (d == 1) {
        const int bit = (s[x / 8] >> (7 - (x & 7))) & 1;
        if (bit) drow[dx / 8] |= static_cast<uint8_t>(0x80 >> (dx & 7));
      } else if (d == 4) {
        const int v = (s[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
        drow[dx / 2] |= static_cast<uint8_t>((dx & 1) ? v : v << 4);
      } else {
        const int b = d / 8;
        std::memcpy(drow + std::size_t(dx) * b, s + std::size_t(x) * b, std::size_t(b));
      }
    }
  }
  return 0;
}

int DrawFileThumbnail(const char* file, RasterCanvas& dc, int left, int top, int right, int bottom) {
  int32_t w = 0, h = 0, bits = 0;
  uint32_t error = 0;
  if (!PicFileGetInfo(file, &w, &h, &bits, &error) || h <= 0 || w <= 0) return 0;
  double rw = right - left, rh = bottom - top;
  if (rw <= 0 || rh <= 0) return 0;
  const double q = (double(w) / rw) / (double(h) / rh);
  if (q >= 1)
    rh = rh / q;
  else
    rw = rw * q;
  const int iw = static_cast<int>(rw), ih = static_cast<int>(rh);
  const int tw = std::min(w, iw), th = std::min(h, ih);
  if (tw <= 0 || th <= 0) return 0;
  const int row = DibRowBytes(tw, 24);
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(std::size_t(th) * row);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (!PicFileGetThumbnail24(file, tw, th, buffer.data(), static_cast<uint32_t>(buffer.size()), &error)) return 0;
  BITMAPINFO info{};
  InitDibHeader(&info.bmiHeader, tw, th, 24);
  const int x = left + ((right - left) - iw) / 2, y = top + ((bottom - top) - ih) / 2;
  return dc.StretchDIBits(x, y, iw, ih, 0, 0, tw, th, buffer.data(), &info, SRCCOPY) >= 0 ? 1 : 0;
}
