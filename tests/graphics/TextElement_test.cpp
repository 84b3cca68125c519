// Text lines made by the text input, laid out in the program's fonts and
// drawn by the plan's drawing visitor: the box they keep, where their anchor
// lies in it, and that what is drawn stays in the box, for every horizontal
// alignment, the vertical bands and several angles.
#include "CanvasDrawTest.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenDraw.h"
#include "graphics/ScreenStartup.h"
#include "graphics/TextInput.h"
#include "graphics/TextStyle.h"
#include "graphics/VisGrafTextDrawer.h"
#include "graphics/VisitorDraw.h"
#include "graphics/formattedtext/TextEngine.h"
#include "kernel/object_table.h"
#include "model/AoText.h"
#include "model/AreaLabels.h"
#include "model/ModelState.h"
#include "model/ObjRef.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/ShippedFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

struct Vec {
  double x = 0, y = 0;
};
Vec Sub(const Punkt3D& a, const Punkt3D& b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Len(Vec a) { return std::sqrt(Dot(a, a)); }

class TextElementTest : public CanvasDrawTest {
 protected:
  void SetUp() override {
    CanvasDrawTest::SetUp();
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  }
  void TearDown() override {
    CadFontShutdown();
    CanvasDrawTest::TearDown();
  }
  // The six points of a text line.
  static void Points(int32_t obj, Punkt3D p[6]) {
    ObjRef r(obj, 0);
    const Ao::Text t(&r);
    for (int i = 0; i < 6; ++i) PktMemGetPunkt(t.points[i], p[i]);
  }
};

// A line of the alignment code at the angle: its box runs along the cell
// vector and is one height vector high; the anchor lies on the box's left
// edge, middle or right edge by the code modulo 3, on the base line for
// codes 1 to 3; every pixel drawn lies within the box, widened below and
// above by half the height for descenders and accents.
TEST_F(TextElementTest, EachAlignmentAndAngleKeepsItsAnchorAndDrawsInItsBox) {
  const double h = 24.0, w = 14.0;
  // A vector font and a TrueType face (laid out and drawn by the text engine).
  for (int32_t font : {1, CadFontFind(u"DejaVu Sans", 0, 0)}) {
    if (font == 0) continue;
    for (int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15}) {
      for (double degrees : {0.0, 30.0, 90.0, 200.0}) {
        SCOPED_TRACE(testing::Message() << "font " << font << " code " << code << " angle " << degrees);
        const double a = degrees * std::numbers::pi / 180.0;
        const Vec dir{std::cos(a), std::sin(a)}, up{-std::sin(a), std::cos(a)};
        canvas.Clear(kWhite);
        int32_t obj = 0;
        TEXTNEU(100.0, 100.0, 0.0, w * dir.x, w * dir.y, h * up.x, h * up.y, 1, font, code, 50, 0.0, u"Hag", 3, 0, obj);
        ASSERT_GT(obj, 0);
        Punkt3D p[6];
        Points(obj, p);
        const Vec base = Sub(p[1], p[0]), height = Sub(p[3], p[0]), anchor = Sub(p[4], p[0]);
        // Without proportional spacing every character is one cell wide (a
        // TrueType face's layout rounds to its units, a 10,000th of the height).
        const double tol = font == 1 ? 1e-6 : 1e-2;
        EXPECT_NEAR(Len(base), 3 * w, tol);
        EXPECT_NEAR(Cross(dir, base), 0.0, 1e-6);
        EXPECT_GT(Dot(dir, base), 0.0);
        EXPECT_NEAR(height.x, h * up.x, tol);
        EXPECT_NEAR(height.y, h * up.y, tol);
        EXPECT_NEAR(Sub(p[2], p[1]).x, height.x, 1e-6);
        EXPECT_NEAR(Sub(p[5], p[0]).x, w * dir.x, 1e-6);
        const double along = Dot(anchor, dir) / Len(base);
        const double expected = code % 3 == 1 ? 0.0 : (code % 3 == 2 ? 0.5 : 1.0);
        EXPECT_NEAR(along, expected, 1e-6);
        if (code <= 3) {
          EXPECT_NEAR(Dot(anchor, up), 0.0, tol);
        }
        Draw(obj);
        int inked = 0;
        bool inside = true;
        for (int y = 0; y < 200; ++y) {
          for (int x = 0; x < 200; ++x) {
            if (canvas.Pixel(x, y) == kWhite) continue;
            ++inked;
            const Vec q{x - p[0].x, 199 - y - p[0].y};
            const double u = Dot(q, dir), v = Dot(q, up);
            inside = inside && u >= -1.5 && u <= Len(base) + 1.5 && v >= -0.5 * h - 1.5 && v <= 1.5 * h + 1.5;
          }
        }
        EXPECT_GT(inked, 30);
        EXPECT_TRUE(inside);
      }
    }
  }
}

// Proportional spacing and a character spacing widen the box by what the
// font's own advances and the spacing add up to.
TEST_F(TextElementTest, ProportionalTextsAreAsWideAsTheirAdvances) {
  const double h = 20.0, w = 10.0, spacing = 0.5;
  int32_t obj = 0;
  TEXTNEU(20.0, 20.0, 0.0, w, 0.0, 0.0, h, 1, 1, 1, 50, spacing, u"Wand", 4, 1, obj);
  Punkt3D p[6];
  Points(obj, p);
  CadFontSelect(1, 0);
  double advances = 0.0;
  for (char16_t c : std::u16string(u"Wand")) advances += CadFontCharWidth(c, 1);
  CadFontDeselect();
  const double width = p[1].x - p[0].x;
  EXPECT_GT(width, 0.0);
  EXPECT_LT(std::fabs(width - w * advances), w * spacing * 4 + 1e-6);
  EXPECT_NE(width, 4 * w);
}

// New characters lay the line out again about its anchor: in place on its
// own points and record (the old characters freed), or on new ones, the
// same points either way.
TEST_F(TextElementTest, NewCharactersRelayTheLineInPlaceOrAnew) {
  const double h = 20.0, w = 10.0;
  for (int32_t code : {1, 3}) {
    SCOPED_TRACE(code);
    int32_t a = 0, b = 0;
    TEXTNEU(60.0, 40.0, 0.0, w, 0.0, 0.0, h, 1, 1, code, 50, 0.0, u"Tür", 3, 0, a);
    TEXTNEU(60.0, 40.0, 0.0, w, 0.0, 0.0, h, 1, 1, code, 50, 0.0, u"Tür", 3, 0, b);
    Punkt3D before[6];
    Points(a, before);
    const int32_t recordA = ReadObj(a).rec, recordB = ReadObj(b).rec;
    int32_t pointsA[6];
    GETTEXTPKT(recordA, pointsA, 6);
    int32_t length = 11;
    TEXTZEICH(recordA, u"Wandschrank", length);
    EXPECT_EQ(length, 11);
    EXPECT_EQ(ReadObj(a).rec, recordA);
    int32_t after[6];
    GETTEXTPKT(recordA, after, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], pointsA[i]);
    char16_t chars[32];
    TEXTGETSTR(0, a, chars, 32);
    EXPECT_EQ(std::u16string(chars), u"Wandschrank");
    Punkt3D p[6];
    Points(a, p);
    // Eleven cells, the anchor where it was: the box grows away from it.
    EXPECT_NEAR(p[1].x - p[0].x, 11 * w, 1e-9);
    EXPECT_NEAR(p[4].x, before[4].x, 1e-9);
    EXPECT_NEAR(p[4].y, before[4].y, 1e-9);
    if (code == 3) {
      EXPECT_NEAR(p[1].x, before[1].x, 1e-9);
    } else {
      EXPECT_NEAR(p[0].x, before[0].x, 1e-9);
    }
    length = 11;
    const int32_t fresh = TEXTNEUZEICH(recordB, u"Wandschrank", length);
    ASSERT_NE(fresh, recordB);
    int32_t freshPoints[6];
    GETTEXTPKT(fresh, freshPoints, 6);
    for (int i = 0; i < 6; ++i) {
      Punkt3D q;
      PktMemGetPunkt(freshPoints[i], q);
      EXPECT_NEAR(q.x, p[i].x, 1e-9) << i;
      EXPECT_NEAR(q.y, p[i].y, 1e-9) << i;
    }
  }
}

// An area's label line is measured by the layout that draws it: its
// spacing, a vertical band of its justification and a TrueType face's own
// advances give its box, not a count of cells.
TEST_F(TextElementTest, AreaLabelsKeepTheBoxTheirTextIsDrawnIn) {
  const int32_t trueType = CadFontFind(u"DejaVu Sans", 0, 0);
  for (int32_t font : {1, trueType}) {
    if (font == 0) continue;
    for (int32_t code : {1, 5, 9}) {
      SCOPED_TRACE(testing::Message() << "font " << font << " code " << code);
      const double w = 8.0, h = 12.0, spacing = 0.5, scale = 1.5;
      const int32_t obj = FLCHTEXTNEU(3, font, code, u"Küche", 40.0, 50.0, 0.0, w, 0.0, 0.0, h, scale, spacing);
      ASSERT_GT(obj, 0);
      TextStyle style;
      style.SetFont(font);
      style.SetAlign(TextAlignFromPosition(code));
      style.SetFlags(0);
      style.SetAxes({w * scale, 0.0}, {0.0, h * scale}, spacing);
      Vektor2 caps[4], extended[4];
      TextLayout({40.0, 50.0}, 5, u"Küche", style, caps, extended);
      Punkt3D p[6];
      Points(obj, p);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, caps[i].x, 1e-9) << i;
        EXPECT_NEAR(p[i].y, caps[i].y, 1e-9) << i;
      }
      EXPECT_NEAR(p[4].x, 40.0, 1e-9);
      EXPECT_NEAR(p[4].y, 50.0, 1e-9);
      EXPECT_NEAR(p[5].x - p[0].x, w * scale, 1e-9);
      // Five cells and four gaps of half a cell.
      if (font == 1) {
        EXPECT_NEAR(p[1].x - p[0].x, (5 + 4 * spacing) * w * scale, 1e-6);
      }
      char16_t chars[16];
      TEXTGETSTR(0, obj, chars, 16);
      EXPECT_EQ(std::u16string(chars), u"Küche");
    }
  }
}
// A drawing visitor that counts the colours set on it.
class CountingVisitor : public VisitorDraw {
 public:
  int32_t SetColourLineType(int32_t colour, int32_t lineType) override {
    ++colourSets;
    return VisitorDraw::SetColourLineType(colour, lineType);
  }
  int colourSets = 0;
};

// Glyphs drawn on the device in one colour set it once, and are drawn.
TEST_F(TextElementTest, DeviceGlyphsOfOneColourSetItOnce) {
  const int32_t font = CadFontFind(u"DejaVu Sans", 0, 0);
  ASSERT_GT(font, 0);
  int32_t obj = 0;
  TEXTNEU(20.0, 100.0, 0.0, 14.0, 0.0, 0.0, 24.0, 2, font, 1, 50, 0.0, u"Wohnküche", 9, 1, obj);
  ASSERT_GT(obj, 0);
  CountingVisitor counting;
  counting.SetOutput(&out);
  VisDrawTextDrawer drawer(&counting);
  drawer.glyphRender = 1;
  TextEngine().glyphRender = 1;
  counting.SetDrawMode(1);
  counting.drawPass = 2;
  canvas.Clear(kWhite);
  counting.VisitObject(obj, 0);
  int inked = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) inked += canvas.Pixel(x, y) != kWhite;
  EXPECT_GT(inked, 100);
  // The element's own pen and the glyphs' one colour: far fewer than the nine glyphs.
  EXPECT_LE(counting.colourSets, 3);
}

}  // namespace
