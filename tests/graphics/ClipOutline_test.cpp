// The foreground clip outline: its contours from kernel figure chains, the
// clip region it makes on the current output against Cairo's fill of the
// same contours, and the mask of rendered pictures against Boost.Geometry's
// inside test.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/BoostPlanTypes.h"

#include "CairoFill.h"
#include "geom/Box.h"
#include "geom/Umriss.h"
#include "graphics/ClipOutline.h"
#include "graphics/DcOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "graphics/RecordingOutput.h"
#include "kernel/ElementTestEnv.h"
#include "kernel/SectionTestKit.h"
#include "store/MemMem.h"

namespace {

using Ring = std::vector<std::array<double, 2>>;

// The n corners of a regular polygon stretched to the radii (rx, ry) about
// (cx, cy), the first at the angle turn.
Ring TurnedPolygon(int n, double turn, double cx, double cy, double rx, double ry) {
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double a = turn + 2 * M_PI * i / n;
    ring.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return ring;
}

class ClipOutlineTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    ClipOutlineCreate();
  }
  void TearDown() override {
    ClipOutlineDelete();
    ElementTest::TearDown();
  }
  // The kernel's figure list of the closed polygon.
  static int32_t Chain(const Ring& ring) {
    std::vector<int32_t> pts;
    for (const auto& p : ring) pts.push_back(sectiontest::Pt(p[0], p[1], 0));
    int32_t list = 0;
    for (size_t i = ring.size(); i-- > 0;)
      list = LISPUSH(list, sectiontest::Line(pts[i], pts[(i + 1) % pts.size()], 1));
    return list;
  }
  static void Add(const Ring& ring, int32_t notFirst) {
    int32_t head = Chain(ring);
    ClipOutlineAddChain(notFirst, head);
  }
  // An opaque picture.
  static void Opaque(MPic32& pic, int w, int h) {
    ASSERT_EQ(pic.Create(w, h), 1);
    for (int i = 0; i < w * h; ++i) pic.Bits()[i * 4 + 3] = 255;
  }
  static bool Masked(const MPic32& pic, int row, int column) {
    return pic.Bits()[(static_cast<size_t>(row) * pic.Width() + column) * 4 + 3] == 0;
  }
};

TEST_F(ClipOutlineTest, ChainsBecomeContoursFirstRestrictingThenToggling) {
  Add({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
  Add({{1, 1}, {2, 1}, {2, 2}}, 1);
  const Umriss& u = *ClipOutline();
  ASSERT_EQ(u.count, 9);  // each contour closed by its start
  EXPECT_EQ(u.items[0].kind, 15);
  EXPECT_EQ(u.items[5].kind, 14);
  for (int i : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(u.items[static_cast<size_t>(i)].kind, 1);
  for (const auto& [start, end] : {std::pair{0, 4}, std::pair{5, 8}}) {
    EXPECT_EQ(u.items[static_cast<size_t>(end)].point.x, u.items[static_cast<size_t>(start)].point.x);
    EXPECT_EQ(u.items[static_cast<size_t>(end)].point.y, u.items[static_cast<size_t>(start)].point.y);
  }
  ClipOutlineClear();
  EXPECT_EQ(ClipOutline()->count, 0);
  ClipOutlineDelete();
  EXPECT_EQ(ClipOutline(), nullptr);
  int32_t notFirst = 0, head = Chain({{0, 0}, {1, 0}, {1, 1}});
  ClipOutlineAddChain(notFirst, head);  // quietly nothing without an outline
  ClipOutlineClear();
}

TEST_F(ClipOutlineTest, MaskOfASquareOverFourColumns) {
  Add({{1, 0}, {3, 0}, {3, 2}, {1, 2}}, 0);
  MPic32 pic;
  Opaque(pic, 4, 2);
  EXPECT_EQ(ClipOutlineMaskPicture(pic, ::Box(0, 0, 4, 2)), 1);
  for (int row = 0; row < 2; ++row)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Masked(pic, row, c), c == 1 || c == 2) << row << " " << c;
}

TEST_F(ClipOutlineTest, MaskAgreesWithBoostOnARingOfSlantedEdges) {
  // A turned pentagon with a turned square hole (the second object toggles
  // its inside out), partly outside the picture on the left.
  const Ring outer = TurnedPolygon(5, 0.3, 18, 20, 24, 17), inner = TurnedPolygon(4, 0.5, 20, 21, 6, 6);
  Add(outer, 0);
  Add(inner, 1);
  BPolygon poly;
  for (const auto& p : outer) bg::append(poly.outer(), BPoint(p[0], p[1]));
  poly.inners().resize(1);
  for (const auto& p : inner) bg::append(poly.inners()[0], BPoint(p[0], p[1]));
  bg::correct(poly);

  const int w = 57, h = 43;
  const ::Box box(0.5, 1.25, 40.5, 38.75);
  MPic32 pic;
  Opaque(pic, w, h);
  EXPECT_EQ(ClipOutlineMaskPicture(pic, box), 1);
  const double dx = (box.xmax - box.xmin) / w, dy = (box.ymax - box.ymin) / h;
  int inside = 0, outside = 0;
  for (int row = 0; row < h; ++row) {
    const double y = box.ymin + dy / 2 + row * dy;
    for (int c = 0; c < w; ++c) {
      // The stretch of the row's centre line that the pixel covers.
      BLine span;
      bg::append(span, BPoint(box.xmin + c * dx, y));
      bg::append(span, BPoint(box.xmin + (c + 1) * dx, y));
      if (bg::within(span, poly)) {
        ++inside;
        EXPECT_TRUE(Masked(pic, row, c)) << row << " " << c;
      } else if (bg::disjoint(span, poly)) {
        ++outside;
        EXPECT_FALSE(Masked(pic, row, c)) << row << " " << c;
      }
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GT(outside, 300);
}

TEST_F(ClipOutlineTest, AnOddCrossingLeftOverIsIgnored) {
  // An open zigzag meets the row's centre line three times: 0.5, 1.5, 2.5.
  Umriss& u = *ClipOutline();
  const Punkt3D zigzag[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}};
  for (int i = 0; i < 4; ++i) u.Push(i == 0 ? 15 : 1, zigzag[i]);
  MPic32 pic;
  Opaque(pic, 6, 1);
  EXPECT_EQ(ClipOutlineMaskPicture(pic, ::Box(0, 0.5, 3, 1.5)), 1);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Masked(pic, 0, c), c == 1 || c == 2) << c;
}

TEST_F(ClipOutlineTest, NothingToMask) {
  MPic32 pic;
  Opaque(pic, 4, 2);
  EXPECT_EQ(ClipOutlineMaskPicture(pic, ::Box(0, 0, 4, 2)), 0);  // empty outline
  Add({{10, 10}, {12, 10}, {12, 12}}, 0);
  EXPECT_EQ(ClipOutlineMaskPicture(pic, ::Box(0, 0, 4, 2)), 0);  // no row meets it
  EXPECT_EQ(ClipOutlineMaskPicture(pic, ::Box(0, 0, 0, 2)), 0);  // no width
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Masked(pic, i / 4, i % 4));
}

// A 101 x 101 canvas showing the world (0, 0)-(100, 100) at one pixel per
// unit (world (x, y) at canvas point (x, 100 - y)) as the current output and
// the active view's, with a background colour of its own.
class ClipOutlineScreenTest : public ClipOutlineTest {
 protected:
  static constexpr uint32_t kWhite = 0xFFFFFF, kBackground = 0xC80A14;
  void SetUp() override {
    ClipOutlineTest::SetUp();
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, 101, 101);
    out.SetWindow(::Box(0, 0, 100, 100));
    saved = g_curOutput;
    g_curOutput = &out;
    services.viewOutput = &out;
    services.params[5217] = 2;
    services.params[5101] = 0xC8;
    services.params[5102] = 0x0A;
    services.params[5103] = 0x14;
  }
  void TearDown() override {
    g_curOutput = saved;
    ClipOutlineTest::TearDown();
  }
  int Count(uint32_t colour) const {
    int n = 0;
    for (int i = 0; i < 101 * 101; ++i) n += canvas.Pixels()[i] == colour;
    return n;
  }
  RasterCanvas canvas{101, 101};
  DcOutput out;
  RecordingDrawServices services;
  GraphikOutput* saved = nullptr;
};

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l = dx * dx + dy * dy;
  const double t = l > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

TEST_F(ClipOutlineScreenTest, TheBackgroundIsRepaintedInTheRingBetweenTwoObjects) {
  // The outer object restricts, the inner one (kind 14) toggles its inside
  // out of the clip; the outer one reaches past the window on the right.
  const Ring outer = TurnedPolygon(5, 0.2, 55, 48, 52, 40), inner = TurnedPolygon(4, 0.7, 50.3, 46.6, 17, 13);
  Add(outer, 0);
  Add(inner, 1);
  EXPECT_EQ(ClipOutlineSelectClip(out), 1);
  ClipOutlinePaintBackground(out);
  ClipOutlineResetClip(out);
  EXPECT_FALSE(canvas.HasClipRegion());

  std::vector<CairoFill::Contour> contours;
  for (const Ring* ring : {&outer, &inner}) {
    CairoFill::Contour c;
    for (const auto& p : *ring) c.emplace_back(p[0], 100 - p[1]);
    contours.push_back(c);
  }
  const CairoFill cairo(101, 101, contours);
  int painted = 0, left = 0;
  for (int y = 0; y < 101; ++y)
    for (int x = 0; x < 101; ++x) {
      const bool theirs = cairo.Filled(x, y);
      const uint32_t ours = canvas.Pixel(x, y);
      ASSERT_TRUE(ours == kBackground || ours == kWhite) << x << " " << y;
      painted += ours == kBackground;
      left += ours == kWhite;
      // The last column and row lie outside the window, to which the output
      // clips every polygon.
      if (x == 100 || y == 100) {
        EXPECT_EQ(ours, kWhite);
        continue;
      }
      if ((ours == kBackground) == theirs) continue;
      // The clip's vertices are whole device pixels: only pixels next to an
      // edge may be decided otherwise.
      double nearest = 1e9;
      for (const Ring* ring : {&outer, &inner})
        for (size_t i = 0; i < ring->size(); ++i) {
          const auto& a = (*ring)[i];
          const auto& b = (*ring)[(i + 1) % ring->size()];
          nearest = std::min(nearest, DistanceToSegment(x + 0.5, y + 0.5, a[0], 100 - a[1], b[0], 100 - b[1]));
        }
      EXPECT_LT(nearest, 1.0) << x << " " << y;
    }
  EXPECT_GT(painted, 3000);
  EXPECT_GT(left, 2000);
  EXPECT_EQ(canvas.Pixel(50, 54), kWhite);       // inside the inner object
  EXPECT_EQ(canvas.Pixel(85, 50), kBackground);  // in the ring
}

TEST_F(ClipOutlineScreenTest, EmptyOutlinesAndPathsOfNoPoint) {
  // An empty outline leaves the clip as it was and paints nothing.
  EXPECT_EQ(ClipOutlineSelectClip(out), 0);
  EXPECT_FALSE(canvas.HasClipRegion());
  ClipOutlinePaintBackground(out);
  EXPECT_EQ(Count(kWhite), 101 * 101);

  // Intersecting with no contour empties the clip; toggling with none
  // changes nothing.
  const int none = 0;
  EXPECT_EQ(SelectClipPolygon(out, 3, nullptr, nullptr, &none, 0), 1);
  EXPECT_FALSE(canvas.HasClipRegion());
  EXPECT_EQ(SelectClipPolygon(out, 1, nullptr, nullptr, &none, 1), 1);
  ASSERT_TRUE(canvas.HasClipRegion());
  Add({{10, 10}, {90, 10}, {90, 90}}, 0);
  ClipOutlinePaintBackground(out);
  EXPECT_EQ(Count(kWhite), 101 * 101);

  // Without a device context nothing is selected.
  ClipOutlineResetClip(out);
  DcOutput detached;
  EXPECT_EQ(SelectClipPolygon(detached, 1, nullptr, nullptr, &none, 0), 0);
  EXPECT_EQ(ClipOutlineSelectClip(detached), 0);
}

}  // namespace
