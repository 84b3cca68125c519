// Formatted text on the screen's raster canvas against Cairo filling the
// same glyph outlines, aliased and by the non-zero winding rule, at the
// places the layout gives.
#include "graphics/formattedtext/GlyphOutput.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/formattedtext/TextFixture.h"
#include "tests/graphics/CairoFill.h"
#include "tests/graphics/CanvasOutput.h"

namespace {

constexpr int kW = 520, kH = 160;

class GlyphOutput : public TextEngineTest {
 protected:
  void SetUp() override {
    TextEngineTest::SetUp();
    DrawOntoCanvas(out, canvas);
    out.SetDrawMode(13);
    out.SetLineType(1);
    TextEngine().glyphRender = 1;
    TextColours() = TextColourState();
  }

  // A line along x from (10, 60), 0.03 units a layout unit.
  static SingleLinePlacement Level() {
    SingleLinePlacement p;
    p.origin[0] = 10;
    p.origin[1] = 60;
    p.axisX[0] = p.axisY[1] = 0.03;
    return p;
  }
  // The layout's glyph outlines placed as DrawSingleLine places them, filled
  // by Cairo on an image of the canvas's size.
  std::vector<bool> CairoPicture(TirkEditDocument& d, const SingleLinePlacement& p, int32_t align) {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = NewWhiteAliasedCairo(kW, kH, &surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_tolerance(cr, 0.01);
    cairo_set_source_rgb(cr, 0, 0, 0);
    EXPECT_EQ(LayoutSingleLine(d, 0, 0), 1);
    double dx = 0, dy = 0;
    SingleLineOffset(d, align, dx, dy);
    const TextLayoutState& s = Layout();
    // Device y upwards with pixel centres at whole numbers; Cairo's centres
    // at halves, y downwards.
    auto to = [&](double lx, double ly, double& cx, double& cy) {
      const double wx = p.origin[0] + p.axisX[0] * lx + p.axisY[0] * ly;
      const double wy = p.origin[1] + p.axisX[1] * lx + p.axisY[1] * ly;
      cx = wx + 0.5;
      cy = (kH - 1) - wy + 0.5;
    };
    for (int32_t r = 0; r < s.runCount; ++r) {
      const TirkEditRun& run = s.runs[r];
      const TirkEditFormatMetrics& m = s.metrics[RunFormat(d, r)];
      for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
        const CadGlyphOutline* found = DesignGlyphOutline(m.fontSlot, s.glyphs[g]);
        if (!found) continue;
        const CadGlyphOutline& o = *found;
        const double gx = s.positions[2 * g] + dx, gy = s.positions[2 * g + 1] + dy;
        auto at = [&](const std::array<int32_t, 2>& v, double& cx, double& cy) {
          to(gx + CadFontFixedToInt(v[0]) * m.scale, gy + CadFontFixedToInt(v[1]) * m.scale, cx, cy);
        };
        for (const auto& contour : o.contours) {
          double cx = 0, cy = 0;
          at(contour.start, cx, cy);
          cairo_move_to(cr, cx, cy);
          for (const auto& record : contour.records) {
            if (record.type == CadGlyphOutline::kLine) {
              for (const auto& q : record.points) {
                at(q, cx, cy);
                cairo_line_to(cr, cx, cy);
              }
              continue;
            }
            std::array<int32_t, 2> control = record.points[0];
            for (std::size_t i = 1; i < record.points.size(); ++i) {
              const auto& next = record.points[i];
              const std::array<int32_t, 2> end =
                  i + 1 == record.points.size() ? next
                                                : std::array<int32_t, 2>{(control[0] + next[0]) / 2, (control[1] + next[1]) / 2};
              double qx = 0, qy = 0, ex = 0, ey = 0;
              at(control, qx, qy);
              at(end, ex, ey);
              double sx = 0, sy = 0;
              cairo_get_current_point(cr, &sx, &sy);
              cairo_curve_to(cr, sx + 2.0 / 3 * (qx - sx), sy + 2.0 / 3 * (qy - sy), ex + 2.0 / 3 * (qx - ex),
                             ey + 2.0 / 3 * (qy - ey), ex, ey);
              control = next;
            }
          }
          cairo_close_path(cr);
        }
      }
    }
    FreeFonts();
    cairo_fill(cr);
    cairo_surface_flush(surface);
    std::vector<bool> ink(static_cast<std::size_t>(kW * kH));
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col)
        ink[static_cast<std::size_t>(row * kW + col)] = (data[row * stride + col] & 0xFFFFFF) != 0xFFFFFF;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
  }

  bool Ours(int col, int row) const { return (canvas.Pixel(col, row) & 0xFFFFFF) != 0xFFFFFF; }
  // Pixels inked by one picture and not the other; of them those with no
  // ink of the other picture within a pixel around (not an edge's
  // rounding but a stroke or a piece astray); pixels inked by either.
  void Compare(const std::vector<bool>& cairoInk, int64_t& differ, int64_t& stray, int64_t& either) {
    differ = stray = either = 0;
    auto theirs = [&](int col, int row) { return cairoInk[static_cast<std::size_t>(row * kW + col)]; };
    auto near = [&](auto ink, int col, int row) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (col + dx >= 0 && col + dx < kW && row + dy >= 0 && row + dy < kH && ink(col + dx, row + dy)) return true;
      return false;
    };
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col) {
        const bool a = Ours(col, row), b = theirs(col, row);
        differ += a != b;
        either += a || b;
        if (a && !b && !near(theirs, col, row)) ++stray;
        if (b && !a && !near([&](int c, int r) { return Ours(c, r); }, col, row)) ++stray;
      }
  }

  RasterCanvas canvas{kW, kH};
  DcOutput out;
};

TEST_F(GlyphOutput, TextInksTheSamePixelsAsCairoFillingItsOutlines) {
  struct Case {
    double origin[2];
    double size;   // pixels per layout unit
    double angle;  // degrees
  } cases[] = {{{10, 60}, 0.02, 0}, {{12.375, 80.625}, 0.016, 0}, {{40.25, 20.5}, 0.035, 0}, {{60, 20}, 0.02, 30}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "at " << k.origin[0] << ", " << k.origin[1] << " size " << k.size << " angle "
                                    << k.angle);
    const std::u16string text = u"Wohnküche 24,5 m² — Fenster";
    const double a = k.angle * M_PI / 180;
    SingleLinePlacement p;
    p.origin[0] = k.origin[0];
    p.origin[1] = k.origin[1];
    p.axisX[0] = k.size * std::cos(a);
    p.axisX[1] = k.size * std::sin(a);
    p.axisY[0] = -k.size * std::sin(a);
    p.axisY[1] = k.size * std::cos(a);
    auto d = Document(text);
    const std::vector<bool> reference = CairoPicture(*d, p, 0);
    // Twice: the first drawing keeps the glyphs' pixels, the second draws
    // the kept ones.
    for (int round = 0; round < 2; ++round) {
      canvas.Clear(0xFFFFFF);
      SetSingleLinePlacement(p);
      out.SetLineColour(1);
      out.SetFillColour(1);
      d = Document(text);
      ASSERT_EQ(DrawSingleLine(*d, out, 0, 0, 0), 1);
      int64_t differ = 0, stray = 0, either = 0;
      Compare(reference, differ, stray, either);
      ASSERT_GT(either, 500);
      // Where the two rasterizers part is an edge pixel or a gap narrower
      // than half a pixel (some 1 to 4 percent of the pixels at 12 to 35
      // pixels to the em); within a pixel they agree on all but 1 percent.
      EXPECT_LE(differ, either * 4 / 100) << differ << " of " << either;
      EXPECT_LE(stray, either / 100) << stray << " of " << either;
    }
  }
}

TEST_F(GlyphOutput, OutlinesWithoutDeviceGlyphsInkNearlyTheSamePixels) {
  const SingleLinePlacement p = Level();
  auto d = Document(u"Abstellraum");
  const std::vector<bool> reference = CairoPicture(*d, p, 0);
  for (int mode : {0, 4}) {
    SCOPED_TRACE(mode);
    TextEngine().glyphRender = mode;
    canvas.Clear(0xFFFFFF);
    SetSingleLinePlacement(p);
    out.SetLineColour(1);
    out.SetFillColour(1);
    d = Document(u"Abstellraum");
    DrawSingleLine(*d, out, 0, 0, 0);
    int64_t differ = 0, stray = 0, either = 0;
    Compare(reference, differ, stray, either);
    ASSERT_GT(either, 500);
    // The polygon fill rounds its vertices to whole pixels.
    EXPECT_LE(stray, either / 100) << stray << " of " << either;
  }
}

// A text's pixels do not depend on what the drawings before it left in the
// glyph store: drawn into an empty store, again from what it kept, and
// after a flood of other glyph places has filled the store, the same
// places give the same pixels, at whole and fractional origins alike.
TEST_F(GlyphOutput, TheSameTextInksTheSamePixelsWhateverTheStoreHolds) {
  const std::u16string text = u"Wohnküche 24,5 m² — Fenster";
  const double origins[][2] = {{10, 20}, {12.375, 45.625}, {8.0078125, 70.9921875}, {15.5, 95.25}, {9.99, 120.01}};
  auto picture = [&]() {
    canvas.Clear(0xFFFFFF);
    out.SetLineColour(1);
    out.SetFillColour(1);
    for (const auto& o : origins) {
      SingleLinePlacement p = Level();
      p.origin[0] = o[0];
      p.origin[1] = o[1];
      SetSingleLinePlacement(p);
      auto d = Document(text);
      EXPECT_EQ(DrawSingleLine(*d, out, 0, 0, 0), 1);
    }
    std::vector<uint32_t> pixels;
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col) pixels.push_back(canvas.Pixel(col, row) & 0xFFFFFF);
    return pixels;
  };
  const std::vector<uint32_t> fresh = picture();
  ASSERT_GT(std::count(fresh.begin(), fresh.end(), 0u), 2000);
  auto differing = [&](const std::vector<uint32_t>& pixels) {
    int64_t n = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) n += fresh[i] != pixels[i];
    return n;
  };
  EXPECT_EQ(differing(picture()), 0);
  // Some 80,000 glyph places, nearly all new, of glyphs of sizes a little
  // apart: far more than the store keeps.
  for (int i = 0; i < 3000; ++i) {
    SingleLinePlacement p = Level();
    p.origin[0] = 10 + i * 0.0173;
    p.origin[1] = 20 + i * 0.0371;
    p.axisX[0] = p.axisY[1] = 0.03 + i * 1e-7;
    SetSingleLinePlacement(p);
    auto d = Document(text);
    DrawSingleLine(*d, out, 0, 0, 0);
  }
  EXPECT_EQ(differing(picture()), 0);
  EXPECT_EQ(differing(picture()), 0);
}

TEST_F(GlyphOutput, UnderlineAndStrikeoutBarsFollowTheRun) {
  const SingleLinePlacement p = Level();
  auto d = Document(u"abc");
  canvas.Clear(0xFFFFFF);
  SetSingleLinePlacement(p);
  DrawSingleLine(*d, out, 0, 0, 0);
  int64_t plain = 0;
  for (int row = 0; row < kH; ++row)
    for (int col = 0; col < kW; ++col) plain += (canvas.Pixel(col, row) & 0xFFFFFF) != 0xFFFFFF;
  d = Document(u"abc");
  for (int i = 0; i < 3; ++i) d->chars[i].flags |= TirkEditCharInfo::kUnderline | TirkEditCharInfo::kStrikeout;
  canvas.Clear(0xFFFFFF);
  DrawSingleLine(*d, out, 0, 0, 0);
  int64_t barred = 0;
  for (int row = 0; row < kH; ++row)
    for (int col = 0; col < kW; ++col) barred += (canvas.Pixel(col, row) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(barred, plain + 40);
}

// A drawer that sees every line inside and notes the bars it is given.
class BarDrawer : public TirkEditBlockDrawer {
 public:
  struct Bar {
    double left, top, right, bottom;
    int32_t colour;
  };
  int ClassifyBox(const int32_t[4], int32_t, int32_t) override { return 1; }
  bool SetColour(int32_t c) override {
    colour = c;
    return true;
  }
  void FillBar(double left, double top, double right, double bottom) override {
    bars.push_back({left, top, right, bottom, colour});
  }
  int32_t colour = 0;
  std::vector<Bar> bars;
};

// Underlines and strike-outs, as the block drawer gives them: a colour
// change inside an underlined stretch gives pieces that meet at one
// height; a larger format in the stretch keeps that one height (the widths
// weigh the formats' positions); a lowered stretch has a bar of its own,
// lower; a strike-out is one bar per format and colour; every bar lies in
// the line's box.
TEST_F(GlyphOutput, BarsFollowTheirStretchesAndMeet) {
  auto d = Document(u"Wand Tür2 x");
  const int32_t large = d->AddCharFormat({dejaVu, 2000, 0});
  const int32_t lowered = d->AddCharFormat({dejaVu, 1000, TirkEditCharFormat::kSubscript});
  for (int i = 0; i < 11; ++i) d->chars[i].flags |= TirkEditCharInfo::kUnderline;
  for (int i = 5; i < 8; ++i) d->chars[i].format = static_cast<int16_t>(large);
  d->chars[8].format = static_cast<int16_t>(lowered);
  d->chars[2].colour = 4;
  d->chars[3].colour = 4;
  BarDrawer drawer;
  DrawTextLine(*d, drawer, 0, 0, 0);
  // "Wa" in 1, "nd" in 4, " Tür" (both sizes) in 1; "2" lowered; " x" in 1.
  ASSERT_GE(drawer.bars.size(), 4u);
  const BarDrawer::Bar& wa = drawer.bars[0];
  const BarDrawer::Bar& nd = drawer.bars[1];
  const BarDrawer::Bar& tuer = drawer.bars[2];
  EXPECT_EQ(wa.colour, 1);
  EXPECT_EQ(nd.colour, 4);
  EXPECT_EQ(tuer.colour, 1);
  EXPECT_DOUBLE_EQ(nd.left, wa.right);
  EXPECT_DOUBLE_EQ(tuer.left, nd.right);
  EXPECT_DOUBLE_EQ(nd.top, wa.top);
  EXPECT_DOUBLE_EQ(tuer.top, wa.top);
  EXPECT_DOUBLE_EQ(tuer.bottom, wa.bottom);
  EXPECT_LT(wa.bottom, wa.top);
  // The lowered 2 has its own bar, below the others.
  const auto sub =
      std::find_if(drawer.bars.begin() + 3, drawer.bars.end(), [&](const BarDrawer::Bar& b) { return b.top < wa.top; });
  ASSERT_NE(sub, drawer.bars.end());
  EXPECT_GE(sub->left, tuer.right - 1e-9);
  const TextLayoutState& s = Layout();
  int32_t top = INT32_MIN, bottom = INT32_MAX;
  for (int32_t r = 0; r < s.runCount; ++r) {
    top = std::max(top, s.runs[r].baseline + s.runs[r].top);
    bottom = std::min(bottom, s.runs[r].baseline - s.runs[r].bottom);
  }
  for (const BarDrawer::Bar& b : drawer.bars) {
    EXPECT_LE(b.top, top);
    EXPECT_GE(b.bottom, bottom);
  }

  // The drawing keeps the runs' extent for TextBounds.
  int32_t kept[4] = {}, measured[4] = {};
  TextBounds(*d, false, kept, false);
  EXPECT_EQ(kept[1], top);
  EXPECT_EQ(kept[3], bottom);
  d = Document(u"Wand Tür2 x");
  TextBounds(*d, true, measured, false);
  EXPECT_EQ(kept[0], measured[0]);

  // Struck out: one bar per format (and colour), at each format's height.
  d = Document(u"Wand Tür");
  const int32_t big = d->AddCharFormat({dejaVu, 2000, 0});
  for (int i = 0; i < 8; ++i) d->chars[i].flags |= TirkEditCharInfo::kStrikeout;
  for (int i = 5; i < 8; ++i) d->chars[i].format = static_cast<int16_t>(big);
  drawer.bars.clear();
  DrawTextLine(*d, drawer, 0, 0, 0);
  ASSERT_EQ(drawer.bars.size(), 2u);
  EXPECT_NEAR(drawer.bars[1].left, drawer.bars[0].right, 1.0);  // rounded advances
  EXPECT_GT(drawer.bars[1].top, drawer.bars[0].top);
}

}  // namespace
