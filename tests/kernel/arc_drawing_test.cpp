#include "KernelTestEnv.h"
#include "kernel/arc_drawing.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

struct Segment {
  double x1, y1, x2, y2;
};
std::vector<Segment> g_lines;
std::vector<Segment> g_markers;
int g_brackets = 0;
double g_pixels10 = 0.1;

class ArcDrawing : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    g_lines.clear();
    g_markers.clear();
    g_brackets = 0;
    g_pixels10 = 0.1;
    KernelDrawHooks hooks;
    hooks.pixels10 = [] { return g_pixels10; };
    hooks.begin = [] { ++g_brackets; };
    hooks.end = [] { ++g_brackets; };
    hooks.exportLine = [](double a, double b, double c, double d) { g_lines.push_back({a, b, c, d}); };
    hooks.line = hooks.exportLine;
    hooks.marker = [](double x, double y, int32_t kind) { g_markers.push_back({x, y, double(kind), 0}); };
    SetKernelDrawHooks(hooks);
  }
  void TearDown() override {
    SetKernelDrawHooks({});
    KernelTest::TearDown();
  }
};

}  // namespace

TEST_F(ArcDrawing, ArcIsAChainFromStartToEndOnTheCircle) {
  const double m[2] = {0, 0}, s[2] = {1, 0}, e[2] = {0, 1};
  ZEIGBOGEN(m, s, e);
  ASSERT_GT(g_lines.size(), 2u);
  EXPECT_EQ(g_brackets, 2);
  EXPECT_EQ(g_lines.front().x1, 1);
  EXPECT_EQ(g_lines.back().x2, 0);
  EXPECT_EQ(g_lines.back().y2, 1);
  for (size_t i = 0; i + 1 < g_lines.size(); ++i) {
    EXPECT_EQ(g_lines[i].x2, g_lines[i + 1].x1);
    EXPECT_NEAR(std::hypot(g_lines[i].x2, g_lines[i].y2), 1.0, 1e-12);
    // The chord stays within the tolerance of the arc.
    const double mx = (g_lines[i].x1 + g_lines[i].x2) / 2, my = (g_lines[i].y1 + g_lines[i].y2) / 2;
    EXPECT_LT(1.0 - std::hypot(mx, my), 0.01 + 1e-12);
  }
}

TEST_F(ArcDrawing, EqualEndsDrawTheCircleAndTinyArcsAreCapped) {
  const double m[2] = {0, 0}, s[2] = {2, 0};
  ZEIGBOGEN(m, s, s);
  ASSERT_GT(g_lines.size(), 8u);
  double swept = 0;
  for (const Segment& l : g_lines) swept += std::atan2(l.x1 * l.y2 - l.y1 * l.x2, l.x1 * l.x2 + l.y1 * l.y2);
  EXPECT_NEAR(swept, 2 * std::numbers::pi, 1e-9);

  g_lines.clear();
  g_pixels10 = 1e-12;  // a vanishing tolerance
  ZEIGBOGEN(m, s, s);
  EXPECT_EQ(g_lines.size(), 2001u);

  g_lines.clear();
  g_pixels10 = 100;  // the tolerance exceeds the radius: one chord
  const double e[2] = {0, 2};
  ZEIGBOGEN(m, s, e);
  EXPECT_EQ(g_lines.size(), 1u);
  g_lines.clear();
  const double p[2] = {0, 0};
  ZEIGBOGEN(p, p, p);  // radius 0
  EXPECT_EQ(g_lines.size(), 1u);
  g_lines.clear();
  const double nan[2] = {std::numeric_limits<double>::quiet_NaN(), 0};
  ZEIGBOGEN(m, nan, e);
  EXPECT_LE(g_lines.size(), 2001u);
}

TEST_F(ArcDrawing, FiveDegreeStepsAndMarkers) {
  const double m[2] = {0, 0}, s[2] = {1, 0}, e[2] = {-1, 0};
  ZEIGBOGEN5(m, s, e);
  EXPECT_EQ(g_lines.size(), 37u);  // 36 steps of 5 degrees and the closing one

  MARKPKT(1, 2, 3, 4);
  ASSERT_EQ(g_markers.size(), 1u);
  EXPECT_EQ(g_markers[0].x1, 1);
  EXPECT_EQ(g_markers[0].x2, 4);
  CMAKRO.words[0] = 1;  // a macro suppresses drawing
  MARKPKT(1, 2, 3, 4);
  EXPECT_EQ(g_markers.size(), 1u);
}
