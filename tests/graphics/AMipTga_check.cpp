// Texture files turned into TGA pictures: the header, the rows from the
// last to the first, the frame; ImageMagick reads the TGA and the bitmap of
// the same texture as the same picture.

#include "graphics/realtime/AMipKonvert.h"
#include "support/RunCapture.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A texture file of level 0 only (enough for the conversion) with 3 or 4
// bytes a pixel.
void WriteAmip(const std::filesystem::path& path, int32_t type, int32_t w, int32_t h,
               const std::vector<uint8_t>& pixels) {
  std::ofstream out(path, std::ios::binary);
  const auto i32 = [&](int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto f64 = [&](double v) { out.write(reinterpret_cast<const char*>(&v), 8); };
  out.write("AMIP", 4);
  i32(type);
  i32(w);
  i32(h);
  f64(1.0);
  f64(1.0);
  i32(1);
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Four rows of four pixels, row r pixel x = (r, x, 10 * r + x).
std::vector<uint8_t> Rows24() {
  std::vector<uint8_t> px;
  for (uint8_t r = 0; r < 4; ++r)
    for (uint8_t x = 0; x < 4; ++x) px.insert(px.end(), {r, x, static_cast<uint8_t>(10 * r + x)});
  return px;
}

std::string ReadAsRgba(const std::filesystem::path& path) {
  int status = -1;
  const std::string pixels = RunCapture({"/usr/bin/convert", path.string(), "rgba:-"}, status);
  EXPECT_EQ(status, 0) << path;
  return pixels;
}

TEST(AMipTga, RowsRunFromTheLastToTheFirstUnderATopLeftHeader) {
  TempDir dir("amiptga");
  WriteAmip(dir.Path() / "a.map", 1, 4, 4, Rows24());
  ASSERT_EQ(AMipKonvert().ToTga((dir.Path() / "a.map").string(), (dir.Path() / "a.tga").string()), 1);
  const std::vector<uint8_t> t = Bytes(dir.Path() / "a.tga");
  ASSERT_EQ(t.size(), 18u + 4 * 4 * 4);
  EXPECT_EQ(t[2], 2) << "uncompressed true colour";
  EXPECT_EQ(Le16(t, 12), 4);
  EXPECT_EQ(Le16(t, 14), 4);
  EXPECT_EQ(t[16], 32);
  EXPECT_EQ(t[17], 0x28);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 4; ++x) {
      const size_t at = 18 + (static_cast<size_t>(row) * 4 + x) * 4;
      const int source = 3 - row;
      EXPECT_EQ(t[at], source) << row << "," << x;
      EXPECT_EQ(t[at + 2], 10 * source + x);
      EXPECT_EQ(t[at + 3], 255);
    }
}

TEST(AMipTga, TheTgaAndTheBitmapShowTheSamePictureFramedOrNot) {
  TempDir dir("amiptga");
  const std::filesystem::path map = dir.Path() / "a.map";
  std::vector<uint8_t> px32;
  for (uint8_t r = 0; r < 3; ++r)
    for (uint8_t x = 0; x < 5; ++x) px32.insert(px32.end(), {static_cast<uint8_t>(40 * x), r, 200, 255});
  WriteAmip(map, 2, 5, 3, px32);
  for (const bool framed : {false, true}) {
    const std::filesystem::path tga = dir.Path() / "p.tga", bmp = dir.Path() / "p.bmp";
    AMipKonvert a, b;
    if (framed) {
      ASSERT_EQ(a.ToTgaFramed(map.string(), tga.string(), 9, 8, 7), 1);
      ASSERT_EQ(b.ToBmpFramed(map.string(), bmp.string(), 9, 8, 7), 1);
    } else {
      ASSERT_EQ(a.ToTga(map.string(), tga.string()), 1);
      ASSERT_EQ(b.ToBmp(map.string(), bmp.string()), 1);
    }
    int status = -1;
    const std::string size = RunCapture({"/usr/bin/identify", "-format", "%wx%h", tga.string()}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(size, framed ? "7x5" : "5x3");
    const std::string fromTga = ReadAsRgba(tga), fromBmp = ReadAsRgba(bmp);
    ASSERT_EQ(fromTga.size(), framed ? 7u * 5 * 4 : 5u * 3 * 4);
    EXPECT_EQ(fromTga, fromBmp) << "framed " << framed;
    if (framed) {
      EXPECT_EQ(fromTga.substr(0, 4), std::string("\x09\x08\x07\xff", 4));
    }
  }
}

TEST(AMipTga, NoSourceOrACutSourceLeavesNoTarget) {
  TempDir dir("amiptga");
  EXPECT_EQ(AMipKonvert().ToTga((dir.Path() / "none.map").string(), (dir.Path() / "n.tga").string()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "n.tga"));
  std::vector<uint8_t> cut = Rows24();
  cut.resize(20);
  WriteAmip(dir.Path() / "cut.map", 1, 4, 4, cut);
  EXPECT_EQ(AMipKonvert().ToTgaFramed((dir.Path() / "cut.map").string(), (dir.Path() / "c.tga").string(), 1, 2, 3), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "c.tga"));
}

}  // namespace
