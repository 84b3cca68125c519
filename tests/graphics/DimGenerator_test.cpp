// Every dimension kind built by its kernel builder and drawn by its
// generator into the raster canvas: value texts (compared with the same
// text drawn directly in the program's font), ticks and arrowheads,
// extension lines, dimension lines and arcs.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/DimGenerator.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenDraw.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/object_table.h"
#include "model/AoBemassung.h"
#include "model/DimensionBuild.h"
#include "model/KernelAccess.h"
#include "model/ModelState.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/LineStrokesOutput.h"
#include "tests/support/RecordWords.h"
#include "tests/graphics/ShippedFonts.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kSize = 200;

struct Text {
  std::u16string value;
  Vektor2 at, x, y;
  int32_t align;  // alignment bits
  int32_t flags = 0;
};

struct Case {
  const char* name;
  std::function<int32_t()> build;  // the object
  std::vector<Vektor2> inked;      // extension lines, ticks, arcs
  std::vector<Vektor2> blank;
  Text text;
};

class DimGeneratorTest : public ShippedFontsTest {
 protected:
  void SetUp() override {
    ShippedFontsTest::SetUp();
    std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
  }
  void TearDown() override {
    CurrentDrawVisitor = &g_visitorDraw;
    ShippedFontsTest::TearDown();
  }
  // A white screen of w by h pixels drawn on by the output.
  template <class Output>
  struct ScreenOf {
    RasterCanvas canvas;
    Output out;
    explicit ScreenOf(int w = kSize, int h = kSize) : canvas(w, h) {
      canvas.Clear(kWhite);
      DrawOntoCanvas(out, canvas);
      out.SetLineColour(1);
      out.SetDrawMode(13);
      out.SetLineType(1);
    }
    std::vector<uint32_t> Pixels() const {
      return std::vector<uint32_t>(canvas.Pixels(),
                                   canvas.Pixels() + static_cast<std::size_t>(canvas.Width()) * canvas.Height());
    }
    bool Inked(const Vektor2& p) const {
      const int x = static_cast<int>(std::lround(p.x)), y = canvas.Height() - 1 - static_cast<int>(std::lround(p.y));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (canvas.Pixel(x + dx, y + dy) != kWhite) return true;
      return false;
    }
  };
  using Screen = ScreenOf<DcOutput>;
  template <class S>
  static void Draw(S& s, int32_t obj) {
    VisitorDraw visitor;
    visitor.SetOutput(&s.out);
    visitor.SetDrawMode(1);
    visitor.drawPass = 2;
    visitor.VisitObject(obj, 0);
  }
  static int32_t Point(double x, double y) {
    int32_t n = PktMemNew(x, y, 0);
    PKTUSE(n, 1);
    return n;
  }
  // The frame on the world axes at (x, y), D = (dx, dy).
  static void Frame(double x, double y, double dx = 1, double dy = 0) { NewFramePointsAlong(x, y, 0, dx, dy); }
  static void ChainStyle(int8_t tick, int8_t kind = 0, float tickSize = 8) {
    int32_t* w = CBEMA.chainParams + 1;
    SetReal(w, 16, 1.0f);
    SetByte(w, 3, 0);     // decimals
    SetByte(w, 6, tick);  // tick kind
    SetByte(w, 7, 1);
    SetHalf(w, 40, 1);
    SetHalf(w, 42, 1);
    SetHalf(w, 44, 1);
    SetHalf(w, 46, 1);
    SetReal(w, 48, 7);
    SetReal(w, 52, 10);
    SetReal(w, 60, 3);
    SetReal(w, 64, 5);
    SetReal(w, 68, tickSize);
    SetReal(w, 84, 4);
    SetByte(w, 78, kind);
    SetByte(w, 79, 2);
  }
  // A height-mark style: text 7 by 10 in font 1, symbol 10 by 8, reference
  // line 30, every colour 1.
  static void HeightStyle() {
    int32_t* w = CBEMA.heightParams + 1;
    SetReal(w, 8, 7);
    SetReal(w, 12, 10);
    SetHalf(w, 32, 1);
    SetHalf(w, 34, 1);
    SetReal(w, 40, 10);
    SetReal(w, 44, 8);
    SetReal(w, 48, 30);
    SetHalf(w, 52, 1);
    SetHalf(w, 54, 1);
  }
  static int32_t Chain(int8_t tick, int8_t kind, float tickSize = 8) {
    Frame(0, 100);
    ChainStyle(tick, kind, tickSize);
    BEMRAHMEN();
    const double xs[3] = {20, 80, 150};
    CBEMA.NPKT = 3;
    for (int i = 0; i < 3; ++i) {
      CBEMA.newPoints[i + 1] = Point(xs[i], 40);
      CBEMA.newDist[i + 1] = BEMPKTPAR(CBEMA.newPoints[i + 1]);
    }
    int32_t record = 0, obj = 0;
    MKBILDEN(record, 0);
    NEWOBJ(obj, 2, 11, 1, record);
    return obj;
  }
};

TEST_F(DimGeneratorTest, EveryKindDrawsItsLinesTicksAndValueText) {
  const std::vector<Case> cases = {
      {"chain with strokes",
       [] { return Chain(1, 0); },
       {{20, 60}, {83, 103}, {150, 90}, {153, 103}, {20, 104}},  // extension lines, stroke ends, overshoot
       {{20, 40}, {20, 120}},                                     // gap at the point, nothing beyond the overshoot
       {u"60", {50, 103}, {7, 0}, {0, 10}, 66}},
      {"running chain with filled arrowheads",
       [] { return Chain(4, 2, 20); },
       {{65, 103}, {135, 103}},
       {{35, 103}, {95, 103}},  // running chains: one arrowhead per segment, at its far end
       {u"130", {115, 103}, {7, 0}, {0, 10}, 66}},
      {"window dimension",
       [] {
         Frame(60, 50);
         ChainStyle(0);
         SetReal(CBEMA.chainParams + 1, 64, 20);
         SetReal(CBEMA.chainParams + 1, 84, 10);
         BEMRAHMEN();
         CBEMA.NPKT = 2;
         CBEMA.newPoints[1] = Point(60, 50);
         CBEMA.newPoints[2] = Point(100, 50);
         int32_t record = 0, obj = 0;
         FKBILDEN(record, 0);
         NEWOBJ(obj, 2, 15, 1, record);
         return obj;
       },
       {{80, 45}, {80, 65}},
       {{80, 35}, {80, 75}},
       // Reads up along the normal, 3 away from the midpoint, alignment 1.
       {u"40", {80, 53}, {0, 7}, {-10, 0}, 65}},
      {"angle dimension",
       [] {
         Frame(50, 50);
         KernelDimensionBlock& b = CBEMA;
         int32_t* w = b.angleParams + 1;
         SetByte(w, 0, 1);
         SetReal(w, 8, 7);
         SetReal(w, 12, 10);
         SetHalf(w, 28, 1);
         SetHalf(w, 30, 1);
         SetReal(w, 36, 6);
         SetReal(w, 40, 5);
         SetReal(w, 44, 5);
         SetHalf(w, 48, 1);
         SetHalf(w, 50, 1);
         SetHalf(w, 52, 1);
         SetHalf(w, 54, 2);
         int32_t legs[2] = {};
         NewLegPoints(110, 50, 50, 110, 0, legs);
         b.NPKT = 3;
         b.newPoints[1] = Point(50, 50);
         b.newPoints[2] = Point(150, 50);
         b.newPoints[3] = Point(50, 150);
         int32_t record = 0, obj = 0;
         WKBILDEN(record, 0, legs);
         NEWOBJ(obj, 2, 13, 1, record);
         return obj;
       },
       {{50 + 60 * 0.7071, 50 + 60 * 0.7071}, {113, 50}, {108, 50}, {110, 53}},  // arc, extension line, arrowhead
       {{120, 50}, {50, 120}},
       {u"90\u00B0", {50 + 60 * 0.7071, 50 + 60 * 0.7071}, {7, 0}, {0, 10}, 66}},
      {"height mark",
       [] {
         Frame(100, 100, 0, 1);
         KernelDimensionBlock& b = CBEMA;
         HeightStyle();
         int32_t* w = b.heightParams + 1;
         SetByte(w, 1, 2);
         SetReal(w, 20, 2);
         SetHalf(w, 56, 1);
         SetReal(w, 60, 1);
         HKRAHMEN();
         b.NPKT = 1;
         b.newPoints[1] = Point(100, 100);
         b.newMarks[1] = 41;  // filled triangle, text above
         int32_t record = 0, obj = 0;
         HKBILDEN(record, 0);
         NEWOBJ(obj, 2, 12, 1, record);
         return obj;
       },
       {{100, 104}, {88, 100}, {112, 100}},  // the filled mark, the extension line
       {{120, 100}, {100, 94}},
       {u"\u00B10.00", {100, 110}, {7, 0}, {0, 10}, 66}},
      {"arc-length chain",
       [] {
         Frame(100, 100);
         ChainStyle(2);
         BEMRAHMEN();
         const int32_t arc[2] = {Point(140, 100), Point(100, 140)};
         CBEMA.NPKT = 3;
         CBEMA.newPoints[1] = arc[0];
         CBEMA.newPoints[2] = arc[1];
         CBEMA.newPoints[3] = Point(60, 100);
         CBEMA.originX = 50;
         int32_t record = 0, obj = 0;
         BKBILDEN(record, 0, arc, 1, 3);
         NEWOBJ(obj, 2, 14, 1, record);
         return obj;
       },
       {{100, 146}, {146, 100}, {100, 154}, {100 + 50 * 0.7071, 100 + 50 * 0.7071}},  // extension lines, dots, arc
       {{100, 140}, {100, 160}},
       {u"63", {100 + 53 * 0.7071, 100 + 53 * 0.7071}, {7 * 0.7071, -7 * 0.7071}, {7.071, 7.071}, 66, 0x20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t obj = c.build();
    ASSERT_GT(obj, 0);
    Screen s;
    Draw(s, obj);
    for (const Vektor2& p : c.inked) EXPECT_TRUE(s.Inked(p)) << p.x << " " << p.y;
    for (const Vektor2& p : c.blank) EXPECT_FALSE(s.Inked(p)) << p.x << " " << p.y;
    // The same text drawn directly: every pixel it inks is inked by the dimension.
    Screen ref;
    ref.out.SetTextFont(1);
    ref.out.SetTextAlign(c.text.align);
    ref.out.SetTextFlags(c.text.flags);
    ref.out.SetTextAxes(c.text.x, c.text.y, 0);
    ref.out.DrawText(c.text.at.x, c.text.at.y, 0, c.text.value.c_str());
    int refInk = 0, missing = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (ref.canvas.Pixel(x, y) != kWhite) {
          ++refInk;
          missing += s.canvas.Pixel(x, y) == kWhite ? 1 : 0;
        }
    EXPECT_GT(refInk, 20);
    EXPECT_EQ(missing, 0);
  }
}

// A height mark whose list of mark codes is shorter than its points: the
// marks without a code draw no symbol, whatever the dimension drawn before.
TEST_F(DimGeneratorTest, MarksBeyondTheirCodesDrawNoSymbolAfterAnotherMark) {
  auto mark = [](int32_t codesKept) {
    std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
    Frame(40, 100, 0, 1);
    KernelDimensionBlock& b = CBEMA;
    HeightStyle();
    HKRAHMEN();
    b.NPKT = 2;
    b.newPoints[1] = Point(40, 100);
    b.newPoints[2] = Point(40, 160);
    b.newDist[2] = 60;
    b.newMarks[1] = b.newMarks[2] = 41;
    int32_t record = 0, obj = 0;
    HKBILDEN(record, 0);
    NEWOBJ(obj, 2, 12, 1, record);
    if (codesKept < 2) {
      const Ao::ByObject<Ao::HK> hk(obj);
      const int32_t words[2] = {codesKept, 41};
      MEMSETW(hk.object.fields[Ao::HK::kEntryCodes], words, 2);
    }
    return obj;
  };
  const int32_t full = mark(2), cut = mark(1);
  Screen alone, other, after;
  Draw(alone, cut);
  Draw(other, full);
  Draw(after, cut);
  // The second mark's filled symbol just above its tip only with its code.
  EXPECT_TRUE(alone.Inked({40, 104}));
  EXPECT_TRUE(other.Inked({40, 164}));
  EXPECT_FALSE(alone.Inked({40, 164}));
  int differ = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) differ += after.canvas.Pixel(x, y) != alone.canvas.Pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

// Chains over a full-screen canvas, their value texts on and across the
// powers of two where the doubles' spacing changes (256, 512, 1024), at
// whole and half pixels, drawn again and again from kept pixels: every
// drawing is the drawing of every stroke as lines, pixel for pixel.
TEST_F(DimGeneratorTest, ChainsDrawnAgainFromKeptTextsDrawTheLinesPixels) {
  constexpr int kW = 1920, kH = 1080;
  std::vector<int32_t> chains;
  for (const double x0 : {238.0, 490.5, 1003.0, 1500.25})
    for (const double y0 : {30.0, 250.5, 505.0, 1016.5}) {
      std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
      Frame(x0, y0);
      ChainStyle(1);
      // Small texts (3 by 4) just above the line, as on a crowded plan.
      SetReal(CBEMA.chainParams + 1, 48, 3);
      SetReal(CBEMA.chainParams + 1, 52, 4);
      SetReal(CBEMA.chainParams + 1, 60, 1);
      BEMRAHMEN();
      CBEMA.NPKT = 6;
      for (int k = 1; k <= 6; ++k) {
        CBEMA.newPoints[k] = Point(x0 + 9 * (k - 1) + (k > 3 ? 9 : 0), y0 - 4);
        CBEMA.newDist[k] = BEMPKTPAR(CBEMA.newPoints[k]);
      }
      int32_t record = 0, obj = 0;
      MKBILDEN(record, 0);
      NEWOBJ(obj, 2, 11, 1, record);
      ASSERT_GT(obj, 0);
      chains.push_back(obj);
    }
  auto draw = [&](auto& screen) {
    for (int32_t obj : chains) Draw(screen, obj);
    return screen.Pixels();
  };
  ScreenOf<LineStrokesOutput> lines(kW, kH);
  const std::vector<uint32_t> reference = draw(lines);
  ASSERT_GT(std::count(reference.begin(), reference.end(), 0u), 2000) << "texts and lines inked";
  for (int round = 0; round < 4; ++round) {
    ScreenOf<DcOutput> screen(kW, kH);
    const std::vector<uint32_t> drawn = draw(screen);
    int differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != reference[i] ? 1 : 0;
    EXPECT_EQ(differ, 0) << "round " << round;
  }
}

TEST(DimValueFormat, FormatsAsTheDimensionSettingsSay) {
  struct F {
    double v;
    int32_t rounding, decimals, trailing, leading, raise;
    bool suppress;
    std::u16string want;
  };
  const std::vector<F> cases = {
      {2.5, 0, 2, 0, 0, 0, false, u"2.50"},
      {2.505, 0, 3, 3, 0, 1, false, u"2.50\u00015"},
      {2.5, 0, 3, 3, 0, 1, false, u"2.50"},
      {2.5, 0, 3, 3, 0, 0, false, u"2.50"},
      {2.505, 0, 3, 3, 0, 0, false, u"2.505"},
      {0.24, 0, 2, 3, 1, 0, false, u"24"},
      {0.115, 0, 3, 3, 1, 1, false, u"11\u00015"},
      {2.4, 0, 0, 0, 0, 0, false, u"2"},
      {1.23, 2, 2, 0, 0, 0, false, u"1.25"},
      {1.22, 2, 2, 0, 0, 0, false, u"1.20"},
      {-0.0001, 0, 2, 0, 0, 0, false, u"0.00"},
      {-0.0001, 0, 2, 0, 0, 0, true, u""},
      {-1.5, 0, 1, 0, 0, 0, false, u"-1.5"},
      {1e31, 0, 2, 0, 0, 0, false, u"*****"},
      {0.004, 0, 2, 0, 0, 0, true, u""},
      {0.3, 0, 0, 0, 1, 0, false, u""},
      {0.6, 0, 0, 0, 1, 0, false, u"1"},
  };
  for (const F& f : cases)
    EXPECT_EQ(FormatDimValue(f.v, 1, f.rounding, 0, f.decimals, f.trailing, f.leading, f.raise, f.suppress), f.want)
        << f.v << " d " << f.decimals;
}

TEST(DimArrowHeads, FitOnlyWhenTheSegmentHoldsTwo) {
  Vektor2 t1[3], t2[3];
  EXPECT_EQ(DimArrowHeads(false, {0, 0}, 0, 0, {1.2, 0}, 0.6, t1, t2), 3);
  EXPECT_NEAR(t1[1].x, 0.6, 1e-12);
  EXPECT_NEAR(t1[1].y, -0.6 * 0.2560527699807555, 1e-12);
  EXPECT_NEAR(t2[0].x, 1.2, 1e-12);
  EXPECT_NEAR(t2[1].x, 0.6, 1e-12);
  EXPECT_EQ(DimArrowHeads(false, {0, 0}, 0, 0, {1.19, 0}, 0.6, t1, t2), 0);
  // On a quarter arc of radius 10 both fit, each pointing along the arc.
  EXPECT_EQ(DimArrowHeads(true, {10, 0}, 0, 0, {0, 10}, 1, t1, t2), 3);
  EXPECT_NEAR(std::hypot(t1[1].x - 10, t1[1].y), std::hypot(1.0, 0.2560527699807555), 1e-9);
}

// The shortcut of a plane lying in the world's XY plane gives the full
// product's very bits; the planes where it would not are mapped in full.
TEST(DimPlaneMap, FlatPlanesMapAsTheFullProduct) {
  const double nan = std::nan("");
  const double inf = INFINITY;
  struct Plane {
    const char* name;
    double rows[12];
    bool flat;
  };
  const double c = std::cos(0.3), s = std::sin(0.3);
  const Plane planes[] = {
      {"floor plan", {1, 0, 0, 12.5, 0, 1, 0, -3, 0, 0, 1, 0}, true},
      {"at the origin", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, true},
      {"zeros of either sign", {1, -0.0, 0, 7, -0.0, 1, 0, 2, -0.0, -0.0, 1, 250}, true},
      {"origin x -0", {1, 0, 0, -0.0, 0, 1, 0, 4, 0, 0, 1, 0}, false},
      {"origin z -0", {1, 0, 0, 1, 0, 1, 0, 4, 0, 0, 1, -0.0}, false},
      {"origin not finite", {1, 0, 0, nan, 0, 1, 0, 4, 0, 0, 1, 0}, false},
      {"turned", {c, -s, 0, 5, s, c, 0, 6, 0, 0, 1, 0}, false},
      {"standing", {1, 0, 0, 5, 0, 0, -1, 6, 0, 1, 0, 0}, false},
  };
  const Vektor2 points[] = {{3.25, -7.5}, {0.0, 0.0},  {-0.0, -0.0}, {0.0, -2},  {-0.0, 5},  {-12.5, 3},
                            {12.5, -0.0}, {1e300, -1e300}, {1e-310, -1e-310}, {inf, 1}, {1, -inf}, {nan, 2},
                            {2, nan}};
  for (const Plane& plane : planes) {
    DimPlaneMap map;
    map.Set(plane.rows);
    EXPECT_EQ(map.Flat(), plane.flat) << plane.name;
    for (const Vektor2& p : points) {
      const Punkt3D got = map(p), want = map.Full(p);
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
          << plane.name << " at " << p.x << ", " << p.y << ": " << got.x << " " << got.y << " " << got.z;
    }
  }
}

TEST(DimLength, OnTheAxesAsHypot) {
  const double inf = INFINITY;
  const Vektor2 cases[] = {{0, 3},   {-0.0, -3}, {4, 0},     {-4, -0.0}, {3, 4},     {0, 0},
                           {-0.0, -0.0}, {inf, 0}, {0, -inf}, {1e-320, 0}, {0, 1e308}, {-2.5e-7, 1e-9}};
  for (const Vektor2& v : cases) {
    const double got = DimLength(v), want = std::hypot(v.x, v.y);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << v.x << ", " << v.y;
  }
  EXPECT_TRUE(std::isnan(DimLength({0, std::nan("")})));
  EXPECT_TRUE(std::isnan(DimLength({std::nan(""), 0})));
}

// The identity's inverse taken as itself has the cofactors' very bits;
// identities with a -0, near ones and turned ones go through the cofactors.
TEST(DimInverse, AsTheCofactors) {
  const double c = std::cos(0.7), s = std::sin(0.7), e = 1 + 0x1p-52;
  struct Case {
    const char* name;
    double m[3][3];
  };
  const Case cases[] = {
      {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"identity with -0", {{1, -0.0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"near identity", {{e, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"turned", {{c, -s, 0}, {s, c, 0}, {0, 0, 1}}},
      {"standing", {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
      {"sheared", {{1, 0.25, 0}, {0, 1, 0}, {0, 0, 1}}},
  };
  for (const Case& k : cases) {
    const double(&m)[3][3] = k.m;
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double want[3][3], got[3][3];
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col) {
        const int r1 = (col + 1) % 3, r2 = (col + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
        want[r][col] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
      }
    DimInverse(m, det, got);
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << k.name;
    // And an inverse indeed.
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col) {
        double sum = 0;
        for (int i = 0; i < 3; ++i) sum += m[r][i] * got[i][col];
        EXPECT_NEAR(sum, r == col ? 1.0 : 0.0, 1e-12) << k.name << " " << r << col;
      }
  }
}

// A vector divided by its length: on an axis without dividing, with the
// quotients' very bits; off the axes and for infinite or NaN coordinates
// by the division itself.
TEST(DimDivided, AsTheQuotientsOfItsLength) {
  const double inf = INFINITY, nan = std::nan("");
  const Vektor2 cases[] = {{0, 3},     {-0.0, -3},   {4, 0},      {-4, -0.0},  {3, 4},       {-2.5e-7, 1e-9},
                           {0, 1e-320}, {-1e-320, 0}, {0, 1e308},  {-1e308, -0.0}, {inf, 0},   {0, -inf},
                           {-0.0, inf}, {nan, 0},     {0, nan},    {inf, inf},  {1, nan}};
  for (const Vektor2& v : cases) {
    const double l = DimLength(v);
    const Vektor2 got = DimDivided(v, l), want(v.x / l, v.y / l);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << v.x << ", " << v.y << ": " << got.x << ", " << got.y << " for " << want.x << ", " << want.y;
  }
}

}  // namespace
