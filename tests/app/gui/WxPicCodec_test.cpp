// Pictures written through the codec the program binds: the bottom-up,
// blue-first rows of 24- and 32-bit pictures come out as the colours they
// hold, top row first, read back by the image library.
#include "app/gui/WxPicCodec.h"

#include "app/PicFile.h"
#include "params/gui/WxTestSupport.h"
#include "platform/dib.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(WxPicCodecWrite, RowsComeOutTopFirstInTheirColoursAtBothDepths) {
  StartWxApp();
  LoadPicLib();
  TempDir dir("pic_codec");
  // Three by two: the bottom row red, green, blue; the top row white,
  // black, grey (in the file's order, bottom row first, blue first).
  const uint8_t bottom[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
  const uint8_t top[3][3] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}};
  for (const int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    const int row = DibRowBytes(3, bits), bytes = bits / 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(row) * 2, 0x55);
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c) {
        pixels[x * bytes + c] = bottom[x][c];
        pixels[row + x * bytes + c] = top[x][c];
      }
    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biBitCount = static_cast<uint16_t>(bits);
    const std::string path = (dir.Path() / ("bild" + std::to_string(bits) + ".png")).string();
    uint32_t error = 99;
    ASSERT_EQ(PicFileWrite(path.c_str(), &header, pixels.data(), &error), 1);
    EXPECT_EQ(error, 0u);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    ASSERT_EQ(image.GetSize(), wxSize(3, 2));
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(image.GetRed(x, 0), top[x][2]);
      EXPECT_EQ(image.GetGreen(x, 0), top[x][1]);
      EXPECT_EQ(image.GetBlue(x, 0), top[x][0]);
      EXPECT_EQ(image.GetRed(x, 1), bottom[x][2]);
      EXPECT_EQ(image.GetGreen(x, 1), bottom[x][1]);
      EXPECT_EQ(image.GetBlue(x, 1), bottom[x][0]);
    }
  }
  FreePicLib();
}

}  // namespace
