// One-line texts in TrueType fonts through the rich-text engine: the
// document made of the text (raised and lowered characters), the boxes
// placed by the style's axes and alignment, the colour modes, and the
// decorations of the style flags.
#include "graphics/formattedtext/TrueTypeLine.h"

#include <cmath>

#include "TextFixture.h"
#include "app/Settings.h"
#include "graphics/RecordingOutput.h"
#include "graphics/TextStyle.h"

namespace {

class TrueTypeLineTest : public TextEngineTest {
 protected:
  TextStyle Style(int32_t flags = 1, int32_t align = 65) {
    TextStyle s;
    s.font = FontIndexToNumber(dejaVu);
    s.flags = flags;
    s.align = align;
    s.xAxis = Vektor2(2.0, 0.0);
    s.yAxis = Vektor2(0.0, 3.0);
    return s;
  }
  RecordingOutput output{200, 100, Box{-10, -10, 30, 10}};
};

// Code 1 raises and code 3 lowers the next character only; the style
// flags give italic and bold; a CAD font is not this path's.
TEST_F(TrueTypeLineTest, TheTextBecomesOneLineOfThreeFormats) {
  TirkEditDocument d;
  BuildSingleLineDocument(d, dejaVu + 10, 64 | 128, -1, u"m\x01" u"2x\x03y", 7);
  ASSERT_EQ(d.length, 4);
  EXPECT_EQ(std::u16string(d.text, d.text + 4), u"m2xy");
  EXPECT_EQ(d.chars[0].format, 0);
  EXPECT_EQ(d.chars[1].format, 1);
  EXPECT_EQ(d.chars[2].format, 0);
  EXPECT_EQ(d.chars[3].format, 2);
  EXPECT_EQ(d.charFormats[0].style, 0x3);
  EXPECT_EQ(d.charFormats[1].style, 0x3 | 0x8);
  EXPECT_EQ(d.charFormats[2].style, 0x3 | 0x4);
  EXPECT_EQ(d.charFormats[0].height, 10000);
  EXPECT_EQ(d.chars[2].colour, 7);

  TextStyle vector = Style();
  vector.font = 9;
  EXPECT_EQ(DrawTrueTypeLine(output, 1, 0, 1, Vektor2(0, 0), -1, u"abc", vector), 0);
  EXPECT_TRUE(output.primitives.empty());
  double w = -1, e = 0, b = 0, l = 0;
  EXPECT_EQ(MeasureTrueTypeLine(Vektor2(0, 0), vector, u"abc", -1, w, e, b, l), 0);
  EXPECT_EQ(w, -1);
}

// The boxes: alignment 2 + 32 puts the bottom centre of the cell on the
// position; the corners from measured numbers are those of the box.
TEST_F(TrueTypeLineTest, AlignmentPlacesTheBoxOnThePosition) {
  const Vektor2 at(5, 2);
  Vektor2 body[4], cell[4];
  MeasureTrueTypeBox(at, -1, u"Wand", Style(1, 2 | 32), body, cell);
  EXPECT_NEAR((cell[0].x + cell[1].x) / 2, at.x, 1e-9);
  EXPECT_NEAR(cell[0].y, at.y, 1e-9);
  EXPECT_GT(cell[3].y, cell[0].y);
  // The body lies inside the cell.
  EXPECT_GT(body[3].y, body[0].y);
  EXPECT_LE(body[3].y, cell[3].y + 1e-9);
  EXPECT_GE(body[0].y, cell[0].y - 1e-9);
  double w = 0, e = 0, b = 0, l = 0;
  ASSERT_EQ(MeasureTrueTypeLine(at, Style(1, 2 | 32), u"Wand", -1, w, e, b, l), 1);
  EXPECT_GT(w, 0);
  EXPECT_LT(e, b);
  Vektor2 body2[4], cell2[4];
  TrueTypeLineCorners(at, Style(1, 2 | 32), w, e, b, l, body2, cell2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(cell2[i].x, cell[i].x, 1e-9);
    EXPECT_NEAR(cell2[i].y, cell[i].y, 1e-9);
  }
  // Without the proportional flag every character is one x axis wide.
  Vektor2 fixed[4], fixedCell[4];
  MeasureTrueTypeBox(Vektor2(0, 0), -1, u"iiii", Style(0), fixed, fixedCell);
  EXPECT_NEAR(fixedCell[1].x - fixedCell[0].x, 4 * 2.0, 0.05);
}

// Colour mode 2 draws every glyph in the marker colour, mode 1 in the
// text's own; an empty text draws nothing, decorations included; the frame
// flag fills the cell instead of underlining it.
TEST_F(TrueTypeLineTest, ColourModesAndDecorations) {
  ASSERT_EQ(DrawTrueTypeLine(output, 2, 0, 5, Vektor2(0, 0), -1, u"ab", Style()), 1);
  ASSERT_FALSE(output.primitives.empty());
  for (const auto& p : output.primitives) EXPECT_EQ(p.attributes.fillColour, IniReadMarkierFarbe());
  output.primitives.clear();
  DrawTrueTypeLine(output, 1, 0, 5, Vektor2(0, 0), -1, u"ab", Style());
  ASSERT_FALSE(output.primitives.empty());
  for (const auto& p : output.primitives) EXPECT_EQ(p.attributes.fillColour, 5);

  output.primitives.clear();
  DrawTrueTypeLine(output, 1, 0, 5, Vektor2(0, 0), -1, u"", Style(1 | 16));
  EXPECT_TRUE(output.primitives.empty());

  output.primitives.clear();
  DrawTrueTypeLine(output, 1, 0, 5, Vektor2(0, 0), -1, u"ab", Style(1 | 16 | 2 | 32));
  int lines = 0, arcs = 0;
  const RecordingOutput::Primitive* arc = nullptr;
  for (const auto& p : output.primitives) {
    lines += p.kind == "line";
    if (p.kind == "arcccw") {
      ++arcs;
      arc = &p;
    }
  }
  EXPECT_EQ(lines, 0);
  ASSERT_EQ(arcs, 1);
  // The arc's ends are the top corners of the cell, equally far from its centre.
  Vektor2 body[4], cell[4];
  MeasureTrueTypeBox(Vektor2(0, 0), -1, u"ab", Style(1 | 16 | 2 | 32), body, cell);
  const auto& v = arc->values;
  EXPECT_NEAR(v[2], cell[2].x, 1e-9);
  EXPECT_NEAR(v[3], cell[2].y, 1e-9);
  EXPECT_NEAR(v[4], cell[3].x, 1e-9);
  EXPECT_NEAR(std::hypot(v[2] - v[0], v[3] - v[1]), std::hypot(v[4] - v[0], v[5] - v[1]), 1e-9);
}

}  // namespace
