#include "graphics/realtime/AMipKonvert.h"

#include <cstring>
#include <memory>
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

int32_t AMipKonvert::ToBmp(const std::string& source, const std::string& target) {
  File in(std::fopen(source.c_str(), "rb"));
  if (!in) return 0;
  // A file that is no texture file converts as an empty picture.
  if (!AMipReadHeader(in.get(), header)) header = AMipHeader{};
  if (header.width < 0 || header.height < 0 || header.width > (1 << 15) || header.height > (1 << 15)) return 0;
  const int32_t border = framed ? 1 : 0;
  const int32_t w = header.width + 2 * border, h = header.height + 2 * border;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<uint8_t> row(rowBytes);
  std::FILE* out = std::fopen(target.c_str(), "wb+");
  if (!out) return 0;
  bool ok = true;
  auto write = [&](const void* data, std::size_t n) { ok = ok && std::fwrite(data, 1, n, out) == n; };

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
  if (framed) {
    for (int32_t x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 4], frame, 4);
    write(row.data(), rowBytes);
  }
  const std::size_t sourceBytes = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.bytesPerPixel);
  uint8_t* pixels = row.data() + 4 * border;
  for (int32_t y = 0; ok && y < header.height; ++y) {
    if (std::fread(pixels, 1, sourceBytes, in.get()) != sourceBytes) {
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
  if (framed && ok) {
    for (int32_t x = 0; x < w; ++x) std::memcpy(&row[static_cast<std::size_t>(x) * 4], frame, 4);
    write(row.data(), rowBytes);
  }
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(target.c_str());
  return ok ? 1 : 0;
}
