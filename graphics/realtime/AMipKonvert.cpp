#include "graphics/realtime/AMipKonvert.h"

#include "app/ErrorReport.h"
#include "app/PicFile.h"
#include "platform/dib.h"
#include "platform/tempname.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadInt(std::FILE* f, int32_t& v) {
  uint8_t b[4];
  if (std::fread(b, 1, 4, f) != 4) return false;
  v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool ReadDouble(std::FILE* f, double& v) {
  uint8_t b[8];
  if (std::fread(b, 1, 8, f) != 8) return false;
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  std::memcpy(&v, &bits, sizeof v);
  return true;
}

void PutInt(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

namespace {

constexpr int kMsgOpen = 10091;
constexpr int kMsgWrite = 10090;

int32_t PowerOfTwoBelow(int32_t n) {
  int32_t p = 1;
  while (p <= n / 2) p *= 2;
  return p;
}

// One level of w x h cells from the picture's rows (bottom row first).
void WriteLevel(BinFile& out, const uint8_t* rows, int32_t stride, int32_t W, int32_t H, int32_t w, int32_t h,
                int bytes) {
  std::vector<uint8_t> row(static_cast<size_t>(w) * bytes);
  for (int32_t i = 0; i < h; ++i) {
    const int64_t r0 = static_cast<int64_t>(i) * H / h, r1 = static_cast<int64_t>(i + 1) * H / h;
    for (int32_t j = 0; j < w; ++j) {
      const int64_t c0 = static_cast<int64_t>(j) * W / w, c1 = static_cast<int64_t>(j + 1) * W / w;
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int64_t r = r0; r < r1; ++r) {
        const uint8_t* p = rows + r * stride + c0 * bytes;
        for (int64_t c = c0; c < c1; ++c, p += bytes)
          for (int k = 0; k < bytes; ++k) sum[k] += p[k];
      }
      const uint64_t count = static_cast<uint64_t>((r1 - r0) * (c1 - c0));
      uint8_t* q = &row[static_cast<size_t>(j) * bytes];
      for (int k = 0; k < bytes; ++k) q[k] = static_cast<uint8_t>(sum[k] / count);
      if (q[0] == 0 && q[1] == 0 && q[2] == 0) q[0] = q[1] = q[2] = 1;
    }
    out.Write(row.data(), row.size());
  }
}

}  // namespace

bool AMipCreate(const std::string& picture, const std::string& target, double tileWidth, double tileHeight,
                int32_t arrangement) {
  int32_t W = 0, H = 0, bits = 0;
  uint32_t error = 0;
  if (!PicFileGetInfo(picture.c_str(), &W, &H, &bits, &error) || W < 1 || H < 1) {
    SetPendingError(static_cast<int>(error != 0 ? error : kMsgCodecMissing), 0, picture);
    return false;
  }
  const int32_t targetBits = bits == 32 ? 32 : 24;
  const uint32_t size = static_cast<uint32_t>(DibRowBytes(W, std::max(bits, targetBits))) * static_cast<uint32_t>(H);
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(std::max<size_t>(size, static_cast<size_t>(W) * H * 4));
  } catch (const std::bad_alloc&) {
    SetPendingError(static_cast<int>(kMsgOutOfMemory), 0, picture);
    return false;
  }
  const auto bufferSize = static_cast<uint32_t>(buffer.size());
  std::vector<RGBQUAD> palette(256);
  if (!PicFileRead(picture.c_str(), buffer.data(), bufferSize, palette.data(), 256, &error) ||
      (bits != targetBits && !PicDibConvert(W, H, palette.data(), 256, buffer.data(), bufferSize, bits, buffer.data(),
                                            bufferSize, targetBits, &error))) {
    SetPendingError(static_cast<int>(error != 0 ? error : kMsgCodecMissing), 0, picture);
    return false;
  }
  const int bytes = targetBits / 8;
  const int32_t stride = DibRowBytes(W, targetBits);

  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  if (folder.empty()) folder = ".";
  const std::optional<tirk::platform::UniqueTempFile> made =
      tirk::platform::OpenUniqueTempFile(folder.string(), "map");
  const std::optional<std::string> work = made ? std::optional(made->path) : std::nullopt;
  if (!work) {
    SetPendingError(kMsgOpen, 0, target);
    return false;
  }
  std::error_code ignored;
  bool written = false;
  {
    BinFile out(made->fd, *work, "w+b", 1);
    if (!out.IsOpen()) {
      std::filesystem::remove(*work, ignored);
      SetPendingError(kMsgOpen, 0, target);
      return false;
    }
    try {
      int32_t w = PowerOfTwoBelow(W), h = PowerOfTwoBelow(H);
      out.Write("AMIP", 4);
      out.WriteInt(targetBits == 32 ? 2 : 1);
      out.WriteInt(w);
      out.WriteInt(h);
      out.WriteDouble(tileWidth);
      out.WriteDouble(tileHeight);
      out.WriteInt(arrangement);
      for (int32_t n = std::max(w, h);; n /= 2) {
        WriteLevel(out, buffer.data(), stride, W, H, w, h, bytes);
        if (n == 1) break;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
      }
      out.Write("AMIP", 4);
      out.Flush(true);
      written = true;
    } catch (const BinFile::Error&) {
    }
  }
  if (written) {
    std::filesystem::rename(*work, target, ignored);
    if (!ignored) return true;
  }
  std::filesystem::remove(*work, ignored);
  SetPendingError(kMsgWrite, 0, target);
  return false;
}

bool AMipReadHeader(std::FILE* f, AMipHeader& h) {
  char magic[4];
  if (std::fread(magic, 1, 4, f) != 4 || std::memcmp(magic, "AMIP", 4) != 0) return false;
  if (!ReadInt(f, h.type) || h.type >= 3) return false;
  if (!ReadInt(f, h.width) || !ReadInt(f, h.height) || !ReadDouble(f, h.tileWidth) || !ReadDouble(f, h.tileHeight) ||
      !ReadInt(f, h.arrangement))
    return false;
  h.bitsPerPixel = h.type == 1 ? 24 : 32;
  h.bytesPerPixel = h.bitsPerPixel / 8;
  return true;
}

bool AMipReadHeader(const std::string& path, AMipHeader& header) {
  File f(std::fopen(path.c_str(), "rb"));
  return f && AMipReadHeader(f.get(), header);
}

int32_t AMipKonvert::ToBmpFramed(const std::string& source, const std::string& target, uint8_t red, uint8_t green,
                                 uint8_t blue) {
  frame[0] = blue, frame[1] = green, frame[2] = red, frame[3] = 255;
  framed = true;
  return ToBmp(source, target);
}

// Level 0 of the source as 32-bit rows under the format's header: a bitmap's
// rows from the first, a TGA's from the last, so that the picture's first row
// (its bottom row) comes last in the file.
int32_t AMipKonvert::Convert(const std::string& source, const std::string& target, bool tga) {
  File in(std::fopen(source.c_str(), "rb"));
  if (!in) return 0;
  // A file that is no texture file converts as an empty picture.
  if (!AMipReadHeader(in.get(), header)) header = AMipHeader{};
  if (header.width < 0 || header.height < 0 || header.width > (1 << 15) || header.height > (1 << 15)) return 0;
  const long start = std::ftell(in.get());
  const int32_t border = framed ? 1 : 0;
  const int32_t w = header.width + 2 * border, h = header.height + 2 * border;
  if (tga && (w > 0xffff || h > 0xffff)) return 0;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> row(rowBytes);
  std::FILE* out = std::fopen(target.c_str(), "wb+");
  if (!out) return 0;
  bool ok = !tga || start >= 0;
  auto write = [&](const void* data, std::size_t n) { ok = ok && std::fwrite(data, 1, n, out) == n; };
  auto writeFrameRow = [&] {
    for (int32_t x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 4], frame, 4);
    write(row.data(), rowBytes);
  };

  if (tga) {
    uint8_t head[18] = {0, 0, 2};
    PutInt(head + 12, static_cast<uint32_t>(w), 2);
    PutInt(head + 14, static_cast<uint32_t>(h), 2);
    head[16] = 32;
    head[17] = 0x28;
    write(head, sizeof head);
  } else {
    uint8_t head[54] = {'B', 'M'};
    PutInt(head + 2, static_cast<uint32_t>(rowBytes * static_cast<std::size_t>(h) + 54), 4);
    PutInt(head + 10, 54, 4);
    PutInt(head + 14, 40, 4);
    PutInt(head + 18, static_cast<uint32_t>(w), 4);
    PutInt(head + 22, static_cast<uint32_t>(h), 4);
    PutInt(head + 26, 1, 2);
    PutInt(head + 28, 32, 2);
    PutInt(head + 34, static_cast<uint32_t>(rowBytes * static_cast<std::size_t>(h)), 4);
    write(head, sizeof head);
  }
  if (framed) writeFrameRow();
  const std::size_t sourceBytes =
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.bytesPerPixel);
  uint8_t* pixels = row.data() + 4 * border;
  for (int32_t k = 0; ok && k < header.height; ++k) {
    const int32_t y = tga ? header.height - 1 - k : k;
    if ((tga && std::fseek(in.get(), start + static_cast<long>(sourceBytes) * y, SEEK_SET) != 0) ||
        std::fread(pixels, 1, sourceBytes, in.get()) != sourceBytes) {
      ok = false;
      break;
    }
    if (header.bytesPerPixel == 3)
      for (int32_t x = header.width - 1; x >= 0; --x) {
        const uint8_t* s = pixels + static_cast<std::size_t>(x) * 3;
        uint8_t* d = pixels + static_cast<std::size_t>(x) * 4;
        const uint8_t b = s[0], g = s[1], r = s[2];
        d[0] = b, d[1] = g, d[2] = r, d[3] = 255;
      }
    write(row.data(), rowBytes);
  }
  if (framed && ok) writeFrameRow();
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(target.c_str());
  return ok ? 1 : 0;
}

int32_t AMipKonvert::ToBmp(const std::string& source, const std::string& target) {
  return Convert(source, target, false);
}

int32_t AMipKonvert::ToTgaFramed(const std::string& source, const std::string& target, uint8_t red, uint8_t green,
                                 uint8_t blue) {
  frame[0] = blue, frame[1] = green, frame[2] = red, frame[3] = 255;
  framed = true;
  return ToTga(source, target);
}

int32_t AMipKonvert::ToTga(const std::string& source, const std::string& target) {
  return Convert(source, target, true);
}

bool AMipReadFittingLevel(const std::string& path, int32_t maxWidth, int32_t maxHeight, int32_t& width, int32_t& height,
                          std::vector<uint32_t>& pixels) {
  constexpr int32_t kMaxSide = 1 << 15;
  pixels.clear();
  width = height = 0;
  File in(std::fopen(path.c_str(), "rb"));
  AMipHeader h;
  if (!in || !AMipReadHeader(in.get(), h)) return false;
  if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide) return false;
  int64_t at = std::ftell(in.get());
  int32_t w = h.width, ht = h.height;
  while ((w > maxWidth || ht > maxHeight) && (w > 1 || ht > 1)) {
    at += static_cast<int64_t>(w) * ht * h.bytesPerPixel;
    w = std::max(w / 2, 1);
    ht = std::max(ht / 2, 1);
  }
  const std::size_t rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h.bytesPerPixel);
  // A level the file does not hold is not made room for.
  struct stat st {};
  if (::fstat(::fileno(in.get()), &st) != 0 ||
      static_cast<uint64_t>(st.st_size) < static_cast<uint64_t>(at) + rowBytes * static_cast<uint64_t>(ht))
    return false;
  std::vector<uint8_t> row(rowBytes);
  if (std::fseek(in.get(), static_cast<long>(at), SEEK_SET) != 0) return false;
  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(ht), 0);
  // The file's rows run from the bottom up.
  for (int32_t y = ht - 1; y >= 0; --y) {
    if (std::fread(row.data(), 1, rowBytes, in.get()) != rowBytes) {
      pixels.clear();
      return false;
    }
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t* p = &row[static_cast<std::size_t>(x) * static_cast<std::size_t>(h.bytesPerPixel)];
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
  }
  width = w;
  height = ht;
  return true;
}
