// Pictures written through the codec the program binds: the bottom-up,
// blue-first rows of 24- and 32-bit pictures come out as the colours they
// hold, top row first, read back by the image library.
#include "app/gui/WxPicCodec.h"

#include "app/PicFile.h"
#include "params/gui/WxTestSupport.h"
#include "platform/dib.h"
#include "support/TempFile.h"
#include "tests/support/FileSizeLimit.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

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

// A picture written over another: a read-only one, for the superuser too,
// stays as it was; a file of the user's beside it is never taken as the
// working file; the new picture has the mode of a new file, not that of a
// private working file; and nothing is left beside it.
TEST(WxPicCodecWrite, AReadOnlyPictureAndTheFilesBesideItAreKept) {
  StartWxApp();
  LoadPicLib();
  TempDir dir("pic_codec_kept");
  namespace fs = std::filesystem;
  const auto bytes = [](const fs::path& p) {
    return FileBytes(p);
  };
  std::vector<uint8_t> pixels(static_cast<size_t>(DibRowBytes(2, 24)) * 2, 0x80);
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biBitCount = 24;
  const fs::path locked = dir.Path() / "alt.png";
  { std::ofstream(locked, std::ios::binary) << "altes Bild"; }
  fs::permissions(locked, fs::perms::owner_read);
  uint32_t error = 0;
  EXPECT_EQ(PicFileWrite(locked.c_str(), &header, pixels.data(), &error), 0);
  EXPECT_NE(error, 0u);
  EXPECT_EQ(bytes(locked), "altes Bild");

  const fs::path fresh = dir.Path() / "neu.png";
  const fs::path beside = dir.Path() / "neu.png.part.png";
  { std::ofstream(beside, std::ios::binary) << "eigene Datei"; }
  const mode_t mask = ::umask(022);
  ASSERT_EQ(PicFileWrite(fresh.c_str(), &header, pixels.data(), &error), 1);
  ::umask(mask);
  wxImage image;
  EXPECT_TRUE(image.LoadFile(fresh.string(), wxBITMAP_TYPE_PNG));
  EXPECT_EQ(bytes(beside), "eigene Datei");
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 3);
  FreePicLib();
}

// A picture that does not fit (a full disk, seen as a file-size limit here)
// fails in every format the codec writes, with the write error, and the
// picture of the name before stays as it was, nothing beside it.
TEST(WxPicCodecWrite, APictureThatDoesNotFitFailsAndKeepsTheOldOne) {
  StartWxApp();
  LoadPicLib();
  TempDir dir("pic_codec_full");
  namespace fs = std::filesystem;
  // Noise, so that no format packs it below the limit.
  std::vector<uint8_t> pixels(static_cast<size_t>(DibRowBytes(200, 24)) * 200);
  uint32_t seed = 12345;
  for (uint8_t& b : pixels) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  BITMAPINFOHEADER header;
  header.biWidth = 200;
  header.biHeight = 200;
  header.biBitCount = 24;
  for (const char* ext : {"png", "jpg", "bmp", "tif", "tga"}) {
    SCOPED_TRACE(ext);
    const fs::path picture = dir.Path() / (std::string("alt.") + ext);
    { std::ofstream(picture, std::ios::binary) << "altes Bild"; }
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    uint32_t error = 0;
    const int written = PicFileWrite(picture.c_str(), &header, pixels.data(), &error);
    limit.Lift();
    EXPECT_EQ(written, 0);
    EXPECT_EQ(error, 10090u);
    std::ifstream in(picture, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "altes Bild");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
    fs::remove(picture);
  }
  FreePicLib();
}

}  // namespace
