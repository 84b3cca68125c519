// The hatch generators against an independent clip: the same pattern lines
// (and dashes, and tile strokes) are clipped by the outline with
// Boost.Geometry, arcs sampled finely, and the drawn pieces must cover the
// same length and lie inside the outline.
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_lines.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_patterns.h"
#include "kernel/hatch_tiles.h"
#include "tests/support/TempFile.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BLine = bg::model::linestring<BPoint>;
using BLines = bg::model::multi_linestring<BLine>;

namespace {

constexpr double kPi = 3.141592653589793;

// Keeps what the generators draw, mapped back into hatch coordinates
// through the rotations they pushed.
class RecordingDrawer : public SchraffurDrawer {
 public:
  struct Segment {
    Vektor2 a, b;
  };
  std::vector<Segment> lines;
  int fills = 0;
  int depth = 0;
  double c = 1, s = 0;

  void PushTransform() override { ++depth; }
  void PopTransform() override { --depth; }
  void PushRotation(double cc, double ss) override {
    c = cc;
    s = ss;
  }
  void PopRotation() override {
    c = 1;
    s = 0;
  }
  void DrawLine(const Vektor2& a, const Vektor2& b) override {
    lines.push_back({{c * a.x - s * a.y, s * a.x + c * a.y}, {c * b.x - s * b.y, s * b.x + c * b.y}});
  }
  void FillOutline(SchraffurUmriss&) override { ++fills; }
  double Length() const {
    double sum = 0;
    for (const Segment& l : lines) sum += Vektor2Distance(l.a, l.b);
    return sum;
  }
};

// One contour of an outline: points with, for each, the segment that leaves it.
struct Step {
  char kind;  // 'l' line, 'a' ccw arc, 'c' cw arc, 'e' elliptic arc
  Vektor2 p;
  Vektor2 centre{}, a{}, b{};
};
using Contour = std::vector<Step>;
struct Shape {
  const char* name;
  std::vector<Contour> contours;
};

// Points along a segment, its end excluded.
void Sample(const Step& st, const Vektor2& end, std::vector<Vektor2>& out) {
  out.push_back(st.p);
  const int n = 720;
  if (st.kind == 'a' || st.kind == 'c') {
    const double r = Vektor2Distance(st.p, st.centre);
    const double a0 = std::atan2(st.p.y - st.centre.y, st.p.x - st.centre.x);
    const double a1 = std::atan2(end.y - st.centre.y, end.x - st.centre.x);
    double sweep = st.kind == 'a' ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += 2 * kPi;
    const int m = std::max(8, static_cast<int>(n * sweep / (2 * kPi)));
    for (int k = 1; k < m; ++k) {
      const double t = a0 + (st.kind == 'a' ? 1 : -1) * sweep * k / m;
      out.push_back({st.centre.x + r * std::cos(t), st.centre.y + r * std::sin(t)});
    }
  } else if (st.kind == 'e') {
    const double det = st.a.x * st.b.y - st.a.y * st.b.x;
    const auto param = [&](const Vektor2& v) {
      const double dx = v.x - st.centre.x, dy = v.y - st.centre.y;
      return std::atan2((st.a.x * dy - st.a.y * dx) / det, (dx * st.b.y - dy * st.b.x) / det);
    };
    const double t0 = param(st.p);
    double sweep = param(end) - t0;
    while (sweep <= 0) sweep += 2 * kPi;
    const int m = std::max(8, static_cast<int>(n * sweep / (2 * kPi)));
    for (int k = 1; k < m; ++k) {
      const double t = t0 + sweep * k / m;
      out.push_back({st.centre.x + st.a.x * std::cos(t) + st.b.x * std::sin(t),
                     st.centre.y + st.a.y * std::cos(t) + st.b.y * std::sin(t)});
    }
  }
}

BPolygon ToBoost(const Shape& shape) {
  BPolygon poly;
  for (std::size_t ci = 0; ci < shape.contours.size(); ++ci) {
    const Contour& c = shape.contours[ci];
    std::vector<Vektor2> pts;
    for (std::size_t i = 0; i < c.size(); ++i) Sample(c[i], c[(i + 1) % c.size()].p, pts);
    bg::model::ring<BPoint> ring;
    for (const Vektor2& p : pts) ring.push_back({p.x, p.y});
    ring.push_back({pts[0].x, pts[0].y});
    if (ci == 0)
      poly.outer() = ring;
    else
      poly.inners().push_back(ring);
  }
  bg::correct(poly);
  return poly;
}

// Builds the hatch outline of a shape over the given item array.
void Build(SchraffurUmriss& o, const Shape& shape) {
  o.Reset();
  for (const Contour& c : shape.contours) {
    o.AddPoint(c[0].p);
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Step& st = c[i];
      const Vektor2& end = c[(i + 1) % c.size()].p;
      const bool last = i + 1 == c.size();
      switch (st.kind) {
        case 'a': o.AddArcCcw(st.centre, end); break;
        case 'c': o.AddArcCw(st.centre, end); break;
        case 'e': o.AddEllipticArc(st.centre, end, st.a, st.b); break;
        default:
          if (!last) o.AddPoint(end);
      }
    }
    o.EndContour();
  }
  o.Finish();
}

std::vector<Shape> Shapes() {
  const double r = 0.6;
  return {
      {"L shape",
       {{{'l', {0.3137, 0.2171}}, {'l', {2.4113, 0.2171}}, {'l', {2.4113, 0.9173}}, {'l', {1.1291, 0.9173}},
         {'l', {1.1291, 2.3319}}, {'l', {0.3137, 2.3319}}}}},
      {"square with islands",
       {{{'l', {0.1031, 0.1177}}, {'l', {2.6031, 0.1177}}, {'l', {2.6031, 2.6177}}, {'l', {0.1031, 2.6177}}},
        {{'l', {0.6113, 0.5071}}, {'l', {1.2113, 0.5071}}, {'l', {1.2113, 1.1071}}, {'l', {0.6113, 1.1071}}},
        {{'l', {1.5021, 1.4011}}, {'l', {2.3021, 1.6011}}, {'l', {1.7021, 2.3011}}}}},
      {"disc with round island",
       {{{'a', {1.3137 + 1.2, 1.2171}, {1.3137, 1.2171}}, {'a', {1.3137 - 1.2, 1.2171}, {1.3137, 1.2171}}},
        {{'c', {1.3137 + 0.4, 1.2171}, {1.3137, 1.2171}}, {'c', {1.3137 - 0.4, 1.2171}, {1.3137, 1.2171}}}}},
      {"rounded corner and notch",
       {{{'l', {0.2111, 0.3123}},
         {'a', {2.2111 - r, 0.3123}, {2.2111 - r, 0.3123 + r}},
         {'l', {2.2111, 0.3123 + r}},
         {'c', {2.2111, 2.4123}, {1.8111, 2.4123}},
         {'l', {1.4111, 2.4123}},
         {'l', {0.2111, 2.4123}}}}},
      {"ellipse",
       {{{'e', {2.5137, 1.2171}, {1.3137, 1.2171}, {1.2, 0.0}, {0.3, 0.8}},
         {'e', {0.1137, 1.2171}, {1.3137, 1.2171}, {-1.2, 0.0}, {-0.3, -0.8}}}}},
  };
}

double Clipped(const BPolygon& poly, const Vektor2& a, const Vektor2& b) {
  BLine line{{a.x, a.y}, {b.x, b.y}};
  BLines out;
  bg::intersection(line, poly, out);
  return bg::length(out);
}

// The lines (and dashes) of one family over the polygon's box, clipped by Boost.
double ExpectedFamily(const BPolygon& poly, const HatchLineFamily& f) {
  bg::model::box<BPoint> box;
  bg::envelope(poly, box);
  const Vektor2 d(std::cos(f.angle), std::sin(f.angle)), n(-d.y, d.x);
  const Vektor2 corners[4] = {{box.min_corner().x(), box.min_corner().y()},
                              {box.max_corner().x(), box.min_corner().y()},
                              {box.min_corner().x(), box.max_corner().y()},
                              {box.max_corner().x(), box.max_corner().y()}};
  double smin = 1e300, smax = -1e300, tmin = 1e300, tmax = -1e300;
  for (const Vektor2& c : corners) {
    smin = std::min(smin, Vektor2Dot(c, n));
    smax = std::max(smax, Vektor2Dot(c, n));
    tmin = std::min(tmin, Vektor2Dot(c, d));
    tmax = std::max(tmax, Vektor2Dot(c, d));
  }
  const Vektor2 p0(f.x0, f.y0);
  const Vektor2 step(f.dx * d.x + f.dy * n.x, f.dx * d.y + f.dy * n.y);
  const double s0 = Vektor2Dot(p0, n);
  double sum = 0;
  for (long k = static_cast<long>(std::floor((smin - s0) / f.dy)) - 1; k <= std::ceil((smax - s0) / f.dy) + 1; ++k) {
    const Vektor2 pk(p0.x + k * step.x, p0.y + k * step.y);
    const double base = Vektor2Dot(pk, d);
    const auto at = [&](double t) { return Vektor2(pk.x + (t - base) * d.x, pk.y + (t - base) * d.y); };
    if (f.dashCount < 2) {
      sum += Clipped(poly, at(tmin - 1), at(tmax + 1));
      continue;
    }
    double t = base + std::floor((tmin - 1 - base) / f.period) * f.period;
    while (t < tmax + 1) {
      for (int i = 0; i < f.dashCount; i += 2) {
        const double dk = f.dashes[i], dn = f.dashes[i + 1];
        if (dk >= 0) {
          sum += Clipped(poly, at(t), at(t + dk));
          t += dk + std::fabs(dn);
        } else {
          t += std::fabs(dk);
          sum += Clipped(poly, at(t), at(t + std::fabs(dn)));
          t += std::fabs(dn);
        }
      }
    }
  }
  return sum;
}

class HatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetPfad(kPfadProgram);
    SetPfad(kPfadProgram, TIRK_DATA_DIR);
    int32_t status = -1;
    OpenHatchPatternFiles(status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    CloseHatchPatternFiles();
    SetPfad(kPfadProgram, saved_);
    ClearPendingError();
  }
  void ExpectInside(const RecordingDrawer& drawer, const BPolygon& poly, const char* what) {
    for (const auto& l : drawer.lines) {
      const BPoint mid((l.a.x + l.b.x) / 2, (l.a.y + l.b.y) / 2);
      if (!bg::within(mid, poly)) {
        ASSERT_LT(bg::distance(mid, poly), 1e-6) << what;
      }
    }
  }
  std::vector<SchraffurUmriss::Item> items_ = std::vector<SchraffurUmriss::Item>(200);
  std::string saved_;
};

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
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hatchfiles_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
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
  std::string sc1 = "SC1X" + ints({0, 90}, 109);
  put("VOVU2D.SC1", sc1);
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10228);

  sc1[3] = ' ';
  put("VOVU2D.SC1", sc1);
  put("VOVU2D.SC2", "SC2 " + ints({2, 0}, 536));
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 10229);
  EXPECT_EQ(GetPendingMessage().value, 2);
  EXPECT_EQ(IsPathPatternNumber(90), 1);

  put("VOVU2D.SC2", "SC2 " + ints({-1, 0}, 536));
  OpenHatchPatternFiles(status);
  EXPECT_EQ(status, 0);
  int32_t lines = 0, paths = 0, tiles = 0;
  GetHatchPatternCounts(lines, paths, tiles);
  EXPECT_EQ(lines, 42);
  EXPECT_EQ(paths, 40);
  EXPECT_EQ(tiles, 5);
  // An index that points nowhere reads as an empty pattern.
  EXPECT_EQ(ReadHatchPattern(7), 0);

  CloseHatchPatternFiles();
  ClearPendingError();
  SetPfad(kPfadProgram, saved);
  std::filesystem::remove_all(dir);
}

}  // namespace
