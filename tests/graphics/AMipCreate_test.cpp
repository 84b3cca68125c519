// Texture files made from pictures: header, level sizes and averages, the
// black rule, the pixel type, and what a failure leaves behind.

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "app/PicFile.h"
#include "graphics/realtime/AMipKonvert.h"
#include "graphics/realtime/MapNeu.h"
#include "platform/dib.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Pictures the test makes up, by path: size, depth and a pixel function
// (blue, green, red, alpha; column and row from the bottom).
struct Picture {
  int32_t width = 0, height = 0, bits = 24;
  std::function<std::array<uint8_t, 4>(int, int)> pixel;
};

class FakeCodec : public PicCodec {
 public:
  std::map<std::string, Picture> pictures;
  int GetInfo(const char* path, int32_t* w, int32_t* h, int32_t* bits, uint32_t* error) override {
    const auto it = pictures.find(path);
    if (it == pictures.end()) {
      *error = 1;
      return 0;
    }
    *w = it->second.width, *h = it->second.height, *bits = it->second.bits, *error = 0;
    return 1;
  }
  int Read(const char* path, void* bits, uint32_t size, RGBQUAD*, int32_t, uint32_t* error) override {
    const Picture& p = pictures.at(path);
    const int bytes = p.bits / 8;
    const int32_t stride = DibRowBytes(p.width, p.bits);
    if (size < static_cast<uint32_t>(stride * p.height)) {
      *error = 20;
      return 0;
    }
    auto* out = static_cast<uint8_t*>(bits);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) std::memcpy(out + y * stride + x * bytes, p.pixel(x, y).data(), bytes);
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
};

struct Level {
  int32_t width, height;
  std::vector<uint8_t> bytes;
};

// The file read back by its layout: header fields, then the levels.
struct MapFile {
  int32_t type = 0, width = 0, height = 0, arrangement = 0;
  double tileWidth = 0, tileHeight = 0;
  std::vector<Level> levels;
  bool trailer = false;
};

MapFile ReadMap(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  MapFile m;
  if (s.size() < 40 || s.compare(0, 4, "AMIP") != 0) return m;
  const auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
  };
  const auto f64 = [&](size_t at) {
    double v;
    std::memcpy(&v, s.data() + at, 8);
    return v;
  };
  m.type = i32(4), m.width = i32(8), m.height = i32(12), m.tileWidth = f64(16), m.tileHeight = f64(24);
  m.arrangement = i32(32);
  const int bytes = m.type == 2 ? 4 : 3;
  size_t at = 36;
  for (int32_t w = m.width, h = m.height;; w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
    const size_t n = static_cast<size_t>(w) * h * bytes;
    if (at + n > s.size()) return m;
    m.levels.push_back({w, h, std::vector<uint8_t>(s.begin() + static_cast<std::ptrdiff_t>(at),
                                                   s.begin() + static_cast<std::ptrdiff_t>(at + n))});
    at += n;
    if (w == 1 && h == 1) break;
  }
  m.trailer = at + 4 == s.size() && s.compare(at, 4, "AMIP") == 0;
  return m;
}

class AMipCreateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindPicCodec(&codec);
    ClearPendingError();
  }
  void TearDown() override {
    BindPicCodec(nullptr);
    ClearPendingError();
  }
  std::string Add(const std::string& name, Picture p) {
    const std::string path = (dir.Path() / name).string();
    codec.pictures[path] = std::move(p);
    return path;
  }
  FakeCodec codec;
  TempDir dir{"amip"};
};

const auto kGrey = [](int, int) { return std::array<uint8_t, 4>{10, 20, 30, 255}; };

// Level 0 is the largest powers of two not above the picture's size, the
// chain ends at 1 x 1, the file is 40 bytes plus its levels.
TEST_F(AMipCreateTest, LevelsHalveDownToOnePixel) {
  struct Case {
    int32_t w, h;
    std::vector<std::array<int32_t, 2>> levels;
  } cases[] = {
      {300, 200, {{256, 128}, {128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
      {1, 1, {{1, 1}}},
      {1, 200, {{1, 128}, {1, 64}, {1, 32}, {1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const std::string picture = Add("p.bmp", {c.w, c.h, 24, kGrey});
    const std::string target = (dir.Path() / "p.map").string();
    ASSERT_TRUE(AMipCreate(picture, target, 2.5, 0.75, 3));
    const MapFile m = ReadMap(target);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.tileWidth, 2.5);
    EXPECT_EQ(m.tileHeight, 0.75);
    EXPECT_EQ(m.arrangement, 3);
    ASSERT_EQ(m.levels.size(), c.levels.size());
    size_t total = 40;
    for (size_t k = 0; k < c.levels.size(); ++k) {
      EXPECT_EQ(m.levels[k].width, c.levels[k][0]);
      EXPECT_EQ(m.levels[k].height, c.levels[k][1]);
      total += m.levels[k].bytes.size();
      for (size_t i = 0; i < m.levels[k].bytes.size(); i += 3)
        ASSERT_EQ((std::vector<uint8_t>(m.levels[k].bytes.begin() + i, m.levels[k].bytes.begin() + i + 3)),
                  (std::vector<uint8_t>{10, 20, 30}));
    }
    EXPECT_TRUE(m.trailer);
    EXPECT_EQ(std::filesystem::file_size(target), total);
  }
}

// Level 0 of a 3 x 1 picture (2 x 1) takes column 0, then columns 1 and 2
// averaged with truncation; level 1 averages all three. Pure black turns
// 1, 1, 1 while 0, 0, 1 stays; a 32-bit picture keeps its alpha averages.
TEST_F(AMipCreateTest, CellsAverageTheirPixelsAndBlackIsLifted) {
  using Px = std::array<uint8_t, 4>;
  struct Case {
    int bits;
    std::vector<Px> pixels;
    int32_t type;
    std::vector<uint8_t> level0, level1;
  } cases[] = {
      {24, {{0, 0, 0, 0}, {0, 0, 1, 0}, {9, 4, 2, 0}}, 1, {1, 1, 1, 4, 2, 1}, {3, 1, 1}},
      {32, {{0, 0, 0, 0}, {0, 0, 1, 100}, {9, 4, 2, 201}}, 2, {1, 1, 1, 0, 4, 2, 1, 150}, {3, 1, 1, 100}},
      {24, {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}}, 1, {1, 1, 1, 0, 0, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    const std::string picture = Add("q.bmp", {3, 1, c.bits, [&](int x, int) { return c.pixels[x]; }});
    const std::string target = (dir.Path() / "q.map").string();
    ASSERT_TRUE(AMipCreate(picture, target, 1, 1, 1));
    const MapFile m = ReadMap(target);
    EXPECT_EQ(m.type, c.type);
    ASSERT_EQ(m.levels.size(), 2u);
    EXPECT_EQ(m.levels[0].bytes, c.level0);
    EXPECT_EQ(m.levels[1].bytes, c.level1);
    // The program's own reader takes the header.
    AMipHeader header;
    ASSERT_TRUE(AMipReadHeader(target, header));
    EXPECT_EQ(header.bitsPerPixel, c.bits);
  }
}

// An unreadable picture gives the codec's message with its path; a folder
// that cannot take the file gives 10091 with the target; an earlier file
// stays untouched, and no work file is left in the folder.
TEST_F(AMipCreateTest, FailuresReportAndKeepTheEarlierFile) {
  const std::string target = (dir.Path() / "old.map").string();
  { std::ofstream(target) << "earlier"; }
  EXPECT_FALSE(AMipCreate((dir.Path() / "none.bmp").string(), target, 1, 1, 1));
  EXPECT_EQ(GetPendingMessage().id, 10091);
  EXPECT_EQ(GetPendingMessage().text, (dir.Path() / "none.bmp").string());

  ClearPendingError();
  const std::string picture = Add("r.bmp", {4, 4, 24, kGrey});
  EXPECT_FALSE(AMipCreate(picture, (dir.Path() / "missing" / "r.map").string(), 1, 1, 1));
  EXPECT_EQ(GetPendingMessage().id, 10091);

  // The work file is made beside the target: a folder without the write
  // right refuses it and the file there stays as it was.
  ClearPendingError();
  const std::filesystem::path locked = dir.Path() / "locked";
  std::filesystem::create_directory(locked);
  const std::string kept = (locked / "kept.map").string();
  { std::ofstream(kept) << "earlier"; }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(locked.c_str(), W_OK) != 0) {  // not when the tests run as the superuser
    EXPECT_FALSE(AMipCreate(picture, kept, 1, 1, 1));
    EXPECT_EQ(GetPendingMessage().id, 10091);
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
  std::ifstream old(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "earlier");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
}

// The dialog's values and boxes, scripted.
struct ScriptedDialog : MapNeuHost {
  std::map<int32_t, std::string> texts;
  std::string chosen;  // what the file dialogs answer
  std::string startFolder, startFile, filter;
  bool overwrite = false;
  std::vector<std::string> shown;
  std::string Text(int32_t id) override { return texts[id]; }
  void SetText(int32_t id, const std::string& text) override { texts[id] = text; }
  double Number(int32_t id, double fallback) override { return id == 5227 ? 2.0 : fallback; }
  int32_t Choice(int32_t, int32_t fallback) override { return fallback; }
  std::string ChoosePicture(const std::string& folder, const std::string& file, const std::string& f) override {
    startFolder = folder, startFile = file, filter = f;
    return chosen;
  }
  std::string ChooseTextureMap(const std::string& folder, const std::string& file, const std::string& f) override {
    return ChoosePicture(folder, file, f);
  }
  bool AskOverwrite(const std::string& path) override {
    shown.push_back("ask " + path);
    return overwrite;
  }
  void ShowCreated(const std::string& text) override { shown.push_back(text); }
  void ShowPending() override {
    if (GetPendingMessage().id != 0) shown.push_back("message " + std::to_string(GetPendingMessage().id));
    ClearPendingError();
  }
};

// A chosen picture proposes a texture file of its name, in the MAP folder
// or in the folder of the texture file so far; a cancelled choice changes
// nothing; the next choice starts at the picture chosen.
TEST_F(AMipCreateTest, ChosenPictureProposesTheTextureFile) {
  ScriptedDialog d;
  d.chosen = "/bilder/holz.jpg";
  MapNeuChoosePicture(d);
  EXPECT_EQ(d.startFolder, GetPfad(44));
  EXPECT_EQ(d.startFile, "");
  EXPECT_EQ(d.filter, "Alle Formate|*.bmp;*.jpg;*.tif;*.png;*.gif;*.tga;*.pcx||");
  EXPECT_EQ(d.texts[5224], "/bilder/holz.jpg");
  EXPECT_EQ(d.texts[5225], (std::filesystem::path(GetPfad(45)) / "holz.map").string());

  d.texts[5225] = "/andere/stein.map";
  d.chosen = "/bilder/ziegel.png";
  MapNeuChoosePicture(d);
  EXPECT_EQ(d.startFolder, "/bilder");
  EXPECT_EQ(d.startFile, "holz.jpg");
  EXPECT_EQ(d.texts[5225], "/andere/ziegel.map");

  d.chosen.clear();
  MapNeuChoosePicture(d);
  MapNeuChooseTextureMap(d);
  EXPECT_EQ(d.texts[5224], "/bilder/ziegel.png");
  EXPECT_EQ(d.texts[5225], "/andere/ziegel.map");
  EXPECT_EQ(d.startFile, "ziegel.map");
  EXPECT_EQ(d.filter, "Texture-Map(*.map)|*.map||");
}

// Creating: a missing picture gives 10095 and writes nothing; an existing
// texture file is overwritten only when the user agrees; success shows both
// paths.
TEST_F(AMipCreateTest, CreateButtonAsksBeforeOverwritingAndReports) {
  ScriptedDialog d;
  const std::string map = (dir.Path() / "t.map").string();
  d.texts[5224] = (dir.Path() / "missing.bmp").string();
  d.texts[5225] = map;
  MapNeuCreate(d);
  EXPECT_EQ(d.shown, (std::vector<std::string>{"message 10095"}));
  EXPECT_FALSE(std::filesystem::exists(map));

  const std::string picture = Add("t.bmp", {2, 2, 24, kGrey});
  { std::ofstream(picture) << "picture"; }  // the file exists; the codec makes it up
  d.texts[5224] = picture;
  d.shown.clear();
  MapNeuCreate(d);
  EXPECT_EQ(d.shown, (std::vector<std::string>{"Neue Textur erstellt!\n\n" + picture + "\n--->\n" + map}));
  EXPECT_EQ(ReadMap(map).tileWidth, 2.0);

  d.shown.clear();
  { std::ofstream(map) << "earlier"; }
  MapNeuCreate(d);
  EXPECT_EQ(d.shown, (std::vector<std::string>{"ask " + map}));
  EXPECT_EQ(std::filesystem::file_size(map), 7u);
  d.overwrite = true;
  MapNeuCreate(d);
  EXPECT_TRUE(ReadMap(map).trailer);
}

}  // namespace
