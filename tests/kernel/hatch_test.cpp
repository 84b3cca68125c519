// The hatch generators against an independent clip: the same pattern lines
// (and dashes, and tile strokes) are clipped by the outline with
// Boost.Geometry, arcs sampled finely, and the drawn pieces must cover the
// same length and lie inside the outline.
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"
#include "kernel/hatch_tiles.h"
#include "tests/kernel/HatchPatternDriver.h"
#include "tests/kernel/HatchShapes.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace hatchtest;

TEST_F(HatchTest, LineFamiliesMatchAnIndependentClipOnEveryShape) {
  // Every pattern on the straight shapes; on the shapes with arcs a solid,
  // a crossed, a dashed and a dash-dot pattern.
  for (const Shape& shape : Shapes()) {
    const BPolygon poly = ToBoost(shape);
    const bool straight = shape.contours[0][0].kind == 'l' && shape.contours[0][1].kind == 'l';
    for (int32_t pattern = 1; pattern <= kLinePatternCount; ++pattern) {
      if (!straight && pattern != 2 && pattern != 12 && pattern != 16 && pattern != 23) continue;
      SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
      Build(outline, shape);
      RecordingDrawer drawer;
      LinienSchraffur hatch(&outline, &drawer);
      ASSERT_EQ(hatch.Draw(pattern), 0) << shape.name << " " << pattern;
      EXPECT_EQ(drawer.depth, 0);
      double expected = 0;
      const int32_t n = ReadHatchPattern(pattern);
      ASSERT_GT(n, 0);
      for (int32_t i = 0; i < n; ++i) {
        HatchLineFamily f;
        GetHatchLineFamily(i, f);
        expected += ExpectedFamily(poly, f);
      }
      EXPECT_NEAR(drawer.Length(), expected, 1e-3 * expected + 1e-6) << shape.name << " pattern " << pattern;
      ExpectInside(drawer, poly, shape.name);
    }
  }
}

TEST_F(HatchTest, TilesMatchAnIndependentClipOfEveryStrokeCopy) {
  for (const Shape& shape : Shapes()) {
    const BPolygon poly = ToBoost(shape);
    bg::model::box<BPoint> box;
    bg::envelope(poly, box);
    for (int32_t pattern = 101; pattern <= 105; ++pattern) {
      // Tiles of a tenth of the shape's unit: the outline comes in tile units.
      std::vector<Shape> scaled{shape};
      const double k = 6.0;
      for (Contour& c : scaled[0].contours)
        for (Step& st : c) {
          st.p *= k;
          st.centre *= k;
          st.a *= k;
          st.b *= k;
        }
      SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
      Build(outline, scaled[0]);
      RecordingDrawer drawer;
      KachelSchraffur tiles(&outline, &drawer);
      ASSERT_EQ(tiles.Draw(pattern), 0);
      const BPolygon big = ToBoost(scaled[0]);
      TilePattern tile;
      ReadTilePattern(pattern, tile);
      double expected = 0;
      for (int i = static_cast<int>(std::floor(box.min_corner().x() * k)) - 1; i <= box.max_corner().x() * k; ++i)
        for (int j = static_cast<int>(std::floor(box.min_corner().y() * k)) - 1; j <= box.max_corner().y() * k; ++j) {
          Vektor2 prev(0, 0);
          for (int q = 0; q < tile.pointCount; ++q) {
            const Vektor2 p(tile.points[q][0], tile.points[q][1]);
            if (tile.codes[q] == 1) expected += Clipped(big, {prev.x + i, prev.y + j}, {p.x + i, p.y + j});
            prev = p;
          }
        }
      EXPECT_NEAR(drawer.Length(), expected, 1e-3 * expected) << shape.name << " tile " << pattern;
      ExpectInside(drawer, big, shape.name);
    }
  }
}

TEST_F(HatchTest, DispatchFillsForPatternZeroAndDrawsNothingBetweenRanges) {
  const Shape shape = Shapes()[0];
  for (const int32_t pattern : {0, 2, 45, 90, 103, 200}) {
    SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
    Build(outline, shape);
    RecordingDrawer drawer;
    drawer.Draw(outline, pattern, 0, nullptr);
    EXPECT_EQ(drawer.fills, pattern == 0 ? 1 : 0) << pattern;
    EXPECT_EQ(drawer.lines.empty(), pattern != 2 && pattern != 103) << pattern;
  }
}

TEST_F(HatchTest, TooFineLinesAskForAFill) {
  struct Coarse : RecordingDrawer {
    int32_t IsTooFine(double length) override { return length < 0.5; }
  };
  SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
  Build(outline, Shapes()[0]);
  Coarse drawer;
  drawer.Draw(outline, 1, 0, nullptr);
  EXPECT_EQ(drawer.fills, 1);
  EXPECT_TRUE(drawer.lines.empty());
}

// A line-pattern file whose pattern 1 is one family, its list at record 5
// (a record is 92 bytes), and the headers of the two shape files.
struct OneFamilyFiles {
  std::string lines = std::string(6 * 92, '\0');
  OneFamilyFiles() {
    Int(0, 1);
    Int(4, kLinePatternCount);
    Int(92, 5);
    Int(4 * 92 + 4, 1);
  }
  void Int(std::size_t at, int32_t v) { std::memcpy(&lines[at], &v, 4); }
  void Double(std::size_t at, double v) { std::memcpy(&lines[at], &v, 8); }
  static std::string Header(const char* tag, int32_t highest) {
    std::string h(tag, 4);
    h.append(8, '\0');
    std::memcpy(&h[8], &highest, 4);
    return h;
  }
  hatchdriver::Files Files() const { return {lines, Header("SC1 ", 50), Header("SC2 ", 100)}; }
};

// A line family whose dashes repeat finer than the device shows is drawn as
// a spacing that fine is: the outline is filled, no dash is drawn one by one.
TEST(HatchPatternFiles, DashesFinerThanTheDeviceAskForAFill) {
  const TempDir dir("hatch-fine-dashes");
  ASSERT_FALSE(dir.Path().empty());
  for (const double dash : {2e-5, 1e-12}) {
    SCOPED_TRACE(dash);
    OneFamilyFiles files;
    files.Double(5 * 92 + 32, 1.0);  // a line every unit
    files.Int(5 * 92 + 40, 2);
    files.Double(5 * 92 + 44, dash);
    files.Double(5 * 92 + 52, dash);
    long pieces = 0;
    int fills = 0;
    EXPECT_TRUE(hatchdriver::Drive(dir.Path().string(), files.Files(), &pieces, &fills));
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(fills, kLinePatternCount);
  }
}

// A line family whose origin lies so far from the outline that the step to
// it is lost in rounding (5.5e60 from it, in steps of 0.1) is drawn as
// the same family with its origin at the outline, in place of stepping
// without end where its spacing no longer moves it.
TEST(HatchPatternFiles, AFamilyFarFromTheOutlineDrawsItsLinesOverIt) {
  const TempDir dir("hatch-far-origin");
  ASSERT_FALSE(dir.Path().empty());
  auto pieces = [&](double y0) {
    OneFamilyFiles files;
    files.Double(5 * 92 + 16, y0);
    files.Double(5 * 92 + 32, 0.1);
    long n = 0;
    EXPECT_TRUE(hatchdriver::Drive(dir.Path().string(), files.Files(), &n));
    return n;
  };
  const long near = pieces(0.2);
  EXPECT_GT(near, 90);
  for (const double far : {-5.5e60, 5.5e60}) EXPECT_EQ(pieces(far), near) << far;
}

// A dashed family whose lines step along themselves so far (1.58e27 a
// line, in dashes of 0.05 and gaps of 0.02) that the dash phase at the outline is lost in
// rounding draws its dashes from the outline on: as many as the same family
// without the step, give or take one a line, in place of stepping through
// the dashes from where the rounding left them (a file of the fuzzer kept
// it busy for hours).
TEST(HatchPatternFiles, DashesOfALineFarAlongItselfStartAtTheOutline) {
  const TempDir dir("hatch-far-dashes");
  ASSERT_FALSE(dir.Path().empty());
  auto pieces = [&](double dx) {
    OneFamilyFiles files;
    files.Double(5 * 92 + 24, dx);
    files.Double(5 * 92 + 32, 1.0);  // a line every unit
    files.Int(5 * 92 + 40, 2);
    files.Double(5 * 92 + 44, 0.05);
    files.Double(5 * 92 + 52, -0.02);
    long n = 0;
    EXPECT_TRUE(hatchdriver::Drive(dir.Path().string(), files.Files(), &n));
    return n;
  };
  const long near = pieces(0.0);
  EXPECT_GT(near, 100);
  for (const double far : {1.58e27, -1.58e27, 1e300}) {
    const long n = pieces(far);
    EXPECT_GE(n, near - 10) << far;
    EXPECT_LE(n, near + 10) << far;
  }
}

// A point that is no finite number makes its path or tile record read as
// empty; the same record with the point finite reads whole.
TEST(HatchPatternFiles, PointsThatAreNoNumberEmptyTheirRecord) {
  const TempDir dir("hatch-bad-points");
  ASSERT_FALSE(dir.Path().empty());
  const std::string saved = GetPfad(kPfadProgram);
  SetPfad(kPfadProgram, dir.Path().string());
  const float nan = std::nanf(""), inf = HUGE_VALF;
  // A negative x, or one that is no number, ends a path pattern's points
  // before the point is looked at.
  struct Case {
    float x, y;
    int32_t pathPoints, tilePoints;
  };
  for (const Case& c : {Case{0.5f, 0.25f, 3, 3}, Case{nan, 0.25f, 1, 0}, Case{0.5f, nan, 0, 0},
                        Case{inf, 0.25f, 0, 0}, Case{0.5f, -inf, 0, 0}, Case{-1.0f, nan, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
    std::string lines(4 * 92, '\0'), paths(2 * 113, '\0'), tiles(2 * 540, '\0');
    const int32_t one = 1, count = kLinePatternCount, highestPath = 51, highestTile = 101;
    std::memcpy(&lines[0], &one, 4);
    std::memcpy(&lines[4], &count, 4);
    std::memcpy(&paths[0], "SC1 ", 4);
    std::memcpy(&paths[8], &highestPath, 4);
    std::memcpy(&tiles[0], "SC2 ", 4);
    std::memcpy(&tiles[8], &highestTile, 4);
    // Path pattern 51: a stroke from (0, 0) to the point, then (1, 0).
    const float path[] = {0, 0, c.x, c.y, 1, 0, -1, 0};
    paths[113] = 1;
    std::memcpy(&paths[113 + 9], path, sizeof path);
    // Tile pattern 101: a move to (0, 0), strokes to (1, 1) and to the point.
    const float tile[] = {0, 0, 1, 1, c.x, c.y};
    std::memcpy(&tiles[540], "\4\1\1", 3);
    std::memcpy(&tiles[540 + 60], tile, sizeof tile);
    std::ofstream(dir.Path() / "VOVU2D.SCR", std::ios::binary).write(lines.data(), std::streamsize(lines.size()));
    std::ofstream(dir.Path() / "VOVU2D.SC1", std::ios::binary).write(paths.data(), std::streamsize(paths.size()));
    std::ofstream(dir.Path() / "VOVU2D.SC2", std::ios::binary).write(tiles.data(), std::streamsize(tiles.size()));
    int32_t status = -1;
    OpenHatchPatternFiles(status);
    ASSERT_EQ(status, 0);
    PathPattern p;
    ReadPathPattern(51, p);
    TilePattern t;
    ReadTilePattern(101, t);
    EXPECT_EQ(p.pointCount, c.pathPoints);
    EXPECT_EQ(p.commandCount, c.pathPoints > 0 ? 1 : 0);
    EXPECT_EQ(p.period, c.pathPoints == 3 ? 1.0 : 0.0);
    EXPECT_EQ(t.pointCount, c.tilePoints);
    for (int32_t i = 0; i < t.pointCount; ++i)
      EXPECT_TRUE(std::isfinite(t.points[i][0]) && std::isfinite(t.points[i][1]));
    CloseHatchPatternFiles();
  }
  ClearPendingError();
  SetPfad(kPfadProgram, saved);
}

TEST(HatchOutline, ScanCrossingsCountVerticesByTheSideRule) {
  std::vector<SchraffurUmriss::Item> items(16);
  SchraffurUmriss square(16, items.data());
  square.Reset();
  for (const Vektor2& p : {Vektor2(0, 0), Vektor2(1, 0), Vektor2(1, 1), Vektor2(0, 1)}) square.AddPoint(p);
  square.Finish();
  Box box;
  OutlineExtent(square, box);
  EXPECT_EQ(SchraffurScanline::Intersect(square, 0.0), 2);
  EXPECT_EQ(SchraffurScanline::Intersect(square, 1.0), 0);
  EXPECT_EQ(PointInOutline(square, {0.0, 0.5}), 2);
  EXPECT_EQ(PointInOutline(square, {0.5, 0.0}), 1);
  EXPECT_EQ(PointInOutline(square, {0.5, 1.0}), 0);
  EXPECT_EQ(PointInOutline(square, {0.5, 0.5}), 1);

  // A diamond touching y = 0 from above at its bottom vertex gives it twice.
  SchraffurUmriss diamond(16, items.data());
  diamond.Reset();
  for (const Vektor2& p : {Vektor2(0, 0), Vektor2(1, 1), Vektor2(0, 2), Vektor2(-1, 1)}) diamond.AddPoint(p);
  diamond.AddPoint({-1, 1});  // the same point twice is kept once
  diamond.Finish();
  EXPECT_EQ(diamond.count, 4);
  ASSERT_EQ(SchraffurScanline::Intersect(diamond, 0.0), 2);
  EXPECT_EQ(SchraffurScanline::Crossings()[0], 0.0);
  EXPECT_EQ(SchraffurScanline::Crossings()[1], 0.0);
  EXPECT_EQ(SchraffurScanline::Intersect(diamond, 2.0), 0);

  SchraffurUmriss::Iterator it(&diamond);
  int32_t kind = 0, open = 0, closing = 0;
  Vektor2 start;
  it.Reset();
  ASSERT_EQ(it.NextContour2D(start, kind), 1);
  while (it.NextLine(kind)) ++open;
  it.Reset();
  it.NextContour2D(start, kind);
  while (it.NextSegmentClosing(kind)) ++closing;
  EXPECT_EQ(open, 3);
  EXPECT_EQ(closing, 4);
}

TEST(HatchPatternFiles, BadFilesStopWithTheirMessage) {
  const std::string saved = GetPfad(kPfadProgram);
  const TempDir tmp("hatchfiles");
  const std::filesystem::path dir = tmp.Path();
  ASSERT_FALSE(dir.empty());
  SetPfad(kPfadProgram, dir.string());
  const auto put = [&](const char* name, std::string bytes) {
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  const auto ints = [](std::initializer_list<int32_t> v, std::size_t size) {
    std::string s(size, '\0');
    std::size_t at = 0;
    for (int32_t x : v) {
      std::memcpy(&s[at], &x, 4);
      at += 4;
    }
    return s;
  };
  int32_t status = 0;
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10095);

  put("VOVU2D.SCR", ints({1, 40}, 92));
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10229);
  EXPECT_EQ(GetPendingMessage().value, -40);

  put("VOVU2D.SCR", ints({1, 41}, 92 * 4));
  // The header and the records of patterns 51 to 90.
  std::string sc1 = "SC1X" + ints({0, 90}, 109) + std::string(40 * 113, '\0');
  put("VOVU2D.SC1", sc1);
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10228);

  sc1[3] = ' ';
  put("VOVU2D.SC1", sc1);
  const std::string tiles5 = std::string(5 * 540, '\0');
  put("VOVU2D.SC2", "SC2 " + ints({2, 0}, 536) + tiles5);
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10229);
  EXPECT_EQ(GetPendingMessage().value, 2);
  EXPECT_EQ(IsPathPatternNumber(90), 1);

  put("VOVU2D.SC2", "SC2 " + ints({-1, 0}, 536) + tiles5);
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 0);
  int32_t lines = 0, paths = 0, tiles = 0;
  GetHatchPatternCounts(lines, paths, tiles);
  EXPECT_EQ(lines, 42);
  EXPECT_EQ(paths, 40);
  EXPECT_EQ(tiles, 5);
  // An index that points nowhere reads as an empty pattern.
  EXPECT_EQ(ReadHatchPattern(7), 0);

  // A header that declares more patterns than its file holds (up to the
  // largest number there is), or a default beyond a file cut short, is
  // refused with the file's name and the number: no pattern choice is
  // made longer than the file.
  struct Case {
    const char* name;
    std::string bytes;
    int32_t value;
  };
  const Case cases[] = {
      {"VOVU2D.SC1", "SC1 " + ints({0, 91}, 109) + std::string(40 * 113, '\0'), 91},
      {"VOVU2D.SC1", "SC1 " + ints({0, 0x7fffffff}, 109), 0x7fffffff},
      {"VOVU2D.SC1", "SC1 " + ints({0, 0}, 109) + std::string(29 * 113 + 112, '\0'), 80},
      {"VOVU2D.SC2", "SC2 " + ints({0, 0x7fffffff}, 536) + tiles5, 0x7fffffff},
      {"VOVU2D.SC2", "SC2 " + ints({0, 106}, 536) + tiles5, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    put("VOVU2D.SC1", sc1);
    put("VOVU2D.SC2", "SC2 " + ints({-1, 0}, 536) + tiles5);
    put(c.name, c.bytes);
    ClearPendingError();
    OpenHatchPatternFiles(status);
    EXPECT_EQ(status, 10227);
    std::string told;
    FormatErrorMessage(told, GetPendingMessage().id, GetPendingMessage().value, GetPendingMessage().text);
    EXPECT_EQ(told, "Fehler beim Laden von " + (dir / c.name).string() + " [" + std::to_string(c.value) + "] !");
  }
  // A number below its range offers no pattern of the kind.
  put("VOVU2D.SC1", "SC1 " + ints({0, 30}, 109));
  put("VOVU2D.SC2", "SC2 " + ints({0, 100}, 536));
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 0);
  GetHatchPatternCounts(lines, paths, tiles);
  EXPECT_EQ(paths, 0);
  EXPECT_EQ(tiles, 0);

  CloseHatchPatternFiles();
  ClearPendingError();
  SetPfad(kPfadProgram, saved);
}

}  // namespace
