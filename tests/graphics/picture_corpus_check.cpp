// Damaged pictures the fuzzers kept, through the real picture codec (which
// lives in the GUI layer; no display is needed).
#include "app/gui/WxPicCodec.h"
#include "tests/graphics/PictureReadDriver.h"
#include "tests/WorkGrowth.h"
#include "tests/support/CorpusFiles.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The folder of this run's pictures, its own (runs side by side write the
// same names).
const TempDir& Folder() {
  static const TempDir folder("tirk_picture_corpus");
  return folder;
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = (Folder() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

void PutBe(std::vector<uint8_t>& v, uint32_t x) {
  for (int shift = 24; shift >= 0; shift -= 8) v.push_back(static_cast<uint8_t>(x >> shift));
}

uint32_t Crc(const uint8_t* p, std::size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A chunk with its sum.
void PutChunk(std::vector<uint8_t>& v, const char* type, const std::vector<uint8_t>& data) {
  PutBe(v, static_cast<uint32_t>(data.size()));
  const std::size_t start = v.size();
  v.insert(v.end(), type, type + 4);
  v.insert(v.end(), data.begin(), data.end());
  PutBe(v, Crc(v.data() + start, v.size() - start));
}

// A PNG of 3 x 2 pixels whose header is sound, then a chunk claiming the
// given length of which the file holds a few bytes: 73 bytes in all.
std::vector<uint8_t> PngWithLongChunk(uint32_t claimed) {
  std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  PutChunk(v, "IHDR", {0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0});
  PutBe(v, claimed);
  v.insert(v.end(), {'a', 'b', 'C', 'd'});
  v.resize(73, 0x55);
  return v;
}

// A file shorter than its format's header is refused as damaged: a TGA of
// 17 bytes would claim 9,793 x 4,352 pixels. A PNG chunk that runs past the
// end of its file, and a file that ends before its end chunk, are refused
// before the library works through what they claim: the refusal takes the
// same work whatever the chunk claims.
TEST(PictureCodec, FilesShorterThanTheirHeadersOrTheirChunksAreRefusedAtOnce) {
  wxInitializer wx;
  LoadPicLib();
  std::vector<uint8_t> tga(17, 0);
  tga[2] = 2;  // true colour
  tga[12] = 0x41, tga[13] = 0x26, tga[14] = 0x00, tga[15] = 0x11;
  std::vector<uint8_t> png = PngWithLongChunk(13);
  png.resize(32);
  // A file that ends inside the header of its next chunk.
  std::vector<uint8_t> cut = PngWithLongChunk(0x7ffffff0u);
  cut.resize(41);
  const std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 24};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"short.tga", tga},
               {"short.png", png},
               {"short.bmp", bmp},
               {"long-chunk.png", PngWithLongChunk(1u << 20)},
               {"cut-in-a-chunk-header.png", cut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MPic32 pic;
    EXPECT_NE(pic.Load(WriteFile(c.name, c.bytes).c_str(), 0), 0u);
    EXPECT_EQ(pic.Bits(), nullptr);
  }
  const double growth = WorkGrowth(
      [](int claimedMiB) {
        const std::string path = WriteFile("claims.png", PngWithLongChunk(static_cast<uint32_t>(claimedMiB) << 20));
        return [path] {
          MPic32 pic;
          pic.Load(path.c_str(), 0);
        };
      },
      1, 64);
  EXPECT_LT(growth, 16.0);
  FreePicLib();
}

// A TGA header of the given colour map and pixels, then the body.
std::vector<uint8_t> Tga(uint8_t colourType, uint8_t imageType, uint16_t mapStart, uint16_t mapLength, uint8_t mapBits,
                         uint16_t width, uint16_t height, uint8_t pixelBits, std::vector<uint8_t> body) {
  std::vector<uint8_t> v = {0,
                            colourType,
                            imageType,
                            uint8_t(mapStart),
                            uint8_t(mapStart >> 8),
                            uint8_t(mapLength),
                            uint8_t(mapLength >> 8),
                            mapBits,
                            0,
                            0,
                            0,
                            0,
                            uint8_t(width),
                            uint8_t(width >> 8),
                            uint8_t(height),
                            uint8_t(height >> 8),
                            pixelBits,
                            0x20};
  v.insert(v.end(), body.begin(), body.end());
  return v;
}

// Colour-mapped TGA files the class library's reader takes on trust and
// then reads through a null map or alpha channel, or writes past its map:
// refused as damaged. Sound colour-mapped files are read with their map's
// colours.
TEST(PictureCodec, TgaColourMapsTheReaderWouldMisuseAreRefused) {
  wxInitializer wx;
  LoadPicLib();
  const std::vector<uint8_t> ones(64, 1);
  std::vector<uint8_t> mapAndOnes(6, 0);
  mapAndOnes.insert(mapAndOnes.end(), ones.begin(), ones.end());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"indexed without a map, 18 bytes", Tga(1, 1, 0, 0, 24, 4, 4, 16, {})},
      {"indexed without a map, 8-bit", Tga(1, 1, 0, 0, 24, 4, 4, 8, ones)},
      {"16-bit indices, map without alpha", Tga(1, 1, 0, 2, 24, 4, 4, 16, mapAndOnes)},
      {"RLE 16-bit indices, map without alpha", Tga(1, 9, 0, 2, 15, 4, 4, 16, mapAndOnes)},
      {"indexed of colour type 0 with a map length", Tga(0, 1, 0, 256, 24, 4, 4, 8, ones)},
      {"map not starting at entry 0", Tga(1, 1, 200, 2, 24, 4, 2, 8, mapAndOnes)},
      {"16-bit colours beside a map without alpha", Tga(1, 2, 0, 2, 24, 2, 2, 16, mapAndOnes)},
      {"16-bit grey beside a map without alpha", Tga(1, 3, 0, 2, 24, 2, 2, 16, mapAndOnes)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    MPic32 pic;
    EXPECT_EQ(pic.Load(WriteFile("mapped.tga", c.bytes).c_str(), 0), 10197u);
    EXPECT_EQ(pic.Bits(), nullptr);
  }
  // Blue, green, red, white by 8-bit indices 0 to 3 into maps of 24 and
  // 32 bits; the first row is the top one.
  const std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2, 1, 0};
  std::vector<uint8_t> map24 = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::vector<uint8_t> map32 = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  map24.insert(map24.end(), indices.begin(), indices.end());
  map32.insert(map32.end(), indices.begin(), indices.end());
  for (const auto& [bits, bytes] :
       {std::pair{24, Tga(1, 1, 0, 4, 24, 4, 2, 8, map24)}, std::pair{32, Tga(1, 1, 0, 4, 32, 4, 2, 8, map32)}}) {
    SCOPED_TRACE(bits);
    MPic32 pic;
    ASSERT_EQ(pic.Load(WriteFile("mapped.tga", bytes).c_str(), 32), 0u);
    ASSERT_EQ(pic.Width(), 4);
    ASSERT_EQ(std::abs(pic.Height()), 2);
    // Rows bottom first: the top row (blue, green, red, white) is the last.
    const int32_t row = DibRowBytes(4, pic.BitCount()), step = pic.BitCount() / 8;
    const uint8_t* top = pic.Bits() + row;
    const uint8_t expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ((std::vector<int>{top[x * step], top[x * step + 1], top[x * step + 2]}),
                (std::vector<int>{expected[x][0], expected[x][1], expected[x][2]}))
          << x;
  }
  FreePicLib();
}

void PutLe(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A little-endian TIFF of one strip: its directory of the given (tag,
// value) pairs, shorts where the value fits in 16 bits, then the tables of
// more than two values (each entry's value given as the count of the table
// placed after the strip), the strip, the tables. With filler bytes given,
// the strip and the tables come first, then the filler, then the directory.
std::vector<uint8_t> Tiff(const std::vector<std::pair<uint16_t, uint32_t>>& tags, const std::vector<uint8_t>& strip,
                          const std::vector<std::vector<uint16_t>>& tables = {}, std::size_t filler = 0) {
  const std::size_t n = tags.size() + 2;  // and the strip's offset and bytes
  std::size_t tableBytes = 0;
  for (const auto& t : tables) tableBytes += 2 * t.size();
  const std::size_t dirBytes = 2 + 12 * n + 4;
  const uint32_t dirAt = static_cast<uint32_t>(filler == 0 ? 8 : (8 + strip.size() + tableBytes + filler + 1) & ~1u);
  const uint32_t stripAt = filler == 0 ? static_cast<uint32_t>(8 + dirBytes) : 8;
  std::vector<std::pair<uint16_t, uint32_t>> all = tags;
  all.push_back({273, stripAt});
  all.push_back({279, static_cast<uint32_t>(strip.size())});
  std::sort(all.begin(), all.end());
  std::vector<uint8_t> dir;
  PutLe(dir, static_cast<uint32_t>(n), 2);
  uint32_t tableAt = stripAt + static_cast<uint32_t>(strip.size());
  std::size_t table = 0;
  for (const auto& [tag, value] : all) {
    PutLe(dir, tag, 2);
    const bool isTable = tag == 258 && table < tables.size();
    const bool isShort = isTable || (value <= 0xFFFF && tag != 273 && tag != 279);
    PutLe(dir, isShort ? 3 : 4, 2);
    PutLe(dir, isTable ? static_cast<uint32_t>(tables[table].size()) : 1, 4);
    if (isTable) {
      PutLe(dir, tableAt, 4);
      tableAt += static_cast<uint32_t>(2 * tables[table++].size());
    } else {
      PutLe(dir, value, isShort ? 2 : 4);
      if (isShort) PutLe(dir, 0, 2);
    }
  }
  PutLe(dir, 0, 4);
  std::vector<uint8_t> v = {'I', 'I', 42, 0};
  PutLe(v, dirAt, 4);
  if (filler == 0) v.insert(v.end(), dir.begin(), dir.end());
  v.insert(v.end(), strip.begin(), strip.end());
  for (const auto& t : tables)
    for (uint16_t x : t) PutLe(v, x, 2);
  if (filler != 0) {
    v.resize(dirAt, 0);
    v.insert(v.end(), dir.begin(), dir.end());
  }
  return v;
}

// A short TIFF that claims thousands of samples a pixel in compressed
// strips is refused before the picture library makes room for its rows (a
// 160-byte file had it take 4.7 GB and fifteen seconds): the refusal takes
// the same work whatever it claims. Sound TIFF files, grey and in colour
// with their bits given as a table, are read with their pixels.
TEST(PictureCodec, TiffClaimingThousandsOfSamplesAPixelIsRefusedAtOnce) {
  wxInitializer wx;
  LoadPicLib();
  auto claiming = [](uint32_t samples) {
    return Tiff({{256, 40000}, {257, 2}, {258, 8}, {259, 5}, {262, 2}, {277, samples}, {278, 2}, {284, 1}},
                std::vector<uint8_t>(8, 0x80));
  };
  MPic32 refused;
  EXPECT_EQ(refused.Load(WriteFile("samples.tif", claiming(60000)).c_str(), 0), 10197u);
  EXPECT_EQ(refused.Bits(), nullptr);
  const double growth = WorkGrowth(
      [&](int samples) {
        const std::string path = WriteFile("samples.tif", claiming(static_cast<uint32_t>(samples)));
        return [path] {
          MPic32 pic;
          pic.Load(path.c_str(), 0);
        };
      },
      250, 64);
  EXPECT_LT(growth, 16.0);

  const std::vector<uint8_t> grey = {0, 64, 128, 255, 255, 128, 64, 0};
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  struct Sound {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<int> top;  // the top row's blue, green, red of its first two pixels
  } sound[] = {
      {"grey",
       Tiff({{256, 4}, {257, 2}, {258, 8}, {259, 1}, {262, 1}, {277, 1}, {278, 2}}, grey),
       {0, 0, 0, 64, 64, 64}},
      {"colour",
       Tiff({{256, 2}, {257, 2}, {258, 3}, {259, 1}, {262, 2}, {277, 3}, {278, 2}}, rgb, {{8, 8, 8}}),
       {0, 0, 255, 0, 255, 0}},
  };
  for (const Sound& c : sound) {
    SCOPED_TRACE(c.name);
    MPic32 pic;
    ASSERT_EQ(pic.Load(WriteFile("sound.tif", c.bytes).c_str(), 32), 0u);
    ASSERT_EQ(std::abs(pic.Height()), 2);
    const int32_t row = DibRowBytes(pic.Width(), pic.BitCount()), step = pic.BitCount() / 8;
    const uint8_t* top = pic.Bits() + row;
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[step], top[step + 1], top[step + 2]}), c.top);
  }
  FreePicLib();
}

// A TIFF whose directory lies after its pixels, past the first 256 KB of
// the file, or in the big layout (8-byte offsets), is checked as one whose
// directory comes first: a claim of 40000 x 2048 pixels of 60000 samples in
// 300 KB is refused before the picture library sees it; a sound grey
// picture so placed passes the check and is read with its pixels. A
// directory that names the length twice is judged by the larger.
TEST(PictureCodec, TiffDirectoryIsCheckedWhereverItLies) {
  wxInitializer wx;
  LoadPicLib();
  const std::size_t filler = 300 * 1024;
  const std::vector<std::pair<uint16_t, uint32_t>> claim = {{256, 40000}, {257, 2048},  {258, 8},    {259, 5},
                                                            {262, 2},     {277, 60000}, {278, 2048}, {284, 1}};
  // The big layout: header, directory of the claim's entries, a strip.
  std::vector<uint8_t> big = {'I', 'I', 43, 0, 8, 0, 0, 0};
  PutLe(big, 16, 4);
  PutLe(big, 0, 4);
  PutLe(big, static_cast<uint32_t>(claim.size() + 2), 4);
  PutLe(big, 0, 4);
  const uint32_t stripAt = static_cast<uint32_t>(16 + 8 + 20 * (claim.size() + 2) + 8);
  std::vector<std::pair<uint16_t, uint32_t>> entries = claim;
  entries.push_back({273, stripAt});
  entries.push_back({279, 8});
  std::sort(entries.begin(), entries.end());
  for (const auto& [tag, value] : entries) {
    PutLe(big, tag, 2);
    PutLe(big, tag == 273 || tag == 279 ? 16 : 3, 2);
    for (const uint32_t x : {1u, 0u, value, 0u}) PutLe(big, x, 4);
  }
  PutLe(big, 0, 4);
  PutLe(big, 0, 4);
  ASSERT_EQ(big.size(), stripAt);
  big.resize(big.size() + 8, 0x80);

  // The length named twice, 5890 rows first and 2 after them: the library
  // keeps the first (a 118-byte file had it make room for 600 MB).
  std::vector<uint8_t> twice =
      Tiff({{256, 34306}, {257, 2}, {257, 5890}, {258, 8}, {259, 1}, {262, 2}, {277, 3}, {278, 2}},
           std::vector<uint8_t>(8, 0x80));
  std::swap_ranges(twice.begin() + 10 + 12, twice.begin() + 10 + 24, twice.begin() + 10 + 24);

  struct Claim {
    const char* name;
    std::vector<uint8_t> bytes;
  } claims[] = {
      {"directory first", Tiff(claim, std::vector<uint8_t>(8, 0x80))},
      {"directory after the pixels", Tiff(claim, std::vector<uint8_t>(8, 0x80), {}, filler)},
      {"big layout", big},
      {"length named twice", twice},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile("claim.tif", c.bytes);
    EXPECT_FALSE(PictureFitsFile(path.c_str()));
    MPic32 refused;
    EXPECT_EQ(refused.Load(path.c_str(), 0), 10197u);
    EXPECT_EQ(refused.Bits(), nullptr);
  }

  const std::vector<uint8_t> grey = {0, 64, 128, 255, 255, 128, 64, 0};
  const std::string sound = WriteFile(
      "placed.tif", Tiff({{256, 4}, {257, 2}, {258, 8}, {259, 1}, {262, 1}, {277, 1}, {278, 2}}, grey, {}, filler));
  EXPECT_TRUE(PictureFitsFile(sound.c_str()));
  MPic32 pic;
  ASSERT_EQ(pic.Load(sound.c_str(), 32), 0u);
  ASSERT_EQ(pic.Width(), 4);
  ASSERT_EQ(std::abs(pic.Height()), 2);
  const uint8_t* top = pic.Bits() + DibRowBytes(pic.Width(), pic.BitCount());
  const int step = pic.BitCount() / 8;
  EXPECT_EQ((std::vector<int>{top[0], top[step], top[2 * step], top[3 * step]}), (std::vector<int>{0, 64, 128, 255}));
  FreePicLib();
}

// A JPEG whose frame header follows 320 KB of application segments (as
// pictures with large embedded data have) is checked as one whose header
// comes first: the sound picture so placed is read with its size, the same
// picture claiming 60000 x 60000 pixels is refused before the picture
// library sees it.
TEST(PictureCodec, JpegFrameHeaderIsCheckedWhereverItLies) {
  wxInitializer wx;
  LoadPicLib();
  BITMAPINFOHEADER header;
  header.biWidth = 4;
  header.biHeight = 2;
  header.biBitCount = 24;
  const std::vector<uint8_t> rows(static_cast<std::size_t>(DibRowBytes(4, 24)) * 2, 0x80);
  const std::string written = (Folder() / "written.jpg").string();
  uint32_t error = 99;
  ASSERT_EQ(PicFileWrite(written.c_str(), &header, rows.data(), &error), 1);
  std::ifstream in(written, std::ios::binary);
  std::vector<uint8_t> sound((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(sound.size(), 4u);
  // Five segments of 64 KB after the start marker.
  std::vector<uint8_t> segments;
  for (int i = 0; i < 5; ++i) {
    segments.insert(segments.end(), {0xFF, 0xEF, 0xFF, 0xFF});
    segments.resize(segments.size() + 0xFFFD, 0x20);
  }
  sound.insert(sound.begin() + 2, segments.begin(), segments.end());
  std::vector<uint8_t> claim = sound;
  std::size_t frame = 2;
  while (frame + 9 <= claim.size() && !(claim[frame] == 0xFF && claim[frame + 1] == 0xC0))
    frame += 2 + (claim[frame + 2] << 8 | claim[frame + 3]);
  ASSERT_LT(frame + 9, claim.size());
  ASSERT_GT(frame, 256u * 1024);
  for (const std::size_t at : {frame + 5, frame + 7}) claim[at] = 0xEA, claim[at + 1] = 0x60;

  const std::string placed = WriteFile("placed.jpg", sound);
  EXPECT_TRUE(PictureFitsFile(placed.c_str()));
  MPic32 pic;
  ASSERT_EQ(pic.Load(placed.c_str(), 32), 0u);
  EXPECT_EQ(pic.Width(), 4);
  EXPECT_EQ(std::abs(pic.Height()), 2);
  const std::string claiming = WriteFile("claim.jpg", claim);
  EXPECT_FALSE(PictureFitsFile(claiming.c_str()));
  MPic32 refused;
  EXPECT_EQ(refused.Load(claiming.c_str(), 0), 10197u);
  EXPECT_EQ(refused.Bits(), nullptr);
  FreePicLib();
}

TEST(PictureCorpus, DamagedBitmapsAreRefusedOrReadWithinTheirFile) {
  const auto files = corpus::Files("graphics/fuzz_bmp");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    picturedriver::DriveBmp(f.string());
  }
}

TEST(PictureCorpus, DamagedPicturesThroughTheCodecEndInAnErrorOrAPicture) {
  wxInitializer wx;
  LoadPicLib();
  const auto files = corpus::Files("graphics/fuzz_picture");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(picturedriver::DrivePicture(f.string()));
  }
  FreePicLib();
}

}  // namespace
