// TrueType texts on the screen's output are drawn from glyph pixels kept per
// font, size and quarter-pixel origin. Cairo, filling and stroking the same
// face's outlines at the same places without antialiasing, is the reference
// for the picture; and the kept pixels follow the font table when a font
// number comes to name another face.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kW = 400, kH = 120;
const std::string kShippedFile = std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt";

struct Counts {
  int64_t ours = 0, cairo = 0, stray = 0, missed = 0;
};

class KeptGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CadFontLoadAll(kShippedFile), 0);
    font = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GE(font, 10) << "the test needs the DejaVu Sans face";
    out.AttachDC(&canvas);
    out.SetDeviceRect(0, 0, kW, kH);
    out.SetWindow(Box(0, 0, kW - 1, kH - 1));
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
  // Our picture of the text and Cairo's of the same outlines, compared.
  Counts Compare(double height, double x, double y, const char16_t* text, const char* utf8) {
    canvas.Clear(0xFFFFFF);
    DrawOurs(font, height, x, y, text);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, height * CadFontStyleFactor(font, 0, 2));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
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
      EXPECT_NEAR(static_cast<double>(c.ours) / c.cairo, 1.0, 0.08);
      // Every pixel of either picture has ink of the other within a pixel.
      EXPECT_LE(c.stray, c.cairo / 200);
      EXPECT_LE(c.missed, c.cairo / 200);
    }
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
