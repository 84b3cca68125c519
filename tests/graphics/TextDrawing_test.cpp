// Texts laid out and drawn through the output with the program's own fonts:
// the stroke fonts of the shipped font file and a TrueType face.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/ShippedFonts.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0); }
  void TearDown() override { CadFontShutdown(); }
};

// The number of the TrueType face "DejaVu Sans" (the setup installs it), or 0.
int TrueTypeFont() { return CadFontFind(u"DejaVu Sans", 0, 0); }

Vektor2 Mid(const Vektor2& a, const Vektor2& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void ExpectAt(const Vektor2& v, const Vektor2& p, const std::string& what) {
  EXPECT_NEAR(v.x, p.x, 1e-9) << what;
  EXPECT_NEAR(v.y, p.y, 1e-9) << what;
}

// A 200 x 100 canvas at one pixel per world unit.
struct Screen {
  RasterCanvas canvas{200, 100};
  DcOutput out;
  explicit Screen(int font) {
    DrawOntoCanvas(out, canvas);
    out.SetLineColour(1);
    out.SetFillColour(3);
    out.SetDrawMode(13);
    out.SetLineType(1);
    TextStyle& style = out.GetTextStyle();
    style.font = font;
    style.height = 30;
    style.width = 0.8;
    style.SetFlags(1);
  }
  std::vector<uint32_t> Pixels() const { return {canvas.Pixels(), canvas.Pixels() + 200 * 100}; }
  // Pixels not white, and whether all lie within the box (y up) plus a pixel.
  int Inked(const Vektor2 box[4], bool& inside) const {
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    for (int i = 0; i < 4; ++i) {
      x1 = std::min(x1, box[i].x);
      x2 = std::max(x2, box[i].x);
      y1 = std::min(y1, box[i].y);
      y2 = std::max(y2, box[i].y);
    }
    int n = 0;
    inside = true;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (canvas.Pixel(x, y) != 0xFFFFFF) {
          ++n;
          const int wy = 99 - y;
          inside = inside && x >= x1 - 1 && x <= x2 + 1 && wy >= y1 - 1 && wy <= y2 + 1;
        }
    return n;
  }
};

// The cap box alone is the one laid out with the extended box, in every
// alignment and for a form without characters.
TEST(TextLayoutAt, CapBoxAloneAsWithTheExtendedBox) {
  TextForm form;
  form.along = {3.7, 1.1};
  form.up = {-0.3, 1.9};
  form.descent = {0.01, -0.4};
  form.leading = {0.02, 0.3};
  form.empty = false;
  const Vektor2 positions[] = {{0, 0}, {1e5 + 0.3, -7.1}, {-0.0, 3}, {-1e-300, 1e300}};
  for (int align = 0; align < 256; ++align)
    for (const Vektor2& p : positions) {
      form.align = align;
      Vektor2 c[4], e[4], alone[4];
      TextLayoutAt(form, p, c, e);
      TextLayoutAt(form, p, alone, nullptr);
      EXPECT_EQ(std::memcmp(c, alone, sizeof c), 0) << align << " at " << p.x << ", " << p.y;
    }
  TextForm empty;
  Vektor2 alone[4];
  TextLayoutAt(empty, {4, 5}, alone, nullptr);
  for (const Vektor2& a : alone) EXPECT_TRUE(a.x == 4 && a.y == 5);
}

}  // namespace

TEST_F(TextDrawing, LayoutPutsTheAlignmentPointOnThePosition) {
  TextStyle style;
  style.height = 2;
  style.angle = 0.3;
  style.SetFlags(1);
  const Vektor2 p{10, 20};
  Vektor2 c[4], e[4];
  struct Case {
    int align;
    int corner;  // which point lands on p: 0..3 cap, 4..7 extended, 8 mid cap left, 9 centre, 10 mid right, -1 mids
  };
  const std::vector<std::pair<int, std::function<Vektor2()>>> cases = {
      {65, [&] { return c[0]; }},
      {66, [&] { return Mid(c[0], c[1]); }},
      {68, [&] { return c[1]; }},
      {6, [&] { return Mid(c[0], c[1]); }},  // centre wins over right
      {129, [&] { return c[3]; }},
      {130, [&] { return Mid(c[3], c[2]); }},
      {17, [&] { return Mid(c[0], c[3]); }},
      {18, [&] { return Mid(c[0], c[2]); }},
      {20, [&] { return Mid(c[1], c[2]); }},
      {9, [&] { return e[3]; }},
      {12, [&] { return e[2]; }},
      {33, [&] { return e[0]; }},
      {34, [&] { return Mid(e[0], e[1]); }},
      {40, [&] { return e[3]; }},  // top wins over bottom
  };
  for (const auto& [align, anchor] : cases) {
    style.align = align;
    TextLayout(p, 0, u"Wand 12", style, c, e);
    ExpectAt(anchor(), p, std::to_string(align));
    // The cap box is one glyph axis high and runs along the text direction.
    EXPECT_NEAR(c[3].x - c[0].x, style.yAxis.x, 1e-9);
    EXPECT_NEAR(std::atan2(c[1].y - c[0].y, c[1].x - c[0].x), 0.3, 1e-9);
  }
  TextLayout(p, 0, u"", style, c, e);
  for (int i = 0; i < 4; ++i) ExpectAt(e[i], p, "empty");
}

TEST_F(TextDrawing, StrokeAndOutlineTextsStayInTheirBoxInEveryAlignment) {
  for (int font : {1, 5, TrueTypeFont()}) {
    if (font == 0) continue;
    for (int align : {65, 66, 68, 129, 18, 9, 36}) {
      Screen s(font);
      s.out.SetTextAlign(align);
      s.out.DrawText(100, 50, 0, u"Hag");
      Vektor2 c[4], e[4];
      TextLayout({100, 50}, 0, u"Hag", s.out.GetTextStyle(), c, e);
      bool inside = false;
      EXPECT_GT(s.Inked(e, inside), 40) << font << " " << align;
      EXPECT_TRUE(inside) << font << " " << align;
    }
  }
}

TEST_F(TextDrawing, TextsUnderXorAndInvertAreUndoneByDrawingThemAgain) {
  for (int font : {1, TrueTypeFont()}) {
    if (font == 0) continue;
    for (int mode : {7, 6}) {
      Screen s(font);
      for (int k = 0; k < 200 * 100; k += 13) s.canvas.Pixels()[k] = 0x405060;
      const auto before = s.Pixels();
      s.out.SetDrawMode(mode);
      s.out.SetLineColour(2);
      s.out.SetTextFlags(1 | 2 | 8 | 32);  // underline, strike-through, arc over it
      s.out.SetTextAlign(18);
      s.out.DrawText(100, 50, 0,
                     u"Tür\u0001"
                     u"2");
      EXPECT_NE(s.Pixels(), before) << font << " " << mode;
      s.out.DrawText(100, 50, 0,
                     u"Tür\u0001"
                     u"2");
      EXPECT_EQ(s.Pixels(), before) << font << " " << mode;
    }
  }
}

TEST_F(TextDrawing, TinyTextsAreTheirBoxAndEmptyTextsNothing) {
  Screen s(1);
  s.out.GetTextStyle().height = 1.5;
  s.out.GetTextStyle().SetFlags(1);
  s.out.DrawText(50, 50, 0, u"");
  EXPECT_EQ(s.Pixels(), std::vector<uint32_t>(200 * 100, 0xFFFFFF));
  s.out.DrawText(50, 50, 0, u"Wand");
  Vektor2 c[4], e[4];
  TextLayout({50, 50}, 0, u"Wand", s.out.GetTextStyle(), c, e);
  bool inside = false;
  const int n = s.Inked(e, inside);
  EXPECT_TRUE(inside);
  // Only the outline of the box: a thin frame, far fewer pixels than glyphs.
  EXPECT_GT(n, 4);
  EXPECT_LT(n, 2 * (e[1].x - e[0].x) + 12);
}

// A text drawn in world units, at another scale and through a local
// transform, leaves the output's style as it was: drawn again it draws the
// same pixels.
TEST_F(TextDrawing, ATextLeavesTheOutputsStyleAsItWas) {
  const Trafo2D turned = Trafo2D::FromPlacement({0, 0}, {3, 1}, 0.3, 1.5, 0.5, 0);
  for (bool local : {false, true}) {
    Screen s(1);
    s.out.SetWindow(Box(0, 0, 99, 49));
    if (local) s.out.PushTransform(turned);
    s.out.GetTextStyle().height = 8;
    s.out.GetTextStyle().SetFlags(1);
    const TextStyle before = s.out.GetTextStyle();
    s.out.DrawText(20, 20, 0, u"Wand");
    const std::vector<uint32_t> first = s.Pixels();
    const TextStyle& after = s.out.GetTextStyle();
    EXPECT_EQ(std::memcmp(&after.xAxis, &before.xAxis, sizeof before.xAxis), 0);
    EXPECT_EQ(std::memcmp(&after.yAxis, &before.yAxis, sizeof before.yAxis), 0);
    EXPECT_EQ(after.spacing, before.spacing);
    s.canvas.Clear(0xFFFFFF);
    s.out.DrawText(20, 20, 0, u"Wand");
    EXPECT_EQ(s.Pixels(), first);
    EXPECT_NE(first, std::vector<uint32_t>(200 * 100, 0xFFFFFF));
  }
}

TEST_F(TextDrawing, MarkedCharactersAreSmallerAndRaised) {
  TextStyle style;
  style.height = 10;
  style.SetFlags(1);
  Vektor2 c[4], e[4], c2[4], e2[4];
  TextLayout({0, 0}, 0, u"m\u00012", style, c, e);
  TextLayout({0, 0}, 0, u"m2", style, c2, e2);
  // With proportional advances the marked character takes 0.7 of its width.
  CadFontSelect(1, 0);
  const double w = CadFontCharWidth('2', 1) * style.height * style.width;
  CadFontDeselect();
  EXPECT_NEAR((c2[1].x - c2[0].x) - (c[1].x - c[0].x), 0.3 * w, 1e-9);
}
