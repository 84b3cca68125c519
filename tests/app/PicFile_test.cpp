#include "app/PicFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(PicFile, WithoutACodecEveryFileCallReportsTheMissingCodec) {
  BindPicCodec(nullptr);
  int32_t w = 5, h = 5, bits = 5;
  uint32_t error = 0;
  EXPECT_EQ(PicFileGetInfo("a.png", &w, &h, &bits, &error), 0);
  EXPECT_EQ(error, 10310u);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(bits, 0);
  uint8_t buffer[16];
  EXPECT_EQ(PicFileRead("a.png", buffer, 16, nullptr, 256, &error), 0);
  EXPECT_EQ(error, 10310u);
  EXPECT_EQ(PicFileGetThumbnail24("a.png", 1, 1, buffer, 16, &error), 0);
  EXPECT_EQ(error, 10310u);
}

TEST(PicFile, CodecErrorsBecomeMessageIds) {
  const uint32_t table[][2] = {{1, 10091},  {2, 10092},  {3, 10090},  {10, 10001}, {11, 10001}, {20, 10093},
                               {21, 10094}, {22, 10197}, {23, 10197}, {0, 0},      {77, 77}};
  for (const auto& row : table) EXPECT_EQ(PicErrorToMessage(row[0]), row[1]) << row[0];
}

TEST(PicFile, PalettedRowsConvertInPlaceToTrueColour) {
  RGBQUAD palette[256] = {};
  for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  struct Case {
    int bits;
    std::vector<uint8_t> row;  // one row of 5 pixels at the source depth
    int indices[5];
  };
  const Case cases[] = {
      {1, {0xA8, 0, 0, 0}, {1, 0, 1, 0, 1}},
      {4, {0x12, 0x3F, 0x70, 0}, {1, 2, 3, 15, 7}},
      {8, {9, 8, 7, 200, 255, 0, 0, 0}, {9, 8, 7, 200, 255}},
  };
  for (const Case& c : cases) {
    for (int target : {24, 32}) {
      const int rows = 2, dstRow = DibRowBytes(5, target);
      std::vector<uint8_t> buffer(static_cast<std::size_t>(dstRow) * rows, 0xEE);
      std::memcpy(buffer.data(), c.row.data(), c.row.size());
      std::memcpy(buffer.data() + c.row.size(), c.row.data(), c.row.size());
      uint32_t error = 99;
      ASSERT_EQ(PicDibConvert(5, rows, palette, 256, buffer.data(), static_cast<uint32_t>(buffer.size()), c.bits,
                              buffer.data(), static_cast<uint32_t>(buffer.size()), target, &error),
                1);
      EXPECT_EQ(error, 0u);
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 5; ++x) {
          const uint8_t* p = buffer.data() + y * dstRow + x * (target / 8);
          const RGBQUAD& q = palette[c.indices[x]];
          EXPECT_EQ(p[0], q.rgbBlue) << c.bits << " " << target << " " << x;
          EXPECT_EQ(p[1], q.rgbGreen);
          EXPECT_EQ(p[2], q.rgbRed);
        }
    }
  }
  // A buffer too small for the rows is refused as damaged.
  uint8_t small[8] = {};
  uint32_t error = 0;
  EXPECT_EQ(PicDibConvert(5, 2, palette, 256, small, 8, 8, small, 8, 32, &error), 0);
  EXPECT_EQ(error, 10197u);
}
