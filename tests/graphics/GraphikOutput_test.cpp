#include "graphics/GraphikOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Records the device lines and the filled polygons a primitive turns into.
class DeviceLog : public GraphikOutput {
 public:
  struct Line {
    double x1, y1, x2, y2;
  };
  DeviceLog(int w, int h, const Box& world) {
    SetDeviceRect(0, 0, w, h);
    SetWindow(world);
  }
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawDevicePoint(const double*) override {}
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2}); }
  void DrawMarker(const double*, int) override {}
  void FillPolygon(int outline) override {
    GraphikOutput::FillPolygon(outline);
    const FillPolygonState s = CurrentFillPolygon();
    fills.push_back(s.contourCount);
    points = s.polygonPoints;
  }
  std::vector<Line> lines;
  std::vector<int> fills;
  int points = 0;
};

}  // namespace

TEST(GraphikOutputState, ScaleOriginAndDegenerateDevice) {
  DeviceLog out(101, 101, Box(0, 0, 10, 10));
  const double origin[2] = {3, 4};
  out.SetScale(0, origin);
  out.SetScale(-2, origin);
  EXPECT_DOUBLE_EQ(out.GetScale(), 10);
  out.SetScale(5, origin);
  EXPECT_DOUBLE_EQ(out.Window().xmin, 3);
  EXPECT_DOUBLE_EQ(out.Window().xmax, 23);
  EXPECT_DOUBLE_EQ(out.PixelsToWorld(1), 0.2);
  // One pixel: no steps between first and last, taken as one.
  out.SetDeviceRect(0, 0, 1, 1);
  EXPECT_TRUE(std::isfinite(out.GetScale()));
  EXPECT_GT(out.GetScale(), 0);
  const double half[2] = {out.Window().xmin - 0.5 / out.GetScale(), out.Window().ymin};
  int32_t d[2];
  out.DeviceFromWorld(d, half);
  EXPECT_EQ(d[0], 0);
}

TEST(GraphikOutputState, TransformStackHoldsTwentyAndClassifies) {
  DeviceLog out(100, 100, Box(0, 0, 100, 100));
  Trafo2D shift;
  shift.m[2] = 1;
  for (int i = 0; i < 21; ++i) out.PushTransform(shift);
  EXPECT_EQ(out.TransformIndex(), 19);
  double x = 0, y = 0;
  out.TransformPoint(x, y);
  EXPECT_DOUBLE_EQ(x, 20);  // the refused push changed nothing
  for (int i = 0; i < 21; ++i) out.PopTransform();
  EXPECT_EQ(out.TransformIndex(), -1);

  out.PushTransform(Trafo2D::FromScale(2, 1));
  EXPECT_TRUE(out.TransformNotSimilar());
  EXPECT_FALSE(out.TransformMirrors());
  EXPECT_DOUBLE_EQ(out.TransformToleranceScale(), 2.0 / 3.0);
  out.PopTransform();
  out.PushTransform(Trafo2D::FromScale(-1, 1));
  EXPECT_FALSE(out.TransformNotSimilar());
  EXPECT_TRUE(out.TransformMirrors());
  // The pushed transform applies first, then the enclosing one.
  out.PushTransform(shift);
  x = 0;
  y = 0;
  out.TransformPoint(x, y);
  EXPECT_DOUBLE_EQ(x, -1);
}

TEST(GraphikOutputState, AttributesSaveRestoreAndPatternExclusion) {
  DeviceLog out(10, 10, Box(0, 0, 10, 10));
  out.SetLineColour(5);
  out.SetLineType(3);
  out.SaveAttributes();
  out.SetLineRGB(255, 0, 0);
  EXPECT_EQ(out.Current().lineColour, -3);
  out.RestoreAttributes();
  EXPECT_EQ(out.Current().lineColour, 5);
  EXPECT_EQ(out.Current().red, 255);
  // A second restore without a save changes nothing.
  out.SetLineColour(7);
  out.RestoreAttributes();
  EXPECT_EQ(out.Current().lineColour, 7);
  out.SetLineWidthMM(0);
  EXPECT_DOUBLE_EQ(out.GetLineWidthMM(), 100);
  out.SetLineWidthMM(35);
  EXPECT_DOUBLE_EQ(out.PatternScale(), 0.35);
}

TEST(GraphikOutputPrimitives, CircleChordsFollowThePixelTolerance) {
  DeviceLog out(1001, 1001, Box(0, 0, 100, 100));  // 10 pixels per unit
  out.DrawCircle(50, 50, 5);
  EXPECT_EQ(out.lines.size(), 23u);
  // The chords close on the start point (cx + r, cy).
  EXPECT_NEAR(out.lines.back().x2, 550, 1e-6);
  EXPECT_NEAR(out.lines.back().y2, 500, 1e-6);
  out.lines.clear();
  out.DrawCircle(50, 50, 0);
  EXPECT_TRUE(out.lines.empty());
  out.DrawArcCcw(50, 50, 55, 50, 60, 50);  // end direction = start direction
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NEAR(out.lines[0].x1, out.lines[0].x2, 1e-9);
}

TEST(GraphikOutputPrimitives, ArcsRunTheirWayAndFollowTransforms) {
  DeviceLog out(1001, 1001, Box(-50, -50, 50, 50));
  // Counter-clockwise from east to north passes the north-east.
  out.DrawArcCcw(0, 0, 10, 0, 0, 10);
  for (const auto& l : out.lines) EXPECT_GE(l.y2, 500 - 1e-6);
  out.lines.clear();
  out.DrawArcCw(0, 0, 10, 0, 0, 10);  // clockwise: three quarters through the south
  double lowest = 1e9;
  for (const auto& l : out.lines) lowest = std::min(lowest, l.y2);
  EXPECT_NEAR(lowest, 400, 1);
  // Mirrored in x: the counter-clockwise arc still joins the mirrored ends
  // the short way, so it is drawn clockwise on the device.
  out.lines.clear();
  out.PushTransform(Trafo2D::FromScale(-1, 1));
  out.DrawArcCcw(0, 0, 10, 0, 0, 10);
  ASSERT_FALSE(out.lines.empty());
  EXPECT_NEAR(out.lines.front().x1, 400, 1e-6);
  EXPECT_NEAR(out.lines.back().x2, 500, 1e-6);
  EXPECT_NEAR(out.lines.back().y2, 600, 1e-6);
  for (const auto& l : out.lines) EXPECT_LE(l.x2, 500 + 1e-6);
  out.PopTransform();
  // Scaled by (2, 1): the chord points lie on the ellipse.
  out.lines.clear();
  out.PushTransform(Trafo2D::FromScale(2, 1));
  out.DrawCircle(0, 0, 10);
  for (const auto& l : out.lines) {
    const double ex = (l.x2 - 500) / 200, ey = (l.y2 - 500) / 100;
    EXPECT_NEAR(ex * ex + ey * ey, 1.0, 1e-9);
  }
  EXPECT_GT(out.lines.size(), 30u);
}

TEST(GraphikOutputPrimitives, LinesAreClippedToTheClipBox) {
  DeviceLog out(101, 101, Box(0, 0, 100, 100));
  out.SetClipBox(Box(10, 10, 20, 20));
  EXPECT_EQ(out.DrawLine(0, 15, 100, 15), 1);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(out.lines[0].x1, 10);
  EXPECT_DOUBLE_EQ(out.lines[0].x2, 20);
  EXPECT_EQ(out.DrawLine(30, 30, 40, 40), 0);
  EXPECT_EQ(out.lines.size(), 1u);
}

TEST(GraphikOutputPrimitives, FillPolygonLimitsAndContours) {
  DeviceLog out(101, 101, Box(0, 0, 100, 100));
  // Two nested squares: two contours.
  out.BeginPolygon();
  const double outer[4][2] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  const double inner[4][2] = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
  for (auto& p : outer) out.AddPolygonPoint(p);
  out.EndContour();
  for (auto& p : inner) out.AddPolygonPoint(p);
  out.FillPolygon(0);
  EXPECT_EQ(out.fills.back(), 2);

  // 8001 vertices inside: the last is lost.
  out.BeginPolygon();
  for (int i = 0; i < 8001; ++i) {
    const double p[2] = {50 + 40 * std::cos(i * 2 * kPi / 8001), 50 + 40 * std::sin(i * 2 * kPi / 8001)};
    out.AddPolygonPoint(p);
  }
  out.FillPolygon(0);
  EXPECT_EQ(out.points, 8000);

  // 2001 one-point contours (three clipped vertices each): 2000 recorded.
  out.BeginPolygon();
  for (int i = 0; i < 2001; ++i) {
    const double a[2] = {1.0 + i % 90, 1.0 + i / 90};
    out.AddPolygonPoint(a);
    out.EndContour();
  }
  out.FillPolygon(0);
  EXPECT_EQ(out.fills.back(), 2000);
}

TEST(GraphikOutputPrimitives, PolygonWithArcsAndBezier) {
  DeviceLog out(101, 101, Box(0, 0, 100, 100));
  out.FillPolygonArcs(nullptr, nullptr, 0, nullptr, 0);
  EXPECT_TRUE(out.fills.empty());
  const Vektor2 pts[3] = {{10, 10}, {60, 10}, {10, 60}};
  const int flat[3] = {0, 0, 0};
  out.FillPolygonArcs(pts, flat, 3, nullptr, 0);
  const int withArcs = out.points;
  out.FillPolygonPts(pts, 3, 0);
  EXPECT_EQ(out.points, withArcs);
  // A bulge adds the chord points of the arc.
  const Vektor2 centre[1] = {{35, 35}};
  const int bulged[3] = {0, 1, 0};
  out.FillPolygonArcs(pts, bulged, 3, centre, 0);
  EXPECT_GT(out.points, withArcs + 5);

  // A Bezier adds points ending on p2, and a straight one only p2.
  double* xs = nullptr;
  double* ys = nullptr;
  int* lengths = nullptr;
  int contours = 0;
  out.BeginPolygon();
  const double p0[2] = {10, 10}, p1[2] = {50, 90}, p2[2] = {90, 10};
  out.AddPolygonPoint(p0);
  out.AddPolygonBezier(p0, p1, p2);
  out.TakePolygon(&xs, &ys, &lengths, &contours);
  ASSERT_EQ(contours, 1);
  EXPECT_GT(lengths[0], 10);
  out.BeginPolygon();
  const double q1[2] = {50, 10};
  out.AddPolygonPoint(p0);
  out.AddPolygonBezier(p0, q1, p2);
  out.TakePolygon(&xs, &ys, &lengths, &contours);
  // p0, p2 and the closing repetition of the first point.
  EXPECT_EQ(lengths[0], 4);
  EXPECT_DOUBLE_EQ(xs[1], 90);
}

TEST(TextStyle, RightAngleSlantShearsByOne) {
  TextStyle style;
  style.height = 2;
  style.slant = kPi / 2;
  EXPECT_EQ(style.SetFlags(0), 1);
  EXPECT_NEAR(style.yAxis.x, 2, 1e-12);
  EXPECT_NEAR(style.yAxis.y, 2, 1e-12);
  style.slant = 0;
  EXPECT_EQ(style.SetFlags(1), 0);
  EXPECT_NEAR(style.xAxis.x, 2, 1e-12);  // width 1 as a factor of height 2
}
