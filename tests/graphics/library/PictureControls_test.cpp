// The pictures of the small preview buttons: a compiled macro's picture
// records boxed and drawn, the texture level that fits, and the text style
// sample kept inside its window.
#include "graphics/library/PictureControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "geom/Box.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/RegisterParameters.h"
#include "styles/Stil_Text.h"
#include "support/RegisteredDocument.h"
#include "support/TempFile.h"
#include "tests/graphics/ShippedFonts.h"

namespace {

// A canvas with an output fitted to it, cleared to a colour of no pen.
constexpr uint32_t kBackground = 0x123456;
struct Screen {
  RasterCanvas canvas;
  DcOutput out;
  Screen(int w, int h, const Box& window) : canvas(w, h) {
    canvas.Clear(kBackground);
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, w, h);
    out.SetWindow(window);
  }
  // The drawn pixels' bounds (left, top, right, bottom inclusive); an empty
  // vector when nothing was drawn.
  std::vector<int> Inked() const {
    int x0 = canvas.Width(), y0 = canvas.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.Pixel(x, y) != kBackground) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return {x0, y0, x1, y1};
  }
};

class MacroPicture : public ::testing::Test {
 protected:
  // "M3E ", a word, the offset 16, four bytes, then the records.
  std::string Write(const std::vector<std::vector<int>>& records, const char* magic = "M3E ") {
    std::string bytes(magic, 4);
    const int32_t words[3] = {7, 16, 0};
    bytes.append(reinterpret_cast<const char*>(words), sizeof words);
    for (const auto& r : records)
      for (int b : r) bytes.push_back(static_cast<char>(b));
    const std::filesystem::path path = folder.Path() / ("m" + std::to_string(++files) + ".M3E");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  static std::vector<int> Drawn(const std::string& path) {
    Screen screen(100, 100, Box(0, 0, 1, 1));
    DrawMacroPicture(screen.out, path);
    return screen.Inked();
  }
  TempDir folder{"macro-picture"};
  int files = 0;
};

TEST_F(MacroPicture, ABoxFromTheOriginWhenOnlyTheSecondCornerIsGiven) {
  // Box (0, 0) - (200, 100) in a square: half a pixel a unit, centred with
  // 25 pixels above and below. A line from (0, 50) to (200, 50) lies on the
  // middle row across the whole width.
  const std::vector<int> drawn = Drawn(Write({{2, 200, 100}, {4, 0, 50}, {5, 200, 50}, {9, 0, 0}, {5, 0, 0}}));
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_NEAR(drawn[0], 0, 1);
  EXPECT_NEAR(drawn[2], 99, 1);
  EXPECT_NEAR(drawn[1], 50, 1);
  EXPECT_NEAR(drawn[3], 50, 1) << "nothing after the end record";
}

TEST_F(MacroPicture, LinesBeforeAndAfterTheCornersAreDrawnInTheFittedBox) {
  const std::vector<int> drawn =
      Drawn(Write({{4, 20, 20}, {5, 20, 80}, {1, 0, 0}, {2, 100, 100}, {3, 2, 0}, {4, 40, 50}, {5, 80, 50}, {0, 0, 0}}));
  ASSERT_EQ(drawn.size(), 4u);
  // One unit a pixel, y up: the vertical line at x 20 from y 20 to 80 and
  // the horizontal one at y 50 from x 40 to 80.
  EXPECT_NEAR(drawn[0], 20, 1);
  EXPECT_NEAR(drawn[2], 80, 1);
  EXPECT_NEAR(drawn[1], 100 - 80, 1);
  EXPECT_NEAR(drawn[3], 100 - 20, 1);
}

TEST_F(MacroPicture, NothingForAnotherMagicNoRecordsOrAFileEndingBeforeTheBox) {
  EXPECT_TRUE(Drawn(Write({{1, 0, 0}, {2, 10, 10}, {4, 0, 0}, {5, 10, 10}, {0, 0, 0}}, "M3X ")).empty());
  EXPECT_TRUE(Drawn(Write({{4, 0, 0}, {5, 10, 10}, {2, 10, 10}})).empty()) << "the first corner never came";
  EXPECT_TRUE(Drawn(Write({{1, 5, 5}, {2, 5, 10}, {4, 0, 0}, {5, 10, 10}, {0, 0, 0}})).empty()) << "a flat box";
  EXPECT_TRUE(Drawn((folder.Path() / "missing.M3E").string()).empty());
  // A file without an end record after the corners: drawn to its last record.
  EXPECT_FALSE(Drawn(Write({{1, 0, 0}, {2, 10, 10}, {4, 0, 0}, {5, 10, 10}})).empty());
  // "MBE " and "M2E " are pictures too.
  EXPECT_FALSE(Drawn(Write({{1, 0, 0}, {2, 10, 10}, {4, 0, 0}, {5, 10, 10}, {0, 0, 0}}, "MBE ")).empty());
}

// A texture file: 24-bit levels from the size given down to 1 x 1, each
// level filled with its own grey (level n: 10 n).
std::string WriteTexture(const std::filesystem::path& path, int size) {
  std::string bytes = "AMIP";
  const int32_t head[3] = {1, size, size};
  bytes.append(reinterpret_cast<const char*>(head), sizeof head);
  const double tiles[2] = {1, 1};
  bytes.append(reinterpret_cast<const char*>(tiles), sizeof tiles);
  const int32_t arrangement = 1;
  bytes.append(reinterpret_cast<const char*>(&arrangement), 4);
  int level = 0;
  for (int n = size; n >= 1; n /= 2, ++level) bytes.append(static_cast<std::size_t>(n * n * 3), static_cast<char>(10 * level));
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

TEST(MipMapPreview, TheLargestFittingLevelIsShownCentredPixelForPixel) {
  TempDir folder("mipmap");
  const std::string texture = WriteTexture(folder.Path() / "t.map", 512);
  MipMapLevel level;
  ASSERT_TRUE(ReadFittingMipMapLevel(texture, 100, 100, level));
  EXPECT_EQ(level.width, 64);
  EXPECT_EQ(level.height, 64);
  EXPECT_EQ(level.bits[0], 30) << "level 3";
  ASSERT_TRUE(ReadFittingMipMapLevel(texture, 600, 600, level));
  EXPECT_EQ(level.width, 512) << "a level that fits at once";

  RasterCanvas canvas(100, 100);
  DrawMipMapPreview(canvas, texture, true);
  EXPECT_EQ(canvas.Pixel(50, 50), 0x1E1E1Eu);
  EXPECT_EQ(canvas.Pixel(18, 18), 0x1E1E1Eu);
  EXPECT_EQ(canvas.Pixel(17, 50), 0xFFFFFFu) << "white around the 64 x 64 level";
  EXPECT_EQ(canvas.Pixel(82, 50), 0xFFFFFFu);
  DrawMipMapPreview(canvas, texture, false);
  EXPECT_EQ(canvas.Pixel(50, 50), 0x808080u) << "grey while not shown";

  // Short, foreign and missing files leave the white area.
  std::string bytes;
  {
    std::ifstream in(texture, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(folder.Path() / "short.map", std::ios::binary).write(bytes.data(), 40 + 512 * 512 * 3);
  for (const char* name : {"short.map", "missing.map"}) {
    DrawMipMapPreview(canvas, (folder.Path() / name).string(), true);
    EXPECT_EQ(canvas.Pixel(50, 50), 0xFFFFFFu) << name;
  }
  std::string foreign = bytes;
  foreign[1] = 'X';
  std::ofstream(folder.Path() / "foreign.map", std::ios::binary).write(foreign.data(), 64);
  EXPECT_FALSE(ReadFittingMipMapLevel((folder.Path() / "foreign.map").string(), 100, 100, level));
}

class TextSample : public RegisteredDocument {
 protected:
  void SetUp() override {
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
    RegisteredDocument::SetUp();
  }
  void TearDown() override {
    RegisteredDocument::TearDown();
    CadFontShutdown();
  }
  // The sample in the preview's box fitted into 340 x 200 pixels: 100
  // pixels a unit, the window widened to the right up to x = 3.2.
  static std::vector<int> Drawn(const Stil_Text& style) {
    Screen screen(340, 200, TextStylePreviewBox());
    DrawTextStylePreview(screen.out, style);
    return screen.Inked();
  }
};

TEST_F(TextSample, AWideStyleEndsAtTheWindowsRightEdgeAndANarrowOneKeepsItsSize) {
  Stil_Text narrow;
  narrow.expansion = 0.1;
  const std::vector<int> a = Drawn(narrow);
  ASSERT_EQ(a.size(), 4u);
  // The glyphs one unit high from x = 0 at pixel 20.
  EXPECT_NEAR(a[0], 20, 6);
  EXPECT_LT(a[2], 150);
  EXPECT_GT(a[3] - a[1], 90);

  Stil_Text wide;
  wide.expansion = 5;
  const std::vector<int> b = Drawn(wide);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_LE(b[2], 339) << "shrunk to end at the right edge";
  EXPECT_GT(b[2], 300);
  EXPECT_LT(b[3] - b[1], 30);
}

TEST_F(TextSample, TheCurrentColourStandsForMinusTwoAndNeverFallsBelowOne) {
  Stil_Text style;
  style.expansion = 0.1;
  FindParameter(5008)->SetInt(0);
  style.colour = -2;
  Screen screen(340, 200, TextStylePreviewBox());
  DrawTextStylePreview(screen.out, style);
  EXPECT_EQ(screen.out.Current().lineColour, 1);
  FindParameter(5008)->SetInt(5);
  DrawTextStylePreview(screen.out, style);
  EXPECT_EQ(screen.out.Current().lineColour, 5);
  // A slant of 90 degrees shears by 1.
  style.slant = 90;
  DrawTextStylePreview(screen.out, style);
  EXPECT_DOUBLE_EQ(screen.out.GetTextStyle().yAxis.x, screen.out.GetTextStyle().yAxis.y);
}

}  // namespace
