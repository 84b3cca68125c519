// The frames POV-Ray writes for a film, read as the film takes them over:
// the bottom-up 24-bit rows of the film's picture, or a refusal that leaves
// the rows as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/film/PovFilmProduction.h"
#include "io/film/AviFile.h"

namespace {

// An uncompressed Targa picture of 2 x 2 pixels: pixel (x, y) of the file's
// row order is (10 * y + x, 100 + x, 200 + y) in blue, green, red, and a
// fourth byte at 32 bits.
std::vector<uint8_t> Targa(int bits, bool topFirst, uint8_t idLength = 0) {
  std::vector<uint8_t> t(18, 0);
  t[0] = idLength;
  t[2] = 2;
  t[12] = 2, t[14] = 2;
  t[16] = static_cast<uint8_t>(bits);
  t[17] = topFirst ? 0x20 : 0;
  t.insert(t.end(), idLength, 0x55);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      t.push_back(static_cast<uint8_t>(10 * y + x));
      t.push_back(static_cast<uint8_t>(100 + x));
      t.push_back(static_cast<uint8_t>(200 + y));
      if (bits == 32) t.push_back(0xEE);
    }
  return t;
}

std::string Put(const std::vector<uint8_t>& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tirk-pov-frame-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             ".tga")).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The film's rows of pixel (x, y) of the file's row order.
std::vector<uint8_t> Pixel(const std::vector<uint8_t>& rows, bool topFirst, int x, int y) {
  const uint32_t stride = avi::RowBytes(2, 24);
  const int row = topFirst ? 1 - y : y;
  const auto at = rows.begin() + row * stride + x * 3;
  return {at, at + 3};
}

TEST(PovFrame, FramesOfEveryFormPovRayWritesGiveTheFilmsRows) {
  const avi::BitmapInfoHeader header = avi::FrameHeader(2, 2);
  for (const int bits : {24, 32})
    for (const bool topFirst : {false, true}) {
      SCOPED_TRACE(std::to_string(bits) + (topFirst ? " top first" : " bottom first"));
      std::vector<uint8_t> rows;
      const std::string path = Put(Targa(bits, topFirst, 3));
      ASSERT_TRUE(ReadPovFrame(path, header, rows));
      ASSERT_EQ(rows.size(), avi::ImageBytes(header));
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
          EXPECT_EQ(Pixel(rows, topFirst, x, y),
                    (std::vector<uint8_t>{static_cast<uint8_t>(10 * y + x), static_cast<uint8_t>(100 + x),
                                          static_cast<uint8_t>(200 + y)}));
      std::filesystem::remove(path);
    }
}

TEST(PovFrame, DamagedFramesAreRefusedAndTheirSizeIsNeverMade) {
  const avi::BitmapInfoHeader header = avi::FrameHeader(2, 2);
  std::vector<uint8_t> huge = Targa(24, false);
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535 pixels
  std::vector<uint8_t> compressed = Targa(24, false);
  compressed[2] = 10;
  std::vector<uint8_t> cut = Targa(32, true);
  cut.resize(cut.size() - 1);
  const std::vector<std::vector<uint8_t>> cases = {huge, compressed, cut, Targa(16, false),
                                                   std::vector<uint8_t>(huge.begin(), huge.begin() + 17), {}};
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    std::vector<uint8_t> rows(5, 7);
    const std::string path = Put(cases[k]);
    EXPECT_FALSE(ReadPovFrame(path, header, rows));
    // A header that does not fit the film leaves the rows alone.
    if (k != 2) {
      EXPECT_EQ(rows, std::vector<uint8_t>(5, 7));
    }
    std::filesystem::remove(path);
  }
  std::vector<uint8_t> rows;
  EXPECT_FALSE(ReadPovFrame("/nonexistent/frame.tga", header, rows));
}

}  // namespace
