// Path hatches: symbols placed along lines, rings and path outlines, and
// their strokes clipped to the area, checked against Boost.Geometry's clip of
// the same strokes drawn unclipped (arcs sampled finely).
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "kernel/hatch_path.h"
#include "kernel/hatch_patterns.h"
#include "tests/kernel/HatchShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace hatchtest;

double Sweep(const RecordingDrawer::Arc& a) {
  const Vektor2 u = Vektor2Sub(a.from, a.centre), v = Vektor2Sub(a.to, a.centre);
  double t = std::atan2(Vektor2Cross(u, v), Vektor2Dot(u, v));
  if (t <= 0) t += 2 * kPi;
  return t;
}

double ArcLength(const RecordingDrawer& d) {
  double sum = 0;
  for (const auto& a : d.arcs) sum += Vektor2Distance(a.from, a.centre) * Sweep(a);
  return sum;
}

// The arc as a fine polyline, clipped by Boost.
double ClippedArc(const BPolygon& poly, const RecordingDrawer::Arc& a) {
  const double r = Vektor2Distance(a.from, a.centre);
  const double a0 = std::atan2(a.from.y - a.centre.y, a.from.x - a.centre.x);
  const double sweep = Sweep(a);
  const int n = std::max(16, static_cast<int>(4000 * sweep / (2 * kPi)));
  BLine line;
  for (int k = 0; k <= n; ++k) {
    const double t = a0 + sweep * k / n;
    line.push_back({a.centre.x + r * std::cos(t), a.centre.y + r * std::sin(t)});
  }
  BLines out;
  bg::intersection(line, poly, out);
  return bg::length(out);
}

void ExpectArcsInside(const RecordingDrawer& drawer, const BPolygon& poly, const std::string& what) {
  for (const auto& a : drawer.arcs) {
    const double r = Vektor2Distance(a.from, a.centre);
    const double t = std::atan2(a.from.y - a.centre.y, a.from.x - a.centre.x) + Sweep(a) / 2;
    const BPoint mid(a.centre.x + r * std::cos(t), a.centre.y + r * std::sin(t));
    if (!bg::within(mid, poly)) {
      ASSERT_LT(bg::distance(mid, poly), 1e-4) << what;
    }
  }
}

PathPattern Pattern(std::initializer_list<uint8_t> commands, std::initializer_list<Vektor2> points) {
  PathPattern p;
  for (uint8_t c : commands) p.commands[p.commandCount++] = c;
  for (const Vektor2& v : points) {
    p.points[p.pointCount][0] = v.x;
    p.points[p.pointCount][1] = v.y;
    ++p.pointCount;
  }
  p.period = p.points[p.pointCount - 1][0];
  return p;
}

bool Near(const Vektor2& a, const Vektor2& b) { return Vektor2Distance(a, b) < 1e-9; }

using PathHatchTest = HatchTest;

TEST_F(PathHatchTest, EveryPathPatternAndModeMatchesAnIndependentClipOnEveryShape) {
  struct ModeCase {
    int32_t mode;
    double value;
  };
  // A straight band across the shapes, rings of both senses that cut them,
  // and a whole ring.
  const ModeCase modes[] = {{1, 0.37}, {3, 2.3}, {4, 1.4}, {5, 3.0}};
  for (const Shape& shape : Shapes()) {
    const BPolygon poly = ToBoost(shape);
    const bool curved = shape.contours[0][0].kind != 'l' || shape.contours[0][1].kind != 'l';
    const double tol = curved ? 2e-3 : 1e-9;
    for (int32_t pattern = 51; pattern <= 80; ++pattern) {
      for (const ModeCase& m : modes) {
        const std::string what = std::string(shape.name) + " pattern " + std::to_string(pattern) + " mode " +
                                 std::to_string(m.mode);
        SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
        Build(outline, shape);
        RecordingDrawer drawer;
        double value = m.value;
        drawer.Draw(outline, pattern, m.mode, &value);
        EXPECT_EQ(drawer.depth, 0) << what;
        EXPECT_EQ(drawer.fills, 0) << what;

        // The same layout without clipping.
        RecordingDrawer whole;
        PathHatch free(nullptr, &whole, nullptr);
        Box box;
        OutlineExtent(outline, box);
        double least = 0, greatest = 0;
        switch (m.mode) {
          case 1: free.DrawStraight(pattern, {m.value, 0}, {box.xmin, 0}, {box.xmax, 0}); break;
          case 5: free.DrawRing(pattern, m.value, 1); break;
          default:
            if (OutlineAngularRange(outline, least, greatest))
              free.DrawSector(pattern, m.value, least, greatest, m.mode == 3);
            else
              free.DrawRing(pattern, m.value, m.mode == 3);
        }
        ASSERT_FALSE(whole.lines.empty() && whole.arcs.empty()) << what;
        double lines = 0, arcs = 0;
        for (const auto& l : whole.lines) lines += Clipped(poly, l.a, l.b);
        for (const auto& a : whole.arcs) arcs += ClippedArc(poly, a);
        EXPECT_NEAR(drawer.Length(), lines, tol * lines + 1e-9) << what;
        EXPECT_NEAR(ArcLength(drawer), arcs, 2e-3 * arcs + 1e-6) << what;
        EXPECT_GT(drawer.Length() + ArcLength(drawer), 0.0) << what;
        ExpectInside(drawer, poly, what.c_str());
        ExpectArcsInside(drawer, poly, what);
      }
    }
  }
}

TEST_F(PathHatchTest, ClippedCirclesKeepOnlyTheirPartsInside) {
  // A square (0, 0)-(2, 2): a circle of radius 1.2 about its centre leaves
  // four corner arcs, one of radius 0.5 two half circles; unclipped strokes
  // pass unchanged.
  const Shape square{"square", {{{'l', {0, 0}}, {'l', {2, 0}}, {'l', {2, 2}}, {'l', {0, 2}}}}};
  SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
  Build(outline, square);
  RecordingDrawer big, small, open;
  PathHatch(nullptr, &big, &outline).DrawCircleClipped({1, 1}, {2.2, 1});
  PathHatch(nullptr, &small, &outline).DrawCircleClipped({1, 1}, {1.5, 1});
  ASSERT_EQ(big.arcs.size(), 4u);
  const double corner = 2 * (kPi / 4 - std::acos(1 / 1.2));
  for (const auto& a : big.arcs) EXPECT_NEAR(Sweep(a), corner, 1e-9);
  ASSERT_EQ(small.arcs.size(), 2u);
  EXPECT_NEAR(ArcLength(small), kPi, 1e-12);

  PathHatch unclipped(nullptr, &open, nullptr);
  unclipped.DrawLineClipped({-1, 0.5}, {3, 0.5});
  unclipped.DrawArcClipped({0, 0}, {1, 0}, {0, 1});
  unclipped.DrawCircleClipped({0, 0}, {1, 0});
  ASSERT_EQ(open.lines.size(), 1u);
  ASSERT_EQ(open.arcs.size(), 2u);
  EXPECT_TRUE(Near(open.arcs[1].from, open.arcs[1].to));

  // Clamped to the square, and a stroke shorter than 1e-3 is dropped.
  RecordingDrawer lines;
  PathHatch clipped(nullptr, &lines, &outline);
  clipped.DrawLineClipped({-1, 0.5}, {3, 0.5});
  clipped.DrawLineClipped({0.5, 0.5}, {1.5, 0.7});
  clipped.DrawLineClipped({0.5, 0.5}, {0.5005, 0.5});
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_TRUE(Near(lines.lines[0].a, {0, 0.5}) && Near(lines.lines[0].b, {2, 0.5}));
  EXPECT_TRUE(Near(lines.lines[1].a, {0.5, 0.5}) && Near(lines.lines[1].b, {1.5, 0.7}));
}

TEST(PathSymbols, CommandsDrawTheirStrokes) {
  RecordingDrawer d;
  PathHatch hatch(nullptr, &d, nullptr);
  // Moves and lines, plain and mirrored.
  const PathPattern zigzag = Pattern({4, 1, 1}, {{0, 0}, {1, 1}, {2, 0}});
  hatch.DrawSymbol(zigzag, {5, 0}, 0, 0);
  hatch.DrawSymbol(zigzag, {5, 0}, 1, 0);
  ASSERT_EQ(d.lines.size(), 4u);
  EXPECT_TRUE(Near(d.lines[0].a, {5, 0}) && Near(d.lines[0].b, {6, 1}));
  EXPECT_TRUE(Near(d.lines[1].a, {6, 1}) && Near(d.lines[1].b, {7, 0}));
  EXPECT_TRUE(Near(d.lines[2].b, {6, -1}));

  // A half circle, mirrored into the lower half circle; a full circle with
  // its nine fill-in circles.
  d.arcs.clear();
  const PathPattern half = Pattern({2}, {{1, 0.5}, {0.5, 0.5}, {0, 0.5}});
  hatch.DrawSymbol(half, {0, 0}, 0, 0);
  hatch.DrawSymbol(half, {0, 0}, 1, 0);
  ASSERT_EQ(d.arcs.size(), 2u);
  EXPECT_TRUE(Near(d.arcs[0].from, {1, 0.5}) && Near(d.arcs[0].to, {0, 0.5}));
  EXPECT_TRUE(Near(d.arcs[1].from, {0, -0.5}) && Near(d.arcs[1].to, {1, -0.5}));
  d.arcs.clear();
  hatch.DrawSymbol(Pattern({2, 3}, {{1, 0.5}, {0.5, 0.5}, {1, 0.5}}), {0, 0}, 0, 0);
  ASSERT_EQ(d.arcs.size(), 10u);
  for (std::size_t i = 0; i < d.arcs.size(); ++i) {
    EXPECT_TRUE(Near(d.arcs[i].from, d.arcs[i].to));
    EXPECT_NEAR(Vektor2Distance(d.arcs[i].from, d.arcs[i].centre), i == 0 ? 0.5 : 0.05 * i, 1e-12);
  }

  // Two strokes and the nine between them.
  d.lines.clear();
  hatch.DrawSymbol(Pattern({4, 1, 4, 1, 3}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}), {0, 0}, 0, 0);
  ASSERT_EQ(d.lines.size(), 11u);
  std::vector<double> xs;
  for (const auto& l : d.lines) {
    EXPECT_NEAR(l.a.x, l.b.x, 1e-12);
    xs.push_back(l.a.x);
  }
  std::sort(xs.begin(), xs.end());
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(xs[i], i / 10.0, 1e-12);

  // Cut at the start line x = 0: the part on its right stays, a stroke on it goes.
  d.lines.clear();
  hatch.startLine[0] = {0, 0};
  hatch.startLine[1] = {0, 1};
  hatch.DrawSymbol(Pattern({4, 1}, {{-1, 0.5}, {1, 0.5}}), {0, 0}, 0, 1);
  hatch.DrawSymbol(Pattern({4, 1}, {{0, 0.2}, {0, 0.8}}), {0, 0}, 0, 1);
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_TRUE(Near(d.lines[0].a, {0, 0.5}) && Near(d.lines[0].b, {1, 0.5}));
}

TEST(PathBands, StraightElementsLaySymbolsFromTheirStartAndCutThemAtTheEndLines) {
  // Symbols of period 3 drawn as one stroke across the band's middle, so
  // each stroke shows where its symbol stands and where it was cut.
  struct Case {
    Vektor2 startFar, endFar;
    std::vector<std::pair<double, double>> strokes;
  };
  const Case cases[] = {
      {{0, 1}, {10, 1}, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}},
      {{-1.5, 1}, {10, 1}, {{-0.75, 0}, {0, 3}, {3, 6}, {6, 9}, {9, 10}}},
      {{1, 1}, {10, 1}, {{0.5, 3}, {3, 6}, {6, 9}, {9, 10}}},
      {{0, 1}, {8, 1}, {{0, 3}, {3, 6}, {6, 9}}},
  };
  for (const Case& c : cases) {
    RecordingDrawer d;
    PathHatch hatch(nullptr, &d, nullptr);
    hatch.pattern = Pattern({4, 1}, {{0, 0.5}, {3, 0.5}});
    hatch.startLine[0] = {0, 0};
    hatch.startLine[1] = c.startFar;
    hatch.endLine[0] = {10, 0};
    hatch.endLine[1] = c.endFar;
    hatch.LaySegment({0, 0}, {10, 0});
    ASSERT_EQ(d.lines.size(), c.strokes.size()) << c.startFar.x << " " << c.endFar.x;
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
      EXPECT_NEAR(d.lines[i].a.x, c.strokes[i].first, 1e-12);
      EXPECT_NEAR(d.lines[i].b.x, c.strokes[i].second, 1e-12);
    }
  }
}

TEST_F(PathHatchTest, StraightBandKeepsItsPhaseFromTheReferencePoint) {
  // Pattern 55: strokes across the band at 0 and half of its period (0.9,
  // as stored in the file's single precision).
  PathPattern p55;
  ReadPathPattern(55, p55);
  const double period = p55.period, half = p55.points[2][0];
  ASSERT_NEAR(period, 0.9, 1e-6);
  ASSERT_NEAR(half, period / 2, 1e-12);
  RecordingDrawer d;
  PathHatch hatch(nullptr, &d, nullptr);
  EXPECT_EQ(hatch.DrawStraight(55, {1, 0}, {-5, 0}, {5, 0}), 0);
  ASSERT_FALSE(d.lines.empty());
  double lo = 1e9, hi = -1e9;
  for (const auto& l : d.lines) {
    const double k = (l.a.x - 1) / half;
    EXPECT_NEAR(k, std::round(k), 1e-9);
    lo = std::min(lo, l.a.x);
    hi = std::max(hi, l.a.x);
  }
  // The first symbol covers the start, the last reaches the end.
  EXPECT_NEAR(lo, 1 - 7 * period, 1e-9);
  EXPECT_NEAR(hi, 1 + 4 * period + half, 1e-9);
  RecordingDrawer none;
  EXPECT_EQ(PathHatch(nullptr, &none, nullptr).DrawStraight(55, {1, 0}, {2, 2}, {2, 2}), 0);
  EXPECT_TRUE(none.lines.empty());
}

TEST(PathBands, SymbolsAreFittedToTheRing) {
  struct Case {
    double radius;
    int32_t ccw;
    bool fits;
    double inner, outer;
  };
  const Case cases[] = {{1.5, 0, true, 1.5, 2.5}, {1.5, 1, false, 0, 0}, {2.0, 1, true, 1.0, 2.0}};
  RecordingDrawer d;
  PathHatch hatch(nullptr, &d, nullptr);
  hatch.pattern = Pattern({4, 1}, {{0, 0}, {1, 1}});
  for (const Case& c : cases) {
    ASSERT_EQ(hatch.FitToCircle(c.radius, c.ccw), c.fits) << c.radius;
    if (!c.fits) continue;
    EXPECT_DOUBLE_EQ(hatch.innerRadius, c.inner);
    EXPECT_DOUBLE_EQ(hatch.outerRadius, c.outer);
    // The far corners of a symbol on its chord touch the outer circle.
    const double half = hatch.scaled.period / 2;
    EXPECT_NEAR(std::hypot(half, c.inner + hatch.scaled.height), c.outer, 1e-12);
  }
  // Period 1 on a clockwise ring of radius 10: 63 whole steps in a turn.
  ASSERT_TRUE(hatch.FitToCircle(10, 0));
  const double s = (-20 + std::sqrt(400 + 4 * 1.25 * 21)) / 2.5;
  EXPECT_NEAR(hatch.scaled.period, s, 1e-12);
  EXPECT_LT(hatch.sinStep, 0);
  EXPECT_EQ(static_cast<int>(std::floor(2 * kPi / std::acos(hatch.cosStep))), 63);
}

TEST_F(PathHatchTest, BandsAlongAnOutlineMeetAtTheirMitres) {
  // Pattern 56: one rising stroke (0, 0)-(0.5, 1) per unit period. The path
  // (0, 0), (4, 0), (4, 4) is drawn as two elements; the closing segment is
  // not. Expected: each element's strokes, whole periods from its start,
  // clipped by Boost to that element's half of the band, split at the mitre
  // (4, 0)-(3, 1).
  const Shape path{"corner", {{{'l', {0, 0}}, {'l', {4, 0}}, {'l', {4, 4}}}}};
  SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
  Build(outline, path);
  RecordingDrawer d;
  PathHatch hatch(&outline, &d, nullptr);
  ASSERT_EQ(hatch.DrawAlongOutline(56), 0);
  EXPECT_EQ(d.depth, 0);
  const auto quad = [](std::initializer_list<Vektor2> pts) {
    Shape s{"", {{}}};
    for (const Vektor2& p : pts) s.contours[0].push_back({'l', p});
    return ToBoost(s);
  };
  const BPolygon first = quad({{0, 0}, {4, 0}, {3, 1}, {0, 1}});
  const BPolygon second = quad({{4, 0}, {4, 4}, {3, 4}, {3, 1}});
  double expected = 0;
  for (int k = -2; k <= 6; ++k) {
    expected += Clipped(first, {double(k), 0}, {k + 0.5, 1});
    expected += Clipped(second, {4, double(k)}, {3, k + 0.5});
  }
  EXPECT_NEAR(d.Length(), expected, 1e-9);
  const BPolygon band = quad({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {0, 1}});
  ExpectInside(d, band, "corner");

  // A single straight element: five whole symbols, square at both ends.
  const Shape line{"line", {{{'l', {0, 0}}, {'l', {5, 0}}}}};
  Build(outline, line);
  RecordingDrawer straight;
  PathHatch(&outline, &straight, nullptr).DrawAlongOutline(56);
  EXPECT_EQ(straight.lines.size(), 5u);
  EXPECT_NEAR(straight.Length(), 5 * std::sqrt(1.25), 1e-9);
}

TEST_F(PathHatchTest, AngularRangeOfAnOutlineSeenFromTheOrigin) {
  // The counter-clockwise half circle about (10, 0) and the line back.
  std::vector<SchraffurUmriss::Item> items(16);
  SchraffurUmriss half(16, items.data());
  half.Reset();
  half.AddPoint({10, -1});
  half.AddArcCcw({10, 0}, {10, 1});
  half.Finish();
  double lo = 0, hi = 0;
  ASSERT_EQ(OutlineAngularRange(half, lo, hi), 1);
  EXPECT_NEAR(lo, -std::atan(0.1), 1e-12);
  EXPECT_NEAR(hi, std::atan(0.1), 1e-12);

  // An outline around the origin winds a full turn: the ring is drawn whole.
  SchraffurUmriss around(static_cast<int32_t>(items_.size()), items_.data());
  Build(around, {"", {{{'l', {-3, -3}}, {'l', {3, -3}}, {'l', {3, 3}}, {'l', {-3, 3}}}}});
  EXPECT_EQ(OutlineAngularRange(around, lo, hi), 0);

  // Another mode draws nothing and does not fill; a band too fine is filled.
  RecordingDrawer nothing;
  double v = 2;
  nothing.Draw(around, 51, 2, &v);
  EXPECT_TRUE(nothing.lines.empty() && nothing.arcs.empty());
  EXPECT_EQ(nothing.fills, 0);
  struct Coarse : RecordingDrawer {
    int32_t IsTooFine(double) override { return 1; }
  };
  Coarse coarse;
  coarse.Draw(around, 51, 5, &v);
  EXPECT_EQ(coarse.fills, 1);
  EXPECT_TRUE(coarse.lines.empty());
}

// The bands along the curved outlines, bit for bit: an FNV-1a hash of every
// drawn line and arc for each path pattern. The strokes meet at the mitres of
// lines with arcs and of arcs with arcs, which no check above measures; the
// values were taken before the mitre code was shared.
uint64_t Mix(uint64_t h, double d) {
  uint64_t v = 0;
  std::memcpy(&v, &d, sizeof v);
  for (int b = 0; b < 8; ++b) {
    h ^= (v >> (8 * b)) & 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

TEST_F(PathHatchTest, BandsAlongCurvedOutlinesAreUnchanged) {
  const struct {
    const char* shape;
    uint64_t hash;
  } cases[] = {{"disc with round island", 16714763329727612389ull},
               {"rounded corner and notch", 62191287192982439ull},
               {"ellipse", 3177367177903309571ull}};
  for (const auto& c : cases) {
    const auto shapes = Shapes();
    const auto shape =
        std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.name == std::string(c.shape); });
    ASSERT_NE(shape, shapes.end());
    uint64_t h = 14695981039346656037ull;
    for (int32_t pattern = 51; pattern <= 80; ++pattern) {
      SchraffurUmriss outline(static_cast<int32_t>(items_.size()), items_.data());
      Build(outline, *shape);
      RecordingDrawer d;
      h = Mix(h, PathHatch(&outline, &d, nullptr).DrawAlongOutline(pattern));
      for (const auto& l : d.lines) h = Mix(Mix(Mix(Mix(h, l.a.x), l.a.y), l.b.x), l.b.y);
      for (const auto& a : d.arcs)
        h = Mix(Mix(Mix(Mix(Mix(Mix(h, a.centre.x), a.centre.y), a.from.x), a.from.y), a.to.x), a.to.y);
    }
    EXPECT_EQ(h, c.hash) << c.shape;
  }
}

}  // namespace
