// Pictures in mapped files, loaded and saved through the real picture codec.
#include "graphics/MPic32.h"

#include "app/PicFile.h"
#include "app/gui/WxPicCodec.h"
#include "graphics/RasterCanvas.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class Codec : public ::testing::Test {
 protected:
  void SetUp() override { LoadPicLib(); }
  void TearDown() override { FreePicLib(); }
  wxInitializer m_wx;
};

// A 32-bit picture whose pixel (x, y) is (x * 40, y * 60, x + y).
void Fill(MPic32& pic) {
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      uint8_t* p = pic.Bits() + (std::size_t(y) * pic.Width() + x) * 4;
      p[0] = static_cast<uint8_t>(x + y);
      p[1] = static_cast<uint8_t>(y * 60);
      p[2] = static_cast<uint8_t>(x * 40);
    }
}

}  // namespace

TEST(MPic32, CreateMapsHeadersAndBlackRows) {
  MPic32 pic;
  ASSERT_EQ(pic.Create(3, 2), 1);
  EXPECT_EQ(pic.ImageMap().size, 80u);
  EXPECT_EQ(uint32_t{pic.Header()->biSizeImage}, 24u);
  EXPECT_EQ(pic.Bits() - reinterpret_cast<uint8_t*>(pic.ImageMap().view), 56);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(pic.Bits()[i], 0);
  const std::string file = pic.ImageMap().fileName;
  pic.Close();
  std::FILE* f = std::fopen(file.c_str(), "rb");
  EXPECT_EQ(f, nullptr);  // the temporary file is gone
  if (f) std::fclose(f);
}

TEST(MPic32, ConvertCopyAndTurn) {
  MPic32 pic;
  ASSERT_EQ(pic.Create(3, 1), 1);
  Fill(pic);
  pic.ConvertTo24();
  EXPECT_EQ(pic.BitCount(), 24);
  const uint8_t expected[12] = {0, 0, 0, 1, 0, 40, 2, 0, 80, 0, 0, 0};
  EXPECT_EQ(std::memcmp(pic.Bits(), expected, 12), 0);

  MPic32 a, b;
  ASSERT_EQ(a.Create(4, 4), 1);
  ASSERT_EQ(b.Create(4, 4), 1);
  Fill(b);
  EXPECT_EQ(a.CopyRect(b, 1, 1, 2, 2, 0, 0), 1);
  EXPECT_EQ(a.Bits()[2], 40);  // pixel (0, 0) of a is (1, 1) of b
  EXPECT_EQ(a.CopyRect(b, 3, 3, 2, 2, 0, 0), 0);
  EXPECT_EQ(a.CopyRect(pic, 0, 0, 1, 1, 0, 0), 0);  // 32 against 24 bits

  MPic32 t;
  ASSERT_EQ(t.Create(3, 2), 1);
  Fill(t);
  EXPECT_EQ(t.Turn(), 0);
  EXPECT_EQ(int32_t{t.TurnedHeader()->biWidth}, 2);
  EXPECT_EQ(int32_t{t.TurnedHeader()->biHeight}, 3);
  // Column 0 of the bottom row lands in column 1 of the bottom row.
  EXPECT_EQ(std::memcmp(t.TurnedBits() + 4, t.Bits(), 4), 0);
  // Column 2 of row 1 lands in column 0 of row 2.
  EXPECT_EQ(std::memcmp(t.TurnedBits() + 2 * 8, t.Bits() + (3 + 2) * 4, 4), 0);
}

TEST(MPic32, WithoutTheCodecEveryFileCallReportsIt) {
  MPic32 pic;
  EXPECT_EQ(pic.Load("x.png", 32), kMsgCodecMissing);
  ASSERT_EQ(pic.Create(2, 2), 1);
  const TempFile none("none", ".png");
  EXPECT_EQ(pic.Save(none.Name().c_str()), kMsgCodecMissing);
}

TEST_F(Codec, SavedPicturesReloadWithTheirPixels) {
  for (const char* ext : {"png", "bmp", "tif"}) {
    MPic32 pic;
    ASSERT_EQ(pic.Create(17, 9), 1);
    Fill(pic);
    const TempFile saved("round", std::string(".") + ext);
    const std::string file = saved.Name();
    ASSERT_EQ(pic.Save(file.c_str()), 0u) << ext;
    MPic32 back;
    ASSERT_EQ(back.Load(file.c_str(), 32), 0u) << ext;
    EXPECT_EQ(back.Width(), 17);
    EXPECT_EQ(back.Height(), 9);
    EXPECT_EQ(back.BitCount(), 32);
    EXPECT_EQ(back.SourceName(), file);
    for (int i = 0; i < 17 * 9; ++i) EXPECT_EQ(std::memcmp(back.Bits() + 4 * i, pic.Bits() + 4 * i, 3), 0) << i;
    // Loaded at its own depth, then packed down: the same colours in 24 bits.
    MPic32 rgb;
    ASSERT_EQ(rgb.Load(file.c_str(), 0), 0u);
    EXPECT_EQ(rgb.BitCount(), 24);
    back.ConvertTo24();
    EXPECT_EQ(std::memcmp(rgb.Bits(), back.Bits(), rgb.Header()->biSizeImage), 0) << ext;
  }
}

TEST_F(Codec, DamagedTruncatedAndMissingFilesGiveErrors) {
  MPic32 pic;
  ASSERT_EQ(pic.Create(40, 30), 1);
  Fill(pic);
  const TempFile goodFile("good", ".png"), cutFile("cut", ".png"), junkFile("junk", ".png");
  const std::string good = goodFile.Name();
  ASSERT_EQ(pic.Save(good.c_str()), 0u);
  std::ifstream in(good, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = cutFile.Name(), junk = junkFile.Name();
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  std::vector<char> spoiled = bytes;
  for (std::size_t i = 40; i < spoiled.size(); i += 7) spoiled[i] = static_cast<char>(spoiled[i] ^ 0x5A);
  std::ofstream(junk, std::ios::binary).write(spoiled.data(), static_cast<std::streamsize>(spoiled.size()));
  for (const std::string& f : {cut, junk}) {
    MPic32 back;
    const uint32_t e = back.Load(f.c_str(), 32);
    EXPECT_TRUE(e == 10197 || e == 10092 || e == 10094) << f << " " << e;
    EXPECT_TRUE(back.SourceName().empty());
  }
  MPic32 none;
  const TempFile missing("missing", ".png"), unknown("picture", ".unknownext");
  EXPECT_EQ(none.Load(missing.Name().c_str(), 32), 10091u);
  EXPECT_EQ(pic.Save(unknown.Name().c_str()), 10094u);
}

TEST_F(Codec, ThumbnailsKeepTheAspectAndAreCentred) {
  MPic32 pic;
  ASSERT_EQ(pic.Create(400, 100), 1);
  std::memset(pic.Bits(), 0x40, 400 * 100 * 4);
  const TempFile wide("wide", ".png");
  const std::string file = wide.Name();
  ASSERT_EQ(pic.Save(file.c_str()), 0u);
  RasterCanvas canvas(100, 100);
  ASSERT_EQ(DrawFileThumbnail(file.c_str(), canvas, 0, 0, 100, 100), 1);
  // 100 x 25 pixels from row 37.
  EXPECT_EQ(canvas.Pixel(50, 36), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(50, 37), 0x404040u);
  EXPECT_EQ(canvas.Pixel(0, 61), 0x404040u);
  EXPECT_EQ(canvas.Pixel(99, 50), 0x404040u);
  EXPECT_EQ(canvas.Pixel(50, 62), 0xFFFFFFu);
}

namespace {

// A codec that serves one picture of the given depth from memory: 3 x 2
// pixels with palette indices 0, 1, 0 / 1, 0, 1 at 1, 4 or 8 bits.
class PalettedCodec : public PicCodec {
 public:
  explicit PalettedCodec(int bits) : m_bits(bits) {}
  int GetInfo(const char*, int32_t* w, int32_t* h, int32_t* bits, uint32_t* error) override {
    *w = 3;
    *h = 2;
    *bits = m_bits;
    *error = 0;
    return 1;
  }
  int Read(const char*, void* bits, uint32_t size, RGBQUAD* palette, int32_t, uint32_t* error) override {
    const int row = DibRowBytes(3, m_bits);
    if (uint32_t(2 * row) > size) {
      *error = 20;
      return 0;
    }
    auto* p = static_cast<uint8_t*>(bits);
    std::memset(p, 0, std::size_t(2) * row);
    const int index[2][3] = {{0, 1, 0}, {1, 0, 1}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const int v = index[y][x];
        if (m_bits == 8) p[y * row + x] = static_cast<uint8_t>(v);
        if (m_bits == 4) p[y * row + x / 2] |= static_cast<uint8_t>((x & 1) ? v : v << 4);
        if (m_bits == 1) p[y * row] |= static_cast<uint8_t>(v << (7 - x));
      }
    palette[0] = RGBQUAD{10, 20, 30, 0};
    palette[1] = RGBQUAD{200, 150, 100, 0};
    *error = 0;
    return 1;
  }
  int Write(const char*, const BITMAPINFOHEADER*, const void*, uint32_t* error) override {
    *error = 3;
    return 0;
  }
  int GetThumbnail24(const char*, int32_t, int32_t, void*, uint32_t, uint32_t* error) override {
    *error = 21;
    return 0;
  }

 private:
  int m_bits;
};

}  // namespace

TEST(MPic32, PalettedPicturesLoadAtTheChosenDepth) {
  struct Case {
    int fileBits, minBits, loadedBits;
  };
  for (const Case& c : {Case{8, 32, 32}, Case{4, 0, 24}, Case{1, 0, 1}, Case{8, 24, 24}}) {
    PalettedCodec codec(c.fileBits);
    BindPicCodec(&codec);
    MPic32 pic;
    ASSERT_EQ(pic.Load("memory", c.minBits), 0u) << c.fileBits;
    EXPECT_EQ(pic.BitCount(), c.loadedBits);
    EXPECT_EQ(int{pic.Header()->biBitCount}, int{c.loadedBits});
    if (c.loadedBits == 1) {
      // The two colours go into the colour table; the rows stay bits.
      const auto* table = reinterpret_cast<const RGBQUAD*>(pic.Bits() - 8);
      EXPECT_EQ(table[1].rgbBlue, 200);
      EXPECT_EQ(pic.Bits()[0], 0x40);
    } else {
      const int b = c.loadedBits / 8, row = DibRowBytes(3, c.loadedBits);
      EXPECT_EQ(pic.Bits()[0], 10);         // (0, 0): index 0
      EXPECT_EQ(pic.Bits()[b], 200);        // (1, 0): index 1
      EXPECT_EQ(pic.Bits()[row + 2], 100);  // (0, 1): index 1, red
    }
    EXPECT_EQ(pic.Save("memory.png"), 10090u);
    BindPicCodec(nullptr);
  }
}

namespace {

// A bitmap file of w x h pixels at the depth: headers, colour table, rows.
std::vector<uint8_t> BmpFile(int32_t w, int32_t h, uint16_t bits, int tableEntries, std::size_t rowBytes) {
  std::vector<uint8_t> f(54 + 4 * std::size_t(tableEntries) + rowBytes, 0);
  f[0] = 'B';
  f[1] = 'M';
  const uint32_t size = static_cast<uint32_t>(f.size()), offset = 54 + 4 * tableEntries;
  std::memcpy(&f[2], &size, 4);
  std::memcpy(&f[10], &offset, 4);
  BITMAPINFOHEADER info;
  info.biWidth = w;
  info.biHeight = h;
  info.biBitCount = bits;
  std::memcpy(&f[14], &info, sizeof info);
  for (std::size_t i = offset; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i);
  return f;
}

std::string WriteFile(const TempFile& file, const std::vector<uint8_t>& bytes) {
  file.Put(std::string(bytes.begin(), bytes.end()));
  return file.Name();
}

}  // namespace

// A bitmap mapped in place is taken only when its headers, colour table and
// rows lie in the file; widths whose rows would not fit in 32 bits never
// wrap round to a short row.
TEST(MPic32, OpenBmpTakesOnlyWhatTheFileHolds) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int opened;
  };
  std::vector<uint8_t> compressed = BmpFile(3, 2, 24, 0, 24);
  compressed[14 + 16] = 1;  // run-length coded rows
  std::vector<uint8_t> shortHeader = BmpFile(3, 2, 24, 0, 24);
  shortHeader[14] = 12;  // an old core header is not read
  const Case cases[] = {
      {"3 x 2 at 24 bits", BmpFile(3, 2, 24, 0, 24), 1},
      {"top-down 2 x 2 at 32 bits", BmpFile(2, -2, 32, 0, 16), 1},
      {"8 bits with its table", BmpFile(3, 2, 8, 256, 8), 1},
      {"8 bits without a table", BmpFile(3, 2, 8, 0, 8), 0},
      {"rows cut short", BmpFile(3, 2, 24, 0, 23), 0},
      {"width near INT32_MAX at 32 bits", BmpFile(INT32_MAX, 1, 32, 0, 64), 0},
      {"width near INT32_MAX at 24 bits", BmpFile(INT32_MAX - 1, 1, 24, 0, 64), 0},
      {"width near INT32_MAX at 1 bit", BmpFile(INT32_MAX, 1, 1, 2, 64), 0},
      {"height INT32_MIN", BmpFile(1, INT32_MIN, 32, 0, 64), 0},
      {"no rows", BmpFile(3, 0, 24, 0, 16), 0},
      {"16 bits", BmpFile(3, 2, 16, 0, 16), 0},
      {"compressed", compressed, 0},
      {"core header", shortHeader, 0},
  };
  for (const Case& c : cases) {
    MPic32 pic;
    const TempFile file("open", ".bmp");
    EXPECT_EQ(pic.OpenBmp(WriteFile(file, c.file).c_str()), c.opened) << c.what;
    if (c.opened && pic.Bits()) {
      uint32_t offset = 0;
      std::memcpy(&offset, &c.file[10], 4);
      EXPECT_EQ(pic.Bits()[0], c.file[offset]) << c.what;
      EXPECT_EQ(pic.Height(), c.file[22] == 2 ? 2 : -2) << c.what;
    }
  }
}

// What the picture does to its rows stays in its own copy: the file keeps
// its bytes.
TEST(MPic32, AMappedBitmapConvertsWithoutChangingItsFile) {
  const std::vector<uint8_t> bytes = BmpFile(2, 2, 32, 0, 16);
  const TempFile file("convert", ".bmp");
  const std::string path = WriteFile(file, bytes);
  MPic32 pic;
  ASSERT_EQ(pic.OpenBmp(path.c_str()), 1);
  const uint8_t first[4] = {pic.Bits()[0], pic.Bits()[1], pic.Bits()[2], pic.Bits()[3]};
  pic.SwapRedBlue();
  EXPECT_EQ(pic.Bits()[0], first[2]);
  pic.ConvertTo24();
  EXPECT_EQ(pic.BitCount(), 24);
  pic.Close();
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, bytes);
}
