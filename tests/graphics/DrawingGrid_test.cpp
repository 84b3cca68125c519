#include "graphics/DrawingGrid.h"

#include "graphics/DcOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/RasterCanvas.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "model/ModelState.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/support/FreshDrawingGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr uint32_t kWhite = 0xFFFFFF;

// The grid's parameters by kernel number (the id less 5000).
class GridParameters : public KernelServices {
 public:
  double GETPAR(int32_t n) override { return values.count(n) ? values[n] : 0.0; }
  int32_t IGTPAR(int32_t n) override { return static_cast<int32_t>(std::lround(GETPAR(n))); }
  void PUTPAR(int32_t n, double value) override { values[n] = value; }
  std::map<int32_t, double> values{{42, 1},        {43, 1}, {44, 0}, {45, 90 * kDeg}, {46, 2}, {47, 1},
                                   {48, 0.5},      {49, 2}, {1005, 6}};
};

// A 101 x 101 canvas showing the world (0, 0)-(100, 100) at one pixel per
// unit; the top view with the view box (0, 0)-(10, 10) unless a test sets another.
class DrawingGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelState();
    m_previousServices = SetKernelServices(&params);
    m_previousOutput = g_curOutput;
    DrawOntoCanvas(out, canvas);
    g_curOutput = &out;
    SetViewBox(0, 0, 10, 10);
  }
  void TearDown() override {
    g_curOutput = m_previousOutput;
    SetKernelServices(m_previousServices);
    ResetModelState();
  }
  static void SetViewBox(double x0, double y0, double x1, double y1) {
    double* b = CALLG.view.windows[0];
    b[0] = x0;
    b[1] = y0;
    b[2] = x1;
    b[3] = y1;
  }
  // Defines the grid at the picked point; the error.
  int32_t Define(double x, double y) {
    int32_t error = -1;
    RASTERDEF(x, y, error);
    return error;
  }
  uint32_t At(int x, int y) const { return canvas.Pixel(x, 100 - y); }
  int Painted() const {
    int n = 0;
    for (int i = 0; i < 101 * 101; ++i) n += canvas.Pixels()[i] != kWhite;
    return n;
  }

  GridParameters params;
  RasterCanvas canvas{101, 101};
  DcOutput out;

 private:
  // Each test starts with the grid off, whatever the one before left.
  FreshDrawingGrid m_grid;
  KernelServices* m_previousServices = nullptr;
  GraphikOutput* m_previousOutput = nullptr;
};

void ExpectPoint(const double* p, double x, double y, double z) {
  EXPECT_NEAR(p[0], x, 1e-9);
  EXPECT_NEAR(p[1], y, 1e-9);
  EXPECT_NEAR(p[2], z, 1e-9);
}

}  // namespace

// Angles 0 and 90 degrees, d-X 2 and d-Y 1, picked at (3.3, 4.6) in the box
// (0, 0)-(10, 10): horizontal lines 1 apart through y = 4.6 and vertical
// lines 2 apart through x = 3.3, each family reaching past the box on all
// sides.
TEST_F(DrawingGridTest, DefinitionCoversTheBoxAnchoredAtThePickedPoint) {
  ASSERT_EQ(Define(3.3, 4.6), 0);
  const DrawingGrid& g = CurrentDrawingGrid();
  ExpectPoint(g.origin, 3.3, 4.6, 0.5);
  ExpectPoint(g.g0, -0.7, -0.4, 0.5);
  ExpectPoint(g.g1, 11.3, -0.4, 0.5);
  ExpectPoint(g.g2, -0.7, 10.6, 0.5);
  ExpectPoint(g.v1, 0, 1, 0);
  ExpectPoint(g.v2, 2, 0, 0);
  EXPECT_EQ(g.count1, 12);
  EXPECT_EQ(g.count2, 7);
  EXPECT_EQ(g.drawn, 1);
  EXPECT_EQ(params.values[42], 2);
  // The grid matrices carry the grid height.
  EXPECT_DOUBLE_EQ(g.inverse[14], 0.5);

  // Negative spacings are their absolute values; a point far outside the
  // box keeps the pattern anchored at it.
  params.values[46] = -2;
  params.values[47] = -1;
  ASSERT_EQ(Define(3.3 + 2 * 40, 4.6 - 1 * 30), 0);
  const double x0 = g.g0[0], y0 = g.g0[1];
  EXPECT_NEAR(std::remainder(x0 - 3.3, 2.0), 0, 1e-9);
  EXPECT_NEAR(std::remainder(y0 - 4.6, 1.0), 0, 1e-9);
  EXPECT_LE(x0, 0);
  EXPECT_LE(y0, 0);
  EXPECT_GE(g.g1[0], 10);
  EXPECT_GE(g.g2[1], 10);
}

TEST_F(DrawingGridTest, EqualAnglesOrNoSpacingLeaveTheGridAsItWas) {
  ASSERT_EQ(Define(3.3, 4.6), 0);
  const DrawingGrid before = CurrentDrawingGrid();
  params.values[45] = 0;
  EXPECT_EQ(Define(1, 1), 14);
  // Half a turn apart, either way: the families would be parallel.
  for (const double a : {180.0, -180.0, 540.0}) {
    params.values[45] = a * kDeg;
    EXPECT_EQ(Define(1, 1), 14) << a;
  }
  params.values[45] = 90 * kDeg;
  params.values[46] = 0;
  EXPECT_EQ(Define(1, 1), 281);
  EXPECT_EQ(std::memcmp(&before, &CurrentDrawingGrid(), sizeof before), 0);
}

// Crossings and lines against hand-computed points of the grid above
// (vertical lines at x = -0.7 + 2k, horizontal ones at y = -0.4 + k).
TEST_F(DrawingGridTest, SnapsToTheNearestCrossingAndLine) {
  ASSERT_EQ(Define(3.3, 4.6), 0);
  struct Case {
    double x, y;           // picked
    double cx, cy;         // nearest crossing
    double l0x, l0y, l1x, l1y;  // nearest line
  };
  const Case cases[] = {
      {4.0, 5.2, 3.3, 5.6, -0.7, 5.6, 11.3, 5.6},    // nearer the line above
      {3.4, 4.2, 3.3, 4.6, 3.3, -0.4, 3.3, 10.6},    // nearer the vertical line
      {3.4, 2.6, 3.3, 2.6, -0.7, 2.6, 11.3, 2.6},    // on a horizontal line
      {6.0, 3.6, 5.3, 3.6, -0.7, 3.6, 11.3, 3.6},    // on a horizontal line, between crossings
      {20.0, 30.0, 11.3, 10.6, 11.3, -0.4, 11.3, 10.6},  // beyond the last lines
      {-5.0, -3.0, -0.7, -0.4, -0.7, -0.4, 11.3, -0.4},  // before the first lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    double x = 0, y = 0, z = 0;
    int32_t status = -1;
    RASTERKREUZ(c.x, c.y, x, y, z, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(x, c.cx, 1e-9);
    EXPECT_NEAR(y, c.cy, 1e-9);
    GridLine line{};
    RASTERLINIE(c.x, c.y, line, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(line.a[0], c.l0x, 1e-9);
    EXPECT_NEAR(line.a[1], c.l0y, 1e-9);
    EXPECT_NEAR(line.b[0], c.l1x, 1e-9);
    EXPECT_NEAR(line.b[1], c.l1y, 1e-9);
    RASTERAUTOFANG(c.x, c.y, 7.0, x, y, z);
    EXPECT_NEAR(x, c.cx, 1e-9);
    EXPECT_NEAR(y, c.cy, 1e-9);
    ExpectPoint(CurrentDrawingGrid().lastSnap, x, y, z);
  }

  // A position exactly on a line ends the bisection with both lines equal to it.
  GridLine lower{}, upper{};
  const DrawingGrid& g = CurrentDrawingGrid();
  RASTERNACHBAR(g.g0, g.g1, g.v1, g.count1, 1.0, 5.6, lower, upper);
  EXPECT_NEAR(lower.a[1], 5.6, 1e-9);
  EXPECT_NEAR(upper.a[1], 5.6, 1e-9);
}

TEST_F(DrawingGridTest, NoSnapWhileTheGridIsOffOrAutomaticSnappingIsOff) {
  ASSERT_EQ(Define(3.3, 4.6), 0);
  double x = 0, y = 0, z = 0;
  // Automatic snapping off: the point stays and so does the last snap point.
  params.values[49] = 1;
  const DrawingGrid before = CurrentDrawingGrid();
  RASTERAUTOFANG(4.0, 5.2, 1.0, x, y, z);
  ExpectPoint(std::array<double, 3>{x, y, z}.data(), 4.0, 5.2, 1.0);
  ExpectPoint(CurrentDrawingGrid().lastSnap, before.lastSnap[0], before.lastSnap[1], before.lastSnap[2]);
  // The crossing and the line still snap while the grid is on ...
  int32_t status = -1;
  RASTERKREUZ(4.0, 5.2, x, y, z, status);
  EXPECT_EQ(status, 0);
  // ... and not once it is removed.
  int32_t unchanged = -1;
  RASTERZEIG(0, unchanged);
  EXPECT_EQ(unchanged, 0);
  EXPECT_EQ(params.values[42], 1);
  RASTERKREUZ(4.0, 5.2, x, y, z, status);
  EXPECT_EQ(status, 1);
  ExpectPoint(std::array<double, 3>{x, y, z}.data(), 4.0, 5.2, 0.0);
  GridLine line{};
  RASTERLINIE(4.0, 5.2, line, status);
  EXPECT_EQ(status, 1);
}

// The grid in XOR on the canvas: every line of both families, once; drawn
// again it would be gone, so a second "on" changes nothing and "off"
// restores the canvas.
TEST_F(DrawingGridTest, IsDrawnIntoTheCanvasInXorAndRemovedAgain) {
  SetViewBox(0, 0, 100, 100);
  params.values[46] = 20;
  params.values[47] = 10;
  ASSERT_EQ(Define(5, 5), 0);
  const DrawingGrid& g = CurrentDrawingGrid();
  EXPECT_EQ(g.count1, 12);  // y = -5 .. 105
  EXPECT_EQ(g.count2, 7);   // x = -15 .. 105
  for (int y = 5; y <= 95; y += 10) EXPECT_NE(At(50, y), kWhite) << y;
  for (int x = 5; x <= 85; x += 20) EXPECT_NE(At(x, 50), kWhite) << x;
  EXPECT_EQ(At(50, 20), kWhite);
  EXPECT_EQ(At(15, 52), kWhite);
  // Crossings are turned twice by XOR; every other grid pixel once.
  const int lines = 10 * 101 + 5 * 101 - 2 * 10 * 5;
  EXPECT_EQ(Painted(), lines);

  int32_t unchanged = -1;
  RASTERZEIG(1, unchanged);
  EXPECT_EQ(unchanged, 1);
  EXPECT_EQ(Painted(), lines);
  RASTERZEIG(0, unchanged);
  EXPECT_EQ(unchanged, 0);
  EXPECT_EQ(Painted(), 0);

  // After the window was cleared the grid follows parameter 5042.
  params.values[42] = 2;
  RASTERZEIG(-1, unchanged);
  EXPECT_EQ(Painted(), lines);
  // With the display flag not 1 it is never drawn, but its state is kept.
  RASTERZEIG(0, unchanged);
  CurrentDrawingGrid().display = 2;
  RASTERZEIG(1, unchanged);
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(CurrentDrawingGrid().drawn, 1);
  EXPECT_EQ(params.values[42], 2);
}

TEST_F(DrawingGridTest, DefaultGridStartsAtTheLowerLeftCorner) {
  params.values[42] = 2;
  RASTERINIT();
  const DrawingGrid& g = CurrentDrawingGrid();
  ExpectPoint(g.g0, 0, 0, 0.5);
  ExpectPoint(g.g1, 10, 0, 0.5);
  ExpectPoint(g.g2, 0, 10, 0.5);
  EXPECT_EQ(g.count1, 11);
  EXPECT_EQ(g.count2, 6);
  EXPECT_EQ(g.drawn, 1);
  EXPECT_EQ(g.colour, 6);
  double x = 0, y = 0;
  RASTERURSPRUNG(x, y);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 0);
}

// A window four times as wide as high shows the squarish view box fitted to
// its shape: the grid reaches its right edge, and snaps there too.
TEST_F(DrawingGridTest, CoversTheWholeWidthOfAWideWindow) {
  RasterCanvas wide{401, 101};
  DcOutput wideOut;
  wideOut.AttachDC(&wide);
  wideOut.SetDeviceRect(0, 0, wide.Width(), wide.Height());
  wideOut.SetWindow(Box(0, 0, 10, 10));  // ten pixels a unit: (0, 0)-(40, 10) shows
  g_curOutput = &wideOut;
  ASSERT_EQ(Define(1.0, 0.5), 0);
  // Ink of a column (row) within one pixel of the given one.
  const auto inkNear = [&](int column, int row) {
    for (int c = column - 1; c <= column + 1; ++c)
      for (int r = row - 1; r <= row + 1; ++r)
        if (c >= 0 && c < 401 && r >= 0 && r < 101 && wide.Pixel(c, r) != kWhite) return true;
    return false;
  };
  // Vertical lines every 2 units from x = 1, up to x = 39; between the
  // horizontal ones (row 80 is y = 2).
  for (int x = 1; x < 40; x += 2) EXPECT_TRUE(inkNear(10 * x, 80)) << "x = " << x;
  EXPECT_FALSE(inkNear(200, 80));
  // The horizontal lines run to the right edge.
  for (int y = 0; y < 10; ++y) EXPECT_TRUE(inkNear(396, 100 - (10 * y + 5))) << "y = " << y + 0.5;
  // A crossing near the right edge is found.
  double sx = 0, sy = 0, sz = 0;
  int32_t status = -1;
  RASTERKREUZ(38.7, 7.3, sx, sy, sz, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(sx, 39.0, 1e-9);
  EXPECT_NEAR(sy, 7.5, 1e-9);
  int32_t unchanged = -1;
  RASTERZEIG(0, unchanged);
  g_curOutput = &out;
}

// A spacing just above the tolerance over a view 2.5 km wide gives more
// lines than 32 bits hold; the grid keeps them all and snapping still finds
// the two lines around a point past line 2^31.
TEST_F(DrawingGridTest, DenseGridOverAWideViewKeepsEveryLine) {
  struct Case {
    double extent, spacing;
    int64_t count;
  };
  for (const Case& c : {Case{10, 1, 11}, Case{10, 3, 4}, Case{0, 1, 1}, Case{-5, 1, 1},
                        Case{2500, 1.1e-6, 2272727273}, Case{5000, 1.1e-6, 4545454546},
                        Case{1e300, 1.1e-6, INT64_MAX - 1023}})
    EXPECT_EQ(GridLineCount(c.extent, c.spacing), c.count) << c.extent << " / " << c.spacing;

  SetViewBox(0, 0, 2500, 2500);
  params.values[46] = params.values[47] = 1.1e-6;
  RASTERINIT();
  const DrawingGrid& g = CurrentDrawingGrid();
  EXPECT_EQ(g.count1, 2272727273);
  EXPECT_EQ(g.count2, 2272727273);
  GridLine lower, upper;
  RASTERNACHBAR(g.g0, g.g1, g.v1, g.count1, 10.0, 2000.0000003, lower, upper);
  // Lines this close count as passing through the point: both within a spacing.
  EXPECT_NEAR(lower.a[1], 2000.0000003, 1.2e-6);
  EXPECT_NEAR(upper.a[1], 2000.0000003, 1.2e-6);
}
