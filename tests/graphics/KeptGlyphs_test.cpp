// TrueType texts drawn by the output (DrawText) go through the text
// engine, which shapes them with their kerning and draws each glyph from
// pixels it keeps per face, axes and place within a pixel. The reference is
// Pango shaping the same text in the same face at the same size, unhinted
// and unrounded, and Cairo filling those glyph outlines without
// antialiasing; the boxes the output measures hold the ink; and the kept
// pixels follow the font table when a font number comes to name another face.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/CairoFill.h"
#include "tests/graphics/ShippedFonts.h"
#include "tests/graphics/CanvasOutput.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int kW = 400, kH = 120;

struct Counts {
  int64_t ours = 0, cairo = 0, differ = 0, stray = 0, missed = 0;
};

class KeptGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
    font = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GE(font, 10) << "the test needs the DejaVu Sans face";
    DrawOntoCanvas(out, canvas);
    out.SetDrawMode(13);
    out.SetLineType(1);
  }
  void TearDown() override { CadFontShutdown(); }

  void DrawOurs(int32_t f, double height, double x, double y, const char16_t* text) {
    out.SetLineColour(1);
    TextStyle& style = out.GetTextStyle();
    style.font = f;
    style.height = height;
    style.width = 1.0;
    style.SetFlags(1);
    out.DrawText(x, kH - 1 - y, 0, text);
  }
  // Our picture of the text and Cairo's of the same glyph outlines, shaped by Pango.
  Counts Compare(double height, double x, double y, const char16_t* text, const char* utf8) {
    canvas.Clear(0xFFFFFF);
    DrawOurs(font, height, x, y, text);
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = NewWhiteAliasedCairo(kW, kH, &surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_tolerance(cr, 0.01);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(layout);
    PangoFontDescription* face = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(face, height * CadFontStyleFactor(font, 1, 2) * PANGO_SCALE);
    pango_layout_set_font_description(layout, face);
    pango_font_description_free(face);
    pango_layout_set_text(layout, utf8, -1);
    // Our pixel centres lie at whole device units, Cairo's at halves.
    cairo_move_to(cr, x + 0.5, y + 0.5 - static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pango_cairo_layout_path(cr, layout);
    cairo_fill(cr);
    g_object_unref(layout);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto inkOurs = [&](int col, int row) { return (canvas.Pixel(col, row) & 0xFFFFFF) != 0xFFFFFF; };
    auto inkCairo = [&](int col, int row) { return (data[row * stride + col] & 0xFFFFFF) != 0xFFFFFF; };
    // Ink of one picture with no ink of the other within a pixel around it.
    auto near = [](auto ink, int col, int row) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (col + dx >= 0 && col + dx < kW && row + dy >= 0 && row + dy < kH && ink(col + dx, row + dy)) return true;
      return false;
    };
    Counts c;
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col) {
        const bool a = inkOurs(col, row), b = inkCairo(col, row);
        c.ours += a;
        c.cairo += b;
        c.differ += a != b;
        c.stray += a && !near(inkCairo, col, row);
        c.missed += b && !near(inkOurs, col, row);
      }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return c;
  }

  RasterCanvas canvas{kW, kH};
  DcOutput out;
  int32_t font = 0;
};

TEST_F(KeptGlyphs, TextsMatchCairosFillOfTheSameOutlinesAtEverySize) {
  struct Case {
    double height, x, y;
  } cases[] = {{12, 10, 40},         {12, 10.375, 40.625}, {16, 20.25, 60.5},
               {16, 20.875, 60.125}, {30, 5.5, 90.75},     {60, 3.125, 100.25}};
  for (const Case& k : cases) {
    // Twice: the first drawing keeps the pixels, the second draws the kept ones.
    for (int round = 0; round < 2; ++round) {
      const Counts c = Compare(k.height, k.x, k.y, u"Wand 12,50 Tür", "Wand 12,50 Tür");
      SCOPED_TRACE(testing::Message() << "height " << k.height << " at " << k.x << ", " << k.y << " round " << round);
      ASSERT_GT(c.cairo, 0);
      EXPECT_NEAR(static_cast<double>(c.ours) / c.cairo, 1.0, 0.05);
      // Where the two parted is an edge pixel (some 1 to 6 percent of the
      // ink at 12 to 60 pixels); every pixel of either picture has ink of
      // the other within a pixel.
      EXPECT_LE(c.differ, c.cairo * 6 / 100);
      EXPECT_LE(c.stray, c.cairo / 200);
      EXPECT_LE(c.missed, c.cairo / 200);
    }
    // The box the output measures is the drawn line's: the ink fills it
    // from side to side (the kerned width, not the sum of the advances).
    Vektor2 cap[4], cell[4];
    TextLayout(Vektor2(k.x, kH - 1 - k.y), 0, u"Wand 12,50 Tür", out.GetTextStyle(), cap, cell);
    int left = kW, right = -1, top = kH, bottom = -1;
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col)
        if ((canvas.Pixel(col, row) & 0xFFFFFF) != 0xFFFFFF) {
          left = std::min(left, col), right = std::max(right, col);
          top = std::min(top, row), bottom = std::max(bottom, row);
        }
    EXPECT_GE(left, cell[0].x - 1);
    EXPECT_LE(right, cell[1].x + 1);
    // (The largest text runs past the picture's right side.)
    if (cell[1].x < kW - 2) {
      EXPECT_LE(cell[1].x - right, 0.1 * k.height + 1) << "the box reaches past the ink";
    }
    EXPECT_LE(left - cell[0].x, 0.1 * k.height + 1);
    // Rows downwards: the cell's top is its largest y.
    EXPECT_GE(top, kH - 1 - cell[3].y - 1);
    EXPECT_LE(bottom, kH - 1 - cell[0].y + 1);
  }
}

TEST_F(KeptGlyphs, AFontNumberNamingAnotherFaceDrawsThatFace) {
  const int32_t added = CadFontAddTrueType(u"DejaVu Serif", 0, 0);
  ASSERT_GT(added, font);
  canvas.Clear(0xFFFFFF);
  DrawOurs(added, 30, 10, 60, u"Wand");
  const std::vector<uint32_t> serif(canvas.Pixels(), canvas.Pixels() + kW * kH);
  // The number now names the sans face.
  CadFontReleaseAdded(0);
  ASSERT_EQ(CadFontAddTrueType(u"DejaVu Sans", 0, 0), added);
  canvas.Clear(0xFFFFFF);
  DrawOurs(added, 30, 10, 60, u"Wand");
  const std::vector<uint32_t> sansByNumber(canvas.Pixels(), canvas.Pixels() + kW * kH);
  canvas.Clear(0xFFFFFF);
  DrawOurs(font, 30, 10, 60, u"Wand");
  const std::vector<uint32_t> sans(canvas.Pixels(), canvas.Pixels() + kW * kH);
  EXPECT_NE(sansByNumber, serif);
  EXPECT_EQ(sansByNumber, sans);
}

}  // namespace
