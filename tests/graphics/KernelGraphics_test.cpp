#include "graphics/KernelGraphics.h"

#include "RecordingOutput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/VisitorGraf.h"
#include "kernel/arc_drawing.h"
#include "kernel/kernel_state.h"
#include "kernel/polyline_export.h"
#include "kernel/section_buffer.h"
#include "model/ALayerTabelle.h"
#include "model/ModelState.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A 100 x 100 pixel device showing the world box (0, 0)-(100, 100): one
// world unit per pixel, so the marker size unit is 10.
class KernelGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelState();
    m_previous = g_curOutput;
    g_curOutput = &out;
  }
  void TearDown() override {
    g_curOutput = m_previous;
    ResetModelState();
  }

  RecordingOutput out{101, 101, Box(0, 0, 100, 100)};
  RecordingDrawServices services;

 private:
  GraphikOutput* m_previous = nullptr;
};

TEST_F(KernelGraphicsTest, AttributeServicesSetTheCurrentOutput) {
  const int32_t colour = 5, xorFlag = 0, width = -6;
  GRFARBE(colour, xorFlag, width);
  EXPECT_EQ(out.Current().lineColour, 5);
  EXPECT_EQ(out.Current().drawMode, 7);
  EXPECT_EQ(out.Current().lineType, -6);  // the pen draws one pixel wide for it
  const int32_t copy = 1, w = 2;
  GRFARBE(colour, copy, w);
  EXPECT_EQ(out.Current().drawMode, 13);
  GRFUELLFARBE(colour);
  EXPECT_EQ(out.Current().fillColour, 5);
  const int32_t font = 7;
  GRTEXTFONT(font);
  EXPECT_EQ(out.GetTextStyle().font, 7);
  EXPECT_DOUBLE_EQ(GRPIXEL(), 10.0);

  int32_t err = 9;
  const int32_t c3 = 3;
  GRLINIEFARBE(1.0, 2.0, 3.0, 4.0, c3, copy, w, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(out.primitives.size(), 1u);
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(out.primitives[0].attributes.lineColour, 3);
  GRLINIE(5.0, 6.0, 7.0, 8.0);
  EXPECT_EQ(out.primitives[1].attributes.lineColour, 3);
}

TEST_F(KernelGraphicsTest, ArcsTurnByKindAndAreasFillByFlag) {
  const int32_t ccw = 3, cw = 4, five = 5, colour = 2, copy = 1, width = 1;
  GRBOGEN(ccw, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, colour, copy, width);
  GRBOGEN(cw, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, colour, copy, width);
  GRBOGEN(five, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, colour, copy, width);
  ASSERT_EQ(out.primitives.size(), 3u);
  EXPECT_EQ(out.primitives[0].kind, "arcccw");
  EXPECT_EQ(out.primitives[1].kind, "arccw");
  EXPECT_EQ(out.primitives[2].kind, "arccw");
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{0, 0, 1, 0, 0, 1}));

  const double xs[3] = {0, 10, 0}, ys[3] = {0, 0, 10};
  const int32_t n = 3, fill = 1, other = 2;
  GRFLAECHE(n, xs, ys, fill);
  GRFLAECHE(n, xs, ys, other);
  EXPECT_EQ(out.primitives[3].outline, 1);
  EXPECT_EQ(out.primitives[4].outline, 0);
  EXPECT_EQ(out.primitives[4].values.size(), 6u);
}

TEST_F(KernelGraphicsTest, ClearingFillsTheWindowWithTheBackground) {
  out.SetPixels(9);
  const int32_t unused = 0;
  GRLOESCHEN(unused);
  ASSERT_EQ(out.primitives.size(), 1u);
  EXPECT_EQ(out.primitives[0].kind, "fill");
  EXPECT_EQ(out.primitives[0].outline, 0);
  EXPECT_EQ(out.primitives[0].attributes.fillColour, 0);
  EXPECT_EQ(out.primitives[0].attributes.drawMode, 13);
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{0, 0, 100, 0, 100, 100, 0, 100}));
  for (int p : out.Pixels()) ASSERT_EQ(p, 0);
}

TEST_F(KernelGraphicsTest, MarkersDrawEraseAndUndrawThemselves) {
  std::vector<int> picture(out.Pixels().size());
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<int>(i % 7);
  auto paint = [&] {
    out.SetPixels(0);
    for (int y = 0; y < 101; ++y)
      for (int x = 0; x < 101; ++x) {
        out.SetDrawMode(13);
        out.SetLineColour(picture[static_cast<std::size_t>(y * 101 + x)]);
        out.DrawLine(x, y, x, y);
      }
    out.primitives.clear();
  };
  const double x = 50, y = 50;
  const int32_t k1 = 1, k2 = 2, k3 = 3, k4 = 4, k5 = 5, k6 = 6;

  // Kinds 1 and 6 twice at the same place leave the picture as it was.
  for (int32_t kind : {k1, k6}) {
    paint();
    GRMARKE(x, y, kind);
    EXPECT_NE(out.Pixels(), picture) << kind;
    GRMARKE(x, y, kind);
    EXPECT_EQ(out.Pixels(), picture) << kind;
  }
  // Kinds 3 and 5 erase what 2 and 4 drew, in the background colour.
  for (auto [draw, erase] : {std::pair{k2, k3}, std::pair{k4, k5}}) {
    out.SetPixels(0);
    GRMARKE(x, y, draw);
    EXPECT_EQ(out.Pixel(50, 50) == 1 || out.Pixel(45, 50) == 1, true);
    GRMARKE(x, y, erase);
    for (int p : out.Pixels()) ASSERT_EQ(p, 0) << draw;
  }
}

TEST_F(KernelGraphicsTest, MarkerFiguresFollowTheTable) {
  const int32_t k1 = 1, k4 = 4, k6 = 6;
  GRMARKE(50.0, 50.0, k1);
  ASSERT_EQ(out.primitives.size(), 6u);  // two lines and the four sides of the square
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{40, 50, 60, 50}));
  EXPECT_EQ(out.primitives[1].values, (std::vector<double>{50, 40, 50, 60}));
  EXPECT_EQ(out.primitives[2].values, (std::vector<double>{47.5, 47.5, 52.5, 47.5}));
  EXPECT_EQ(out.primitives[0].attributes.drawMode, 6);
  EXPECT_EQ(out.primitives[0].attributes.lineColour, 1);
  EXPECT_EQ(out.primitives[0].attributes.lineType, 1);
  out.primitives.clear();
  GRMARKE(50.0, 50.0, k4);
  ASSERT_EQ(out.primitives.size(), 4u);
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{45, 50, 50, 55}));
  EXPECT_EQ(out.primitives[3].values, (std::vector<double>{50, 45, 45, 50}));
  out.primitives.clear();
  GRMARKE(50.0, 50.0, k6);
  ASSERT_EQ(out.primitives.size(), 2u);
  EXPECT_EQ(out.primitives[0].attributes.drawMode, 7);
  EXPECT_EQ(out.primitives[0].attributes.lineColour, 6);  // MarkierFarbe's default
}

TEST_F(KernelGraphicsTest, MarkerKindsOutsideTheTableChangeNothing) {
  out.SetLineColour(4);
  out.SetDrawMode(13);
  out.SetLineType(3);
  for (int32_t kind : {0, 7, -1}) {
    GRMARKE(50.0, 50.0, kind);
    EXPECT_TRUE(out.primitives.empty());
    EXPECT_EQ(out.Current().lineColour, 4);
    EXPECT_EQ(out.Current().drawMode, 13);
    EXPECT_EQ(out.Current().lineType, 3);
  }
}

TEST_F(KernelGraphicsTest, TheKernelsOwnArcsAndMarkersReachTheCurrentOutput) {
  const Installed hooks(InstallKernelDrawHooks, SetKernelDrawHooks);
  const int32_t kind = 2;
  MARKPKT(50.0, 50.0, 0.0, kind);
  ASSERT_EQ(out.primitives.size(), 2u);
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{45, 45, 55, 55}));
  out.primitives.clear();
  const double m[3] = {50, 50, 0}, s[3] = {60, 50, 0}, e[3] = {50, 60, 0};
  ZEIGBOGEN5(m, s, e);  // a quarter in steps of 5 degrees on plain lines
  EXPECT_GE(out.primitives.size(), 18u);
  EXPECT_EQ(out.begins, 1);
  EXPECT_EQ(out.ends, 1);
  EXPECT_NEAR(out.primitives.front().values[0], 60, 1e-9);
  EXPECT_NEAR(out.primitives.back().values[3], 60, 1e-9);
}

// An outline range of the section buffer drawn on the output: each visible
// segment once in the mode's colour, the invisible one left out, and an arc
// segment as an arc turning by the side of its centre.
TEST_F(KernelGraphicsTest, AnOutlineRangeIsDrawnSegmentBySegment) {
  const Installed hooks(InstallKernelDrawHooks, SetKernelDrawHooks);
  const auto put = [](int32_t i, double x, double y, int16_t pen, double cx = 0, double cy = 0, double r = 0) {
    double* d = CDBUF.DBUF[i];
    d[0] = x, d[1] = y, d[2] = 0, d[3] = cx, d[4] = cy, d[5] = r;
    CDBUF.DBUFATT[i][0] = pen;
    CDBUF.DBUFATT[i][1] = 1;
  };
  // A rectangle walked backwards; the segment from entry 2 (its left side)
  // is invisible.
  put(1, 10, 10, 2), put(2, 10, 30, 0), put(3, 50, 30, 2), put(4, 50, 10, 2), put(5, 10, 10, 2);
  const int32_t backwards = -1, colour7 = 4;
  ZEIGPOLYLIN(5, 1, backwards, colour7);
  ASSERT_EQ(out.primitives.size(), 3u);
  const std::vector<std::vector<double>> lines = {{10, 10, 50, 10}, {50, 10, 50, 30}, {50, 30, 10, 30}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(out.primitives[i].kind, "line");
    EXPECT_EQ(out.primitives[i].values, lines[i]) << i;
    EXPECT_EQ(out.primitives[i].attributes.lineColour, 7);
  }
  // A quarter arc about (70, 50) from (80, 50) to (70, 40), closed by two
  // lines through the centre: the centre lies right of the chord, so the
  // arc turns clockwise. Its end was entered off the circle and is put on it.
  out.primitives.clear();
  put(6, 80, 50, 3, 70, 50, 10), put(7, 70, 39.5, 3), put(8, 70, 50, 3), put(9, 80, 50, 3);
  const int32_t forwards = 1, colour0 = 0;
  ZEIGPOLYLIN(6, 9, forwards, colour0);
  ASSERT_EQ(out.primitives.size(), 3u);
  EXPECT_EQ(out.primitives[0].kind, "arccw");
  EXPECT_EQ(out.primitives[0].values, (std::vector<double>{70, 50, 80, 50, 70, 40}));
  EXPECT_EQ(out.primitives[1].values, (std::vector<double>{70, 40, 70, 50}));
  EXPECT_EQ(out.primitives[2].values, (std::vector<double>{70, 50, 80, 50}));
  for (const auto& p : out.primitives) EXPECT_EQ(p.attributes.lineColour, 0);
}

TEST_F(KernelGraphicsTest, ServicesWithoutAnOutputDoNothing) {
  g_curOutput = nullptr;
  const int32_t one = 1;
  GRMARKE(1.0, 1.0, one);
  GRLINIE(0.0, 0.0, 1.0, 1.0);
  GRLOESCHEN(one);
  EXPECT_DOUBLE_EQ(GRPIXEL(), 10.0);
  EXPECT_TRUE(out.primitives.empty());
}

TEST(KernelGraphicsHelpers, ResolveColourAndLineType) {
  RecordingDrawServices services;
  services.params[5007] = 4;
  EXPECT_EQ(ResolveColour(-3, 9, 0), 1);
  EXPECT_EQ(ResolveColour(5, 9, 1), 5);
  EXPECT_EQ(ResolveColour(0, 9, 1), 0);
  EXPECT_EQ(ResolveColour(-1, 9, 0), 109);
  EXPECT_EQ(ResolveColour(-1, 9, 1), 104);
  EXPECT_EQ(ResolveLineType(-3, 9, 0), 1);
  EXPECT_EQ(ResolveLineType(-1, 9, 0), 209);
  EXPECT_EQ(ResolveLineType(-1, 9, 1), 204);
  EXPECT_EQ(ResolveLineType(6, 9, 1), 6);
}

TEST(KernelGraphicsHelpers, ByLayerValuesComeFromTheCurrentLayerTable) {
  g_LayerTable.Reset();
  ALayer layer;
  layer.colour = 5;
  layer.lineType = 3;
  const int32_t n = g_LayerTable.Add(layer);
  ASSERT_EQ(n, 1);
  const CurrentLayerTableScope current(&g_LayerTable);
  EXPECT_EQ(ResolveColour(-1, 1, 0), 5);
  EXPECT_EQ(ResolveColour(-1, -2, 0), 5);  // hidden: ~1
  EXPECT_EQ(ResolveLineType(-1, 1, 0), 3);
  EXPECT_EQ(ResolveColour(-1, 2, 0), 1);  // outside the table
  EXPECT_EQ(ResolveLineType(-1, 8192, 0), 1);
  g_LayerTable.Reset();
}

TEST(KernelGraphicsHelpers, ArcAxisPointsInTheArcsDirection) {
  Vektor2 p[4];
  double r = 0;
  EXPECT_EQ(ArcAxisPoints({0, 0}, {1, 0}, {0, -1}, 1, p, r), 2);
  EXPECT_DOUBLE_EQ(r, 1.0);
  EXPECT_TRUE(Vektor2Equal(p[0], {0, 1}));
  EXPECT_TRUE(Vektor2Equal(p[1], {-1, 0}));
  EXPECT_EQ(ArcAxisPoints({0, 0}, {1, 0}, {0, -1}, 0, p, r), 0);
  EXPECT_EQ(ArcAxisPoints({0, 0}, {1, 0}, {0, 1}, 1, p, r), 0);
  // A clockwise arc from north over east to south passes east.
  EXPECT_EQ(ArcAxisPoints({0, 0}, {0, 2}, {0, -2}, 0, p, r), 1);
  EXPECT_TRUE(Vektor2Equal(p[0], {2, 0}));
  // Clockwise from (1, 1) to (-1, 1) the long way: east, south, west in that order.
  const double s = 1.0 / std::sqrt(2.0);
  EXPECT_EQ(ArcAxisPoints({0, 0}, {s, s}, {-s, s}, 0, p, r), 3);
  EXPECT_TRUE(Vektor2Equal(p[0], {1, 0}));
  EXPECT_TRUE(Vektor2Equal(p[1], {0, -1}));
  EXPECT_TRUE(Vektor2Equal(p[2], {-1, 0}));
}

TEST(KernelGraphicsHelpers, DefaultAttributeGuardLendsItsAttributesForItsLifetime) {
  VisitorGraf visitor;
  visitor.defaultColour = 4;
  visitor.defaultLineType = 2;
  {
    DefaultAttributeGuard outer(&visitor, 9, -3);
    EXPECT_EQ(visitor.defaultColour, 9);
    EXPECT_EQ(visitor.defaultLineType, 2);  // -3 keeps the visitor's own
    {
      DefaultAttributeGuard inner(&visitor, -3, 7);
      EXPECT_EQ(visitor.defaultColour, 9);
      EXPECT_EQ(visitor.defaultLineType, 7);
    }
    EXPECT_EQ(visitor.defaultLineType, 2);
  }
  EXPECT_EQ(visitor.defaultColour, 4);
  EXPECT_EQ(visitor.defaultLineType, 2);
}

TEST(KernelGraphicsHelpers, IsLeftTurn) {
  EXPECT_EQ(IsLeftTurn({1, 0}, {0, 1}), 1);
  EXPECT_EQ(IsLeftTurn({0, 1}, {1, 0}), 0);
  EXPECT_EQ(IsLeftTurn({1, 0}, {2, 0}), 0);
  EXPECT_EQ(IsLeftTurn({1, 0}, {1, 1e-7}), 0);
}

TEST(GraphikOutputState, WindowKeepsItsMinCornerAndTheScaleFollowsTheTighterSide) {
  RecordingOutput out(101, 101, Box(0, 0, 200, 100));
  EXPECT_DOUBLE_EQ(out.GetScale(), 0.5);
  EXPECT_DOUBLE_EQ(out.Window().ymax, 200);
  EXPECT_DOUBLE_EQ(out.PixelsToWorld(10), 20);
  const double lo[2] = {0, 0};
  int d[2];
  out.DeviceFromWorld(d, lo);
  EXPECT_EQ(d[0], 0);
  const double left[2] = {-1.4, 0};  // -0.7 pixels: cut towards zero
  out.DeviceFromWorld(d, left);
  EXPECT_EQ(d[0], 0);
  out.SetWindow(Box(5, 5, 5, 9));  // no width: unchanged
  EXPECT_DOUBLE_EQ(out.Window().xmin, 0);
  // A resize fits the window (0, 0, 200, 200) again from its min corner.
  out.SetDeviceRect(0, 0, 201, 101);
  EXPECT_DOUBLE_EQ(out.GetScale(), 0.5);
  EXPECT_DOUBLE_EQ(out.Window().xmin, 0);
  EXPECT_DOUBLE_EQ(out.Window().xmax, 400);
  EXPECT_DOUBLE_EQ(out.ClipBox().ymax, 200);
}

}  // namespace
