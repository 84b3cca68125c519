#include "graphics/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

constexpr uint32_t kWhite = 0xFFFFFF;

// The pixels of a line without its end point: the major axis steps one
// pixel at a time, the minor coordinate is the exact one rounded (halves
// away from the start).
PixelSet ExpectedLine(int x0, int y0, int x1, int y1) {
  PixelSet out;
  const int dx = x1 - x0, dy = y1 - y0;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < steps; ++i) {
    if (std::abs(dx) >= std::abs(dy)) {
      const int m = static_cast<int>(std::floor(double(i) * std::abs(dy) / std::abs(dx) + 0.5));
      out.insert({x0 + (dx < 0 ? -i : i), y0 + (dy < 0 ? -m : m)});
    } else {
      const int m = static_cast<int>(std::floor(double(i) * std::abs(dx) / std::abs(dy) + 0.5));
      out.insert({x0 + (dx < 0 ? -m : m), y0 + (dy < 0 ? -i : i)});
    }
  }
  return out;
}

PixelSet Changed(const RasterCanvas& c, uint32_t background = kWhite) {
  PixelSet out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != background) out.insert({x, y});
  return out;
}

std::vector<uint32_t> Copy(const RasterCanvas& c) { return {c.Pixels(), c.Pixels() + c.Width() * c.Height()}; }

}  // namespace

TEST(RasterCanvas, LinesInEveryOctantLeaveTheirEndPixelOut) {
  const std::pair<int, int> ends[] = {{37, 11},   {11, 37},  {-11, 37}, {-37, 11}, {-37, -11}, {-11, -37}, {11, -37},
                                      {37, -11},  {30, 0},   {0, 30},   {-30, 0},  {0, -30},   {20, 20},   {-20, 20},
                                      {-20, -20}, {20, -20}, {7, 2},    {1, 0},    {0, 0}};
  for (const auto& [dx, dy] : ends) {
    RasterCanvas c(101, 101);
    c.SelectPen({RasterCanvas::kSolid, RGB(0, 0, 0)});
    c.MoveTo(50, 50);
    c.LineTo(50 + dx, 50 + dy);
    EXPECT_EQ(Changed(c), ExpectedLine(50, 50, 50 + dx, 50 + dy)) << dx << "," << dy;
  }
}

TEST(RasterCanvas, ClippedLinesKeepThePixelsOfTheWholeLine) {
  const int lines[][4] = {{-30, 5, 120, 77}, {3, -40, 90, 140}, {110, 95, -5, 2}, {60, 60, 61, 200}, {-5, 50, 200, 50}};
  const RasterCanvas::Rect clip{20, 15, 70, 64};
  for (const auto& l : lines) {
    RasterCanvas c(101, 101);
    c.SelectClipRect(&clip);
    c.MoveTo(l[0], l[1]);
    c.LineTo(l[2], l[3]);
    PixelSet expected;
    for (const auto& p : ExpectedLine(l[0], l[1], l[2], l[3]))
      if (p.first >= clip.left && p.first < clip.right && p.second >= clip.top && p.second < clip.bottom)
        expected.insert(p);
    EXPECT_EQ(Changed(c), expected) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  }
}

// A one-step line sets its start pixel only, where the clip holds it; its
// pixel counts in a dash pattern like a pixel of a long line.
TEST(RasterCanvas, OneStepLinesSetTheirStartPixelWithinTheClip) {
  const RasterCanvas::Rect clip{20, 15, 70, 64};
  const std::pair<int, int> starts[] = {{40, 40}, {20, 15}, {69, 63}, {19, 40}, {70, 40}, {40, 14}, {40, 64}, {69, 15}};
  for (const auto& [x, y] : starts)
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        RasterCanvas c(101, 101);
        c.SelectClipRect(&clip);
        c.MoveTo(x, y);
        c.LineTo(x + dx, y + dy);
        PixelSet expected;
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) expected.insert({x, y});
        EXPECT_EQ(Changed(c), expected) << x << "," << y << " by " << dx << "," << dy;
      }
  RasterCanvas c(101, 10);
  c.SelectPen({RasterCanvas::kDash, RGB(0, 0, 0)});
  c.MoveTo(0, 5);
  for (int x = 1; x <= 60; ++x) c.LineTo(x, 5);
  for (int x = 0; x < 60; ++x) EXPECT_EQ(c.Pixel(x, 5) == 0, x % 24 < 18) << x;
}

TEST(RasterCanvas, DashStylesRunOnAlongAPath) {
  RasterCanvas c(101, 10);
  c.SelectPen({RasterCanvas::kDash, RGB(0, 0, 0)});
  c.MoveTo(0, 5);
  c.LineTo(10, 5);
  c.LineTo(60, 5);  // the pattern continues from pixel 10
  for (int x = 0; x < 60; ++x) EXPECT_EQ(c.Pixel(x, 5) == 0, x % 24 < 18) << x;
  c.SelectPen({RasterCanvas::kNull, 0});
  c.Clear(kWhite);
  c.MoveTo(0, 5);
  c.LineTo(60, 5);
  EXPECT_TRUE(Changed(c).empty());
}

TEST(RasterCanvas, EvenOddFillLeavesHolesAndTakesPixelCentres) {
  RasterCanvas c(40, 40);
  c.SelectPen({RasterCanvas::kNull, 0});
  c.SelectBrush({false, RGB(255, 0, 0)});
  const RasterCanvas::Point pts[8] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {15, 15}, {25, 15}, {25, 25}, {15, 25}};
  const int32_t counts[2] = {4, 4};
  c.PolyPolygon(pts, counts, 2);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool outer = x >= 5 && x < 35 && y >= 5 && y < 35;
      const bool hole = x >= 15 && x < 25 && y >= 15 && y < 25;
      EXPECT_EQ(c.Pixel(x, y) == 0xFF0000, outer && !hole) << x << "," << y;
    }
  // With a pen the outline takes the right and bottom edges as well.
  c.Clear(kWhite);
  c.SelectPen({RasterCanvas::kSolid, RGB(0, 0, 0)});
  c.Polygon(pts, 4);
  EXPECT_EQ(c.Pixel(35, 20), 0u);
  EXPECT_EQ(c.Pixel(20, 35), 0u);
  EXPECT_EQ(c.Pixel(20, 20), 0xFF0000u);
}

TEST(RasterCanvas, XorTwiceAndInvertTwiceRestoreEveryPixel) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-20, 140), colour(0, 0xFFFFFF);
  RasterCanvas c(120, 100);
  for (int i = 0; i < 200; ++i) c.Pixels()[rng() % (120 * 100)] = colour(rng);
  const auto before = Copy(c);
  struct Op {
    int kind, a, b, d, e;
    uint32_t col;
  };
  std::vector<Op> ops;
  for (int i = 0; i < 60; ++i)
    ops.push_back({i % 4, coord(rng), coord(rng), coord(rng), coord(rng), static_cast<uint32_t>(colour(rng))});
  for (int rop : {7, 6}) {
    for (int pass = 0; pass < 2; ++pass) {
      c.SetROP2(rop);
      for (const Op& op : ops) {
        c.SelectPen({op.kind % 2 ? RasterCanvas::kSolid : RasterCanvas::kDashDot, op.col});
        c.SelectBrush({false, op.col ^ 0x123456});
        switch (op.kind) {
          case 0:
            c.MoveTo(op.a, op.b);
            c.LineTo(op.d, op.e);
            break;
          case 1: {
            const RasterCanvas::Point pts[5] = {{op.a, op.b}, {op.d, op.b}, {op.a, op.e}, {op.d, op.e}, {op.b, op.a}};
            c.Polygon(pts, 5);
            break;
          }
          case 2:
            c.Ellipse(op.a, op.b, op.a + std::abs(op.d) % 40 + 1, op.b + std::abs(op.e) % 30 + 1);
            break;
          default:
            c.Arc(op.a, op.b, op.a + 30, op.b + 20, op.d, op.e, op.b, op.a);
            break;
        }
      }
      if (pass == 0) {
        EXPECT_NE(Copy(c), before) << rop;
      }
    }
    EXPECT_EQ(Copy(c), before) << rop;
  }
}

TEST(RasterCanvas, PaletteColoursAndSetPixel) {
  RasterCanvas c(4, 4);
  RasterCanvas::Palette palette{};
  palette.entries[9] = RGBQUAD{10, 20, 30, 0};
  c.SelectPalette(&palette);
  c.SetROP2(7);
  c.SetPixel(1, 1, PALETTEINDEX(9));  // ignores the raster operation
  EXPECT_EQ(c.Pixel(1, 1), 0x1E140Au);
  c.SetPixel(2, 2, RGB(1, 2, 3));
  EXPECT_EQ(c.Pixel(2, 2), 0x010203u);
}

TEST(RasterCanvas, EllipseOutlineIsClosedAndInsideItsBox) {
  RasterCanvas c(60, 60);
  c.SelectBrush({true, 0});
  c.Ellipse(10, 10, 51, 31);
  const PixelSet px = Changed(c);
  ASSERT_FALSE(px.empty());
  for (const auto& [x, y] : px) {
    EXPECT_GE(x, 10);
    EXPECT_LT(x, 51);
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 31);
  }
  // Every row and column the ellipse spans has an outline pixel.
  for (int x = 10; x < 51; ++x) {
    bool found = false;
    for (int y = 10; y < 31; ++y) found = found || px.count({x, y});
    EXPECT_TRUE(found) << x;
  }
  // A half arc keeps to its side.
  c.Clear(kWhite);
  c.Arc(10, 10, 51, 51, 51, 30, 10, 30);  // counter-clockwise from east to west: the upper half
  for (const auto& p : Changed(c)) EXPECT_LE(p.second, 31);
}

TEST(RasterCanvas, StretchedBlitsScaleMirrorAndClip) {
  // A 2 x 2 picture, bottom row first: blue, green / red, white.
  struct {
    BITMAPINFOHEADER h;
  } info{};
  info.h.biWidth = 2;
  info.h.biHeight = 2;
  info.h.biBitCount = 32;
  const uint8_t bits[16] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};
  const auto* bi = reinterpret_cast<const BITMAPINFO*>(&info);
  RasterCanvas c(8, 8);
  c.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, bi, SRCCOPY);
  EXPECT_EQ(c.Pixel(0, 0), 0xFF0000u);  // top left: red
  EXPECT_EQ(c.Pixel(3, 1), 0xFFFFFFu);
  EXPECT_EQ(c.Pixel(1, 3), 0x0000FFu);  // bottom left: blue
  EXPECT_EQ(c.Pixel(3, 3), 0x00FF00u);
  // Negative extents mirror about the corner pixel.
  c.Clear(0);
  c.StretchDIBits(7, 7, -2, -2, 0, 0, 2, 2, bits, bi, SRCCOPY);
  EXPECT_EQ(c.Pixel(7, 7), 0xFF0000u);
  EXPECT_EQ(c.Pixel(6, 6), 0x00FF00u);
  // SRCINVERT twice restores; the clip limits the blit.
  const RasterCanvas::Rect clip{0, 0, 2, 8};
  c.SelectClipRect(&clip);
  const auto before = Copy(c);
  c.StretchDIBits(0, 0, 8, 8, 0, 0, 2, 2, bits, bi, SRCINVERT);
  EXPECT_EQ(c.Pixel(7, 7), 0xFF0000u);
  c.StretchDIBits(0, 0, 8, 8, 0, 0, 2, 2, bits, bi, SRCINVERT);
  EXPECT_EQ(Copy(c), before);
  info.h.biBitCount = 7;
  EXPECT_EQ(c.StretchDIBits(0, 0, 8, 8, 0, 0, 2, 2, bits, bi, SRCCOPY), -1);
}

TEST(RasterCanvas, SaveAndRestoreTheState) {
  RasterCanvas c(4, 4);
  const int level = c.SaveDC();
  c.SetROP2(7);
  c.SelectPen({RasterCanvas::kDot, RGB(1, 1, 1)});
  const RasterCanvas::Rect r{1, 1, 2, 2};
  c.SelectClipRect(&r);
  EXPECT_TRUE(c.RestoreDC(level));
  EXPECT_EQ(c.GetROP2(), 13);
  EXPECT_EQ(c.CurrentPen().style, RasterCanvas::kSolid);
  EXPECT_EQ(c.GetClipBox().right, 4);
  EXPECT_FALSE(c.RestoreDC(level));
}

#include "CairoFill.h"

namespace {

// Exact even-odd at the pixel centre by ray casting; tie is set for a centre
// lying exactly on an edge, which is left to the tie rule.
bool EvenOddAtCentre(const std::vector<RasterCanvas::Point>& pts, const std::vector<int32_t>& counts, int x, int y,
                     bool& tie) {
  const int64_t px = 2 * x + 1, py = 2 * y + 1;  // doubled coordinates
  bool in = false;
  tie = false;
  std::size_t first = 0;
  for (const int32_t n : counts) {
    for (int i = 0; i < n; ++i) {
      const auto& a = pts[first + i];
      const auto& b = pts[first + (i + 1) % n];
      const int64_t ax = 2 * a.x, ay = 2 * a.y, bx = 2 * b.x, by = 2 * b.y;
      if ((ay > py) == (by > py)) continue;
      // Sign of (crossing x - px) times (by - ay).
      const int64_t side = (ax - px) * (by - ay) + (py - ay) * (bx - ax);
      if (side == 0) tie = true;
      if ((side > 0) == (by > ay)) in = !in;
    }
    first += n;
  }
  return in;
}

}  // namespace

TEST(RasterCanvas, FillsTakeExactlyThePixelCentresInsideAndAgreeWithCairo) {
  constexpr int W = 200, H = 160;
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coord(-20, 220);
  for (int round = 0; round < 20; ++round) {
    std::vector<RasterCanvas::Point> pts;
    std::vector<int32_t> counts;
    const int contours = 1 + round % 3;
    for (int k = 0; k < contours; ++k) {
      const int n = 3 + static_cast<int>(rng() % 6);
      for (int i = 0; i < n; ++i) pts.push_back({coord(rng), coord(rng) * H / W});
      counts.push_back(n);
    }
    RasterCanvas c(W, H);
    c.SelectPen({RasterCanvas::kNull, 0});
    c.SelectBrush({false, RGB(0, 0, 0)});
    c.PolyPolygon(pts.data(), counts.data(), contours);

    std::vector<CairoFill::Contour> shapes;
    std::size_t at = 0;
    for (int k = 0; k < contours; ++k) {
      CairoFill::Contour contour;
      for (int i = 0; i < counts[k]; ++i) contour.emplace_back(pts[at + i].x, pts[at + i].y);
      shapes.push_back(contour);
      at += counts[k];
    }
    const CairoFill cairo(W, H, shapes);
    auto inside = [&](int x, int y, bool& tie) { return EvenOddAtCentre(pts, counts, x, y, tie); };
    int wrong = 0, cairoDiffers = 0, filled = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool theirs = cairo.Filled(x, y);
        const bool ours = c.Pixel(x, y) == 0;
        bool tie = false;
        const bool exact = inside(x, y, tie);
        filled += exact;
        if (ours != exact && !tie) ++wrong;
        cairoDiffers += ours != theirs;
      }
    EXPECT_EQ(wrong, 0) << round;
    // Cairo's aliased scan converter rounds its edges to a fixed-point grid,
    // so it decides a few pixels near edges otherwise.
    EXPECT_LE(cairoDiffers, std::max(4, filled / 50)) << round;
  }
}

TEST(RasterCanvas, ClipPathsCombineByModeWithTheRegion) {
  constexpr int W = 48, H = 40;
  using P = RasterCanvas::Point;
  const std::vector<P> square = {{4, 3}, {37, 5}, {35, 33}, {6, 30}};
  const std::vector<P> triangle = {{20, -6}, {53, 21}, {13, 27}};
  // A centre on an edge is left to the tie rule.
  bool tie = false;
  auto in = [&tie](const std::vector<P>& poly, int x, int y) {
    bool onEdge = false;
    const bool r = EvenOddAtCentre(poly, {static_cast<int32_t>(poly.size())}, x, y, onEdge);
    tie = tie || onEdge;
    return r;
  };
  struct Case {
    int mode;
    bool (*combine)(bool, bool);
  };
  const Case cases[] = {
      {RasterCanvas::kRgnAnd, [](bool a, bool b) { return a && b; }},
      {RasterCanvas::kRgnOr, [](bool a, bool b) { return a || b; }},
      {RasterCanvas::kRgnXor, [](bool a, bool b) { return a != b; }},
      {RasterCanvas::kRgnDiff, [](bool a, bool b) { return a && !b; }},
      {RasterCanvas::kRgnCopy, [](bool, bool b) { return b; }},
  };
  for (const Case& c : cases) {
    for (const bool withRegion : {true, false}) {
      RasterCanvas canvas(W, H);
      if (withRegion) {
        ASSERT_TRUE(canvas.SelectClipPath(square.data(), 4, RasterCanvas::kRgnCopy));
      }
      ASSERT_TRUE(canvas.SelectClipPath(triangle.data(), 3, c.mode));
      canvas.SelectBrush({false, RGB(0, 0, 0)});
      canvas.PatBlt(0, 0, W, H, PATCOPY);
      int drawn = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          // Without a region the whole buffer stands for it.
          tie = false;
          const bool expected = c.combine(withRegion ? in(square, x, y) : true, in(triangle, x, y));
          if (tie) continue;
          EXPECT_EQ(canvas.Pixel(x, y) == 0, expected) << c.mode << " " << withRegion << " " << x << " " << y;
          EXPECT_EQ(canvas.InClipRegion(x, y), expected);
          drawn += expected;
        }
      EXPECT_GT(drawn, 0) << c.mode;
    }
  }
  RasterCanvas canvas(W, H);
  EXPECT_FALSE(canvas.SelectClipPath(square.data(), 4, 0));
  EXPECT_FALSE(canvas.HasClipRegion());
}

TEST(RasterCanvas, EveryDrawingOperationStaysInsideTheClipRegion) {
  // A ring: the outer square intersects, the inner one toggles its inside out.
  constexpr int W = 60, H = 50;
  using P = RasterCanvas::Point;
  const std::vector<P> outer = {{5, 4}, {55, 7}, {52, 46}, {8, 43}};
  const std::vector<P> inner = {{20, 16}, {39, 18}, {37, 33}, {22, 31}};
  std::vector<P> both = outer;
  both.insert(both.end(), inner.begin(), inner.end());
  // Outside the ring, a centre on an edge left to the tie rule counted in.
  auto ring = [&](int x, int y) {
    bool tie = false;
    return EvenOddAtCentre(both, {4, 4}, x, y, tie) || tie;
  };
  uint32_t picture[W * H];
  for (uint32_t& p : picture) p = 0x00123456;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = W;
  info.bmiHeader.biHeight = H;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const std::vector<std::function<void(RasterCanvas&)>> operations = {
      [](RasterCanvas& c) { c.PatBlt(0, 0, W, H, PATCOPY); },
      [](RasterCanvas& c) {
        const P all[4] = {{-1, -1}, {W + 1, -1}, {W + 1, H + 1}, {-1, H + 1}};
        c.Polygon(all, 4);
      },
      [](RasterCanvas& c) {
        for (int y = 0; y < H; ++y) {
          c.MoveTo(0, y);
          c.LineTo(W, y + 3);  // solid copy
        }
      },
      [](RasterCanvas& c) {
        c.SelectPen({RasterCanvas::kDot, RGB(255, 255, 255)});  // white XOR white is black
        c.SetROP2(7);
        for (int x = 0; x < W; ++x) {
          c.MoveTo(x, 0);
          c.LineTo(x, H);
        }
      },
      [](RasterCanvas& c) {
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) c.SetPixel(x, y, RGB(0, 0, 0));
      },
      [](RasterCanvas& c) { c.Ellipse(-30, -30, W + 30, H + 30); },
      [&](RasterCanvas& c) { c.StretchDIBits(0, 0, W, H, 0, 0, W, H, picture, &info, SRCCOPY); },
  };
  int index = 0;
  for (const auto& draw : operations) {
    RasterCanvas c(W, H);
    c.SelectPen({RasterCanvas::kSolid, RGB(0, 0, 0)});
    c.SelectBrush({false, RGB(0, 0, 0)});
    ASSERT_TRUE(c.SelectClipPath(outer.data(), 4, RasterCanvas::kRgnAnd));
    ASSERT_TRUE(c.SelectClipPath(inner.data(), 4, RasterCanvas::kRgnXor));
    draw(c);
    int changed = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool touched = c.Pixel(x, y) != kWhite;
        if (!ring(x, y)) {
          EXPECT_FALSE(touched) << index << " " << x << " " << y;
        }
        changed += touched;
      }
    EXPECT_GT(changed, 100) << index;
    ++index;
  }

  // The region is part of the saved state; removing it frees the buffer.
  RasterCanvas c(W, H);
  const int level = c.SaveDC();
  ASSERT_TRUE(c.SelectClipPath(inner.data(), 4, RasterCanvas::kRgnAnd));
  EXPECT_FALSE(c.InClipRegion(2, 2));
  ASSERT_TRUE(c.RestoreDC(level));
  EXPECT_FALSE(c.HasClipRegion());
  ASSERT_TRUE(c.SelectClipPath(inner.data(), 4, RasterCanvas::kRgnAnd));
  c.RemoveClipRegion();
  c.SelectBrush({false, RGB(0, 0, 0)});
  c.PatBlt(0, 0, W, H, PATCOPY);
  EXPECT_EQ(c.Pixel(2, 2), 0u);
}

// The same calls on a canvas that draws its PolyDraw lines ahead and on one
// that draws them at once: every pixel alike after each step, though the
// calls between change what the lines in hand were drawn with (pen, raster
// operation, clip rectangle and region, the palette's colours, the
// position and dash phase a LineTo runs on from).
TEST(RasterCanvas, LinesDrawnAheadGiveThePixelsOfLinesDrawnAtOnce) {
  constexpr int W = 97, H = 61;
  using P = RasterCanvas::Point;
  RasterCanvas ahead(W, H), atOnce(W, H);
  ahead.SetDrawAhead(true);
  RasterCanvas::Palette palette{};
  for (int i = 0; i < 256; ++i) palette.entries[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
  std::mt19937 random(65);
  auto coordinate = [&random](int size) { return std::uniform_int_distribution<int>(-size / 2, size + size / 2)(random); };
  auto both = [&](const std::function<void(RasterCanvas&)>& call) {
    call(ahead);
    call(atOnce);
  };
  const RasterCanvas::Pen pens[] = {
      {RasterCanvas::kSolid, RGB(200, 10, 30)},
      {RasterCanvas::kDash, PALETTEINDEX(17)},
      {RasterCanvas::kDashDot, RGB(0, 90, 250)},
      {RasterCanvas::kUserStyle, PALETTEINDEX(200), 3, {5, 2, 1}},
      {RasterCanvas::kNull, RGB(0, 0, 0)},
  };
  const std::vector<P> triangle = {{10, 5}, {80, 20}, {30, 55}};
  for (int step = 0; step < 400; ++step) {
    std::vector<P> points(std::uniform_int_distribution<int>(1, 60)(random));
    std::vector<uint8_t> codes(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      points[i] = {coordinate(W), coordinate(H)};
      // A batch may run on from where the last one ended.
      codes[i] = random() % 7 == 0 || (i == 0 && random() % 2 == 0) ? RasterCanvas::kMoveTo : RasterCanvas::kLineTo;
    }
    both([&](RasterCanvas& c) { c.PolyDraw(points.data(), codes.data(), static_cast<int>(points.size())); });
    switch (random() % 9) {
      case 0: {
        const RasterCanvas::Pen pen = pens[random() % std::size(pens)];
        both([&](RasterCanvas& c) { c.SelectPen(pen); });
        break;
      }
      case 1: {
        const int rop = random() % 2 ? 7 : 13;
        both([&](RasterCanvas& c) { c.SetROP2(rop); });
        break;
      }
      case 2: {
        const RasterCanvas::Rect r{coordinate(W), coordinate(H), coordinate(W), coordinate(H)};
        const bool off = random() % 3 == 0;
        both([&](RasterCanvas& c) { c.SelectClipRect(off ? nullptr : &r); });
        break;
      }
      case 3: {
        // The colours change under the lines in hand.
        both([&](RasterCanvas& c) { c.SelectPalette(&palette); });
        for (RGBQUAD& q : palette.entries) q.rgbRed = uint8_t(q.rgbRed + 40);
        break;
      }
      case 4: {
        const bool off = random() % 2 == 0;
        both([&](RasterCanvas& c) {
          if (off)
            c.RemoveClipRegion();
          else
            c.SelectClipPath(triangle.data(), 3, RasterCanvas::kRgnCopy);
        });
        break;
      }
      case 5: {
        // A line run on from where the batch ended, in its dash phase.
        const P to{coordinate(W), coordinate(H)};
        both([&](RasterCanvas& c) { c.LineTo(to.x, to.y); });
        break;
      }
      case 6: {
        const int level = static_cast<int>(random() % 2);
        both([&](RasterCanvas& c) {
          if (level == 0)
            c.SaveDC();
          else
            c.RestoreDC(-1);
        });
        break;
      }
      case 7: {
        const P corner{coordinate(W), coordinate(H)};
        both([&](RasterCanvas& c) {
          c.SelectBrush({false, RGB(5, 200, 5)});
          c.Ellipse(corner.x, corner.y, corner.x + 20, corner.y + 12);
        });
        break;
      }
      default:
        break;
    }
    ASSERT_EQ(ahead.Pixel(step % W, step % H), atOnce.Pixel(step % W, step % H)) << "step " << step;
    if (step % 50 == 49) {
      ASSERT_TRUE(std::equal(ahead.Pixels(), ahead.Pixels() + W * H, atOnce.Pixels())) << "step " << step;
    }
  }
  // Lines still in hand when draw-ahead ends are drawn.
  const P last[2] = {{0, 0}, {W, H}};
  const uint8_t lastCodes[2] = {RasterCanvas::kMoveTo, RasterCanvas::kLineTo};
  both([&](RasterCanvas& c) {
    c.SelectPen(pens[0]);
    c.SetROP2(13);
    c.RemoveClipRegion();
    c.SelectClipRect(nullptr);
    c.PolyDraw(last, lastCodes, 2);
  });
  ahead.SetDrawAhead(false);
  // And the dash runs on from them without draw-ahead.
  both([&](RasterCanvas& c) {
    c.SelectPen(pens[1]);
    c.LineTo(0, H / 2);
  });
  EXPECT_TRUE(std::equal(ahead.Pixels(), ahead.Pixels() + W * H, atOnce.Pixels()));
  EXPECT_EQ(ahead.PolyDrawCalls(), atOnce.PolyDrawCalls());
}
