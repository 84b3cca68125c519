// Vector-font texts on the screen's output are drawn from pixel runs kept
// per rounded stroke ends. Their pixels must be exactly those of drawing the
// strokes line by line, for every font, size, angle and sub-pixel origin,
// and where a glyph leaves the clip box the lines draw it.
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/LineStrokesOutput.h"
#include "tests/graphics/ShippedFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = 480, kH = 240;

// The screen output as it is, counting the glyphs drawn from kept runs.
class CountingOutput : public DcOutput {
 public:
  int kept = 0;

 protected:
  bool DrawKeptStrokes(const Vektor2* ends, int strokes) override {
    const bool drawn = DcOutput::DrawKeptStrokes(ends, strokes);
    kept += drawn;
    return drawn;
  }
};

// The screen output keying its runs through the plain rounding, as a build
// without SSE2 does, glyph by glyph (no whole texts kept).
class PlainEndsOutput : public CountingOutput {
 protected:
  bool FindKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, Vektor2[4], Vektor2[4]) override {
    return false;
  }
  int BeginKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, const Vektor2[4],
                    const Vektor2[4]) override {
    return 0;
  }
  bool StrokeBounds(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) override {
    return KeptStrokeBoundsPlain(ends, n, lo, hi, span);
  }
  uint64_t StrokeKey(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) override {
    return KeptStrokeKeyPlain(ends, n, minX, minY, key);
  }
};

// The screen output as it is, counting the texts drawn again as a whole.
class KeptTextOutput : public DcOutput {
 public:
  int texts = 0;
  std::vector<int> answers;

 protected:
  int BeginKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, const Vektor2 c[4],
                    const Vektor2 e[4]) override {
    const int kept = DcOutput::BeginKeptText(style, text, n, o, c, e);
    texts += kept == 1;
    answers.push_back(kept);
    return kept;
  }
};

// The screen output as it is, checking the boxes of every text it draws
// against the layout's: those a kept text gives must be its very values.
class BoxCheckingOutput : public KeptTextOutput {
 public:
  int given = 0, differing = 0;

 protected:
  bool FindKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, Vektor2 c[4],
                    Vektor2 e[4]) override {
    const bool kept = DcOutput::FindKeptText(style, text, n, o, c, e);
    given += kept;
    if (kept) {
      Vektor2 lc[4], le[4];
      TextLayout(o, n, text, style, lc, le);
      for (int i = 0; i < 4; ++i)
        differing += std::memcmp(&lc[i], &c[i], sizeof lc[i]) != 0 || std::memcmp(&le[i], &e[i], sizeof le[i]) != 0;
    }
    return kept;
  }
};

struct Case {
  int32_t font;
  double height, angleDeg, x, y;
  const char16_t* text;
  int32_t flags = 1, align = 65;
};

// The output on the cleared canvas with the case's text style.
void Prepare(DcOutput& out, RasterCanvas& canvas, const Case& k, int batch, double scale = 1) {
  canvas.Clear(0xFFFFFF);
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, kW, kH);
  out.SetWindow(Box(0, 0, (kW - 1) / scale, (kH - 1) / scale));
  out.SetDrawMode(13);
  out.SetLineType(1);
  out.SetLineColour(1);
  out.SetBatch(batch);
  TextStyle& style = out.GetTextStyle();
  style.font = k.font;
  style.height = k.height;
  style.width = 1.0;
  style.angle = k.angleDeg * M_PI / 180.0;
  style.SetFlags(k.flags);
  style.SetAlign(k.align);
}

std::vector<uint32_t> Draw(DcOutput& out, RasterCanvas& canvas, const Case& k, int batch, double scale = 1) {
  Prepare(out, canvas, k, batch, scale);
  out.BeginPrimitive();
  out.DrawText(k.x, k.y, 0, k.text);
  out.EndPrimitive();
  out.SetBatch(0);
  return std::vector<uint32_t>(canvas.Pixels(), canvas.Pixels() + kW * kH);
}

class KeptStrokes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0); }
  void TearDown() override { CadFontShutdown(); }
  RasterCanvas canvas{kW, kH};
};

TEST_F(KeptStrokes, KeptPixelsAreTheLinesPixels) {
  const Case cases[] = {
      {1, 8, 0, 10, 30, u"12,50 3,01⁵"},        {1, 8, 0, 10.25, 30.5, u"12,50 3,01⁵"},
      {1, 8, 0, 10.375, 30.875, u"12,50 3,01⁵"}, {1, 12.3, 0, 40.5, 80.125, u"Wand Tür ÄÖÜß ±∅"},
      {2, 5, 0, 7.75, 20.25, u"1,25 2,875"},     {3, 20, 90, 200.5, 20.5, u"Höhe 2,51"},
      {4, 16, 30, 20.625, 60.375, u"Fenster 0,885"}, {5, 9.7, -45, 100.125, 200.9, u"Raum 101"},
      {6, 30, 200, 420.5, 200.25, u"Ag#%"},      {7, 3, 0, 300.5, 100.5, u"1,00"},
      {8, 60, 10, 5.5, 120.5, u"Wand"},           {9, 2.2, 0, 60.1, 10.7, u"0,5"},
      // Partly outside the canvas: the glyphs at the edge are drawn as lines.
      {1, 24, 15, 430.5, 230.25, u"Randtext 12"},
  };
  int keptGlyphs = 0, plainGlyphs = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "font " << k.font << " height " << k.height << " angle " << k.angleDeg
                                    << " at " << k.x << ", " << k.y);
    LineStrokesOutput lines;
    const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
    ASSERT_NE(std::count(reference.begin(), reference.end(), 0xFFFFFFu), kW * kH) << "no ink";
    EXPECT_EQ(Draw(lines, canvas, k, 1), reference) << "batched lines";
    // Twice: the first drawing keeps the runs, the second draws the kept ones.
    for (int round = 0; round < 2; ++round)
      for (int batch = 0; batch < 2; ++batch) {
        CountingOutput kept;
        EXPECT_EQ(Draw(kept, canvas, k, batch), reference) << "round " << round << " batch " << batch;
        keptGlyphs += kept.kept;
      }
    // The plain rounding keys the same runs (the first round kept them).
    PlainEndsOutput plain;
    EXPECT_EQ(Draw(plain, canvas, k, 0), reference) << "plain rounding";
    plainGlyphs += plain.kept;
  }
  EXPECT_GT(keptGlyphs, 100);
  EXPECT_GT(plainGlyphs, 25);
}

// A text drawn again at a whole-pixel move draws its glyphs' pixels moved:
// over the canvas, across the powers of two where the doubles' spacing
// changes, partly outside, at whole and odd scales; and densely where the
// texts fit between two powers of two, so that they are kept and met again.
TEST_F(KeptStrokes, KeptTextsDrawTheLinesPixelsWhereverTheyMove) {
  struct Text {
    int32_t font;
    double height, angleDeg;
    const char16_t* text;
  };
  struct Grid {
    double x0, y0, dx, dy, size;  // size: of the texts' heights
  } grids[] = {{1.25, 3.5, 37, 23, 1}, {262.25, 134.5, 13, 11, 0.7}};
  int kept = 0;
  for (double scale : {1.0, 1.37})
    for (const Grid& grid : grids)
      for (const Text& t : {Text{1, 8 * grid.size, 0, u"12,50"}, Text{3, 11.3 * grid.size, 30, u"Höhe 2,51"},
                            Text{2, 6 * grid.size, 90, u"3,01\u00015"}})
        for (int row = 0; grid.y0 + grid.dy * row < kH; ++row)
          for (int column = 0; grid.x0 + grid.dx * column < kW; ++column) {
            // A few fractions of a pixel, each met again and again.
            const double x = grid.x0 + grid.dx * column + 0.375 * (column % 3);
            const double y = grid.y0 + grid.dy * row + 0.25 * (row % 2);
            const Case k{t.font, t.height, t.angleDeg, x / scale, y / scale, t.text};
            SCOPED_TRACE(testing::Message() << "font " << t.font << " at " << x << ", " << y << " scale " << scale);
            LineStrokesOutput lines;
            const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0, scale);
            KeptTextOutput out;
            ASSERT_EQ(Draw(out, canvas, k, 0, scale), reference);
            kept += out.texts;
          }
  EXPECT_GT(kept, 30);
  // One text at one fraction over the canvas, row by row: met again across
  // the powers of two, where its runs moved would draw other pixels (at
  // 38.625, 95.5).
  for (double y : {3.5, 49.5, 95.5})
    for (double x : {38.625, 149.625, 260.625, 371.625}) {
      const Case k{2, 6, 90, x, y, u"3,01\u00015"};
      SCOPED_TRACE(testing::Message() << "one fraction at " << x << ", " << y);
      LineStrokesOutput lines;
      const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
      KeptTextOutput out;
      ASSERT_EQ(Draw(out, canvas, k, 0), reference);
    }
}

// A text met once is drawn glyph by glyph and only remembered; met again it
// is kept, and drawn from its runs from then on.
TEST_F(KeptStrokes, ATextIsKeptWhenMetAgain) {
  const Case k{1, 9.9, 0, 140.3, 80.7, u"Einzeltext 7"};
  KeptTextOutput out;
  LineStrokesOutput lines;
  const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
  for (int round = 0; round < 3; ++round) EXPECT_EQ(Draw(out, canvas, k, 0), reference) << round;
  EXPECT_EQ(out.answers, (std::vector<int>{0, 2, 1}));
}

// A text whose values cross a power of two (256 across, 128 up) is kept
// for its very origin: drawn there again it draws from its runs; moved by
// whole pixels it is drawn glyph by glyph again, as the lines draw it.
TEST_F(KeptStrokes, TextsAcrossAPowerOfTwoAreKeptAtTheirOrigin) {
  const Case across[] = {{1, 8, 0, 241.25, 60.5, u"Quer 256"}, {3, 11.3, 30, 40.375, 124.75, u"Quer 128"}};
  for (const Case& k : across) {
    SCOPED_TRACE(testing::Message() << "at " << k.x << ", " << k.y);
    LineStrokesOutput lines;
    const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
    KeptTextOutput out;
    for (int round = 0; round < 3; ++round) EXPECT_EQ(Draw(out, canvas, k, 0), reference) << round;
    EXPECT_EQ(out.answers, (std::vector<int>{0, 2, 1}));
    const Case moved{k.font, k.height, k.angleDeg, k.x + 3, k.y + 1, k.text};
    const std::vector<uint32_t> movedReference = Draw(lines, canvas, moved, 0);
    EXPECT_EQ(Draw(out, canvas, moved, 0), movedReference);
    EXPECT_NE(out.answers.back(), 1);
  }
}

// Texts kept at their very origin are met again in the order they came,
// in another order, with others in between, and after a text of the same
// characters at another origin: each is drawn from its own runs.
TEST_F(KeptStrokes, TextsKeptAtTheirOriginAreFoundInAnyOrder) {
  const Case texts[] = {{1, 8, 0, 241.25, 60.5, u"18"},
                        {1, 8, 0, 247.25, 90.5, u"18"},
                        {1, 8, 0, 250.625, 60.5, u"1,80"},
                        {3, 11.3, 30, 40.375, 124.75, u"18"}};
  const Case moving{1, 8, 0, 70.5, 70.25, u"18"};
  KeptTextOutput out;
  LineStrokesOutput lines;
  std::vector<std::vector<uint32_t>> references;
  for (const Case& k : texts) references.push_back(Draw(lines, canvas, k, 0));
  for (int round = 0; round < 2; ++round)
    for (const Case& k : texts) Draw(out, canvas, k, 0);
  const int orders[][6] = {{0, 1, 2, 3, 0, 1}, {3, 2, 1, 0, 3, 3}, {1, 3, 0, 2, 2, 0}};
  for (const auto& order : orders)
    for (int i : order) {
      SCOPED_TRACE(testing::Message() << "text " << i);
      if (i == 2) Draw(out, canvas, moving, 0);
      EXPECT_EQ(Draw(out, canvas, texts[i], 0), references[static_cast<std::size_t>(i)]);
      EXPECT_EQ(out.answers.back(), 1);
    }
}

// Texts kept at their very origin are forgotten before the others: after
// more of them than are kept, a text kept for whole-pixel moves is still
// drawn from its runs, the first one kept at its origin no longer.
TEST_F(KeptStrokes, TextsKeptAtTheirOriginGoFirst) {
  const Case moving{1, 8, 0, 70.5, 70.25, u"Bleibt 7"};
  const Case first{1, 4, 0, 252.25, 20.5, u"1"};
  KeptTextOutput out;
  for (int round = 0; round < 3; ++round) {
    Draw(out, canvas, moving, 0);
    Draw(out, canvas, first, 0);
  }
  ASSERT_EQ(out.answers, (std::vector<int>{0, 0, 2, 2, 1, 1}));
  // Over ten thousand more across 256, each met twice so that it is kept.
  int kept = 0;
  for (int y = 30; y < 236 && kept <= 10000; ++y)
    for (int x = 250; x < 258 && kept <= 10000; ++x)
      for (int eighths = 0; eighths < 8; ++eighths) {
        out.answers.clear();
        for (int round = 0; round < 2; ++round) out.DrawText(x + eighths / 8.0, y + 0.5, 0, first.text);
        kept += std::count(out.answers.begin(), out.answers.end(), 2) == 1;
      }
  ASSERT_GT(kept, 10000);
  out.answers.clear();
  LineStrokesOutput lines;
  const std::vector<uint32_t> reference = Draw(lines, canvas, moving, 0);
  EXPECT_EQ(Draw(out, canvas, moving, 0), reference);
  Draw(out, canvas, first, 0);
  ASSERT_EQ(out.answers.size(), 2u);
  EXPECT_EQ(out.answers[0], 1);
  EXPECT_NE(out.answers[1], 1);
}

// Texts of a few keys taking turns, as the texts of neighbouring chains do,
// are met again from the texts found last, each at its own whole-pixel
// moves; one of them moved across a power of two (128) is not.
TEST_F(KeptStrokes, TextsTakingTurnsAreMetAgainWhereverTheyMove) {
  const Case texts[] = {{1, 8, 0, 70.5, 70.25, u"18"},  {1, 8, 0, 70.5, 70.75, u"18"}, {1, 8, 0, 70.25, 70.75, u"18"},
                        {1, 8, 0, 70.5, 70.5, u"1,80"}, {3, 8, 0, 70.5, 70.25, u"18"}};
  KeptTextOutput out;
  LineStrokesOutput lines;
  for (int round = 0; round < 2; ++round)
    for (const Case& k : texts) Draw(out, canvas, k, 0);
  for (int move = 0; move < 4; ++move)
    for (const Case& t : texts) {
      const Case k{t.font, t.height, t.angleDeg, t.x + 7 * move, t.y + 3 * move, t.text};
      SCOPED_TRACE(testing::Message() << "at " << k.x << ", " << k.y);
      const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
      EXPECT_EQ(Draw(out, canvas, k, 0), reference);
      EXPECT_EQ(out.answers.back(), 1);
    }
  const Case across{3, 8, 0, 122.5, 70.25, u"18"};
  const std::vector<uint32_t> reference = Draw(lines, canvas, across, 0);
  EXPECT_EQ(Draw(out, canvas, across, 0), reference);
  EXPECT_NE(out.answers.back(), 1);
}

// A kept text is found again only for its very key: a text that differs
// from it in one thing alone, drawn where it was, is not drawn from its
// runs, and draws the lines' pixels; moved by whole pixels it is.
TEST_F(KeptStrokes, TextsDifferingInOneThingAreToldApart) {
  const Case base{1, 8, 0, 70.5, 70.25, u"18"};
  auto with = [&base](auto change) {
    Case k = base;
    change(k);
    return k;
  };
  const struct {
    const char* what;
    Case k;
    bool found;
  } cases[] = {
      {"moved by whole pixels", with([](Case& k) { k.x += 9, k.y += 4; }), true},
      {"font", with([](Case& k) { k.font = 3; }), false},
      {"height", with([](Case& k) { k.height = 8.25; }), false},
      {"angle", with([](Case& k) { k.angleDeg = 0.5; }), false},
      {"flags", with([](Case& k) { k.flags = 1 | 2; }), false},
      {"alignment", with([](Case& k) { k.align = 66; }), false},
      {"last character", with([](Case& k) { k.text = u"19"; }), false},
      {"first character", with([](Case& k) { k.text = u"28"; }), false},
      {"longer", with([](Case& k) { k.text = u"180"; }), false},
      {"shorter", with([](Case& k) { k.text = u"1"; }), false},
      {"fraction across", with([](Case& k) { k.x += 0.125; }), false},
      {"fraction up", with([](Case& k) { k.y += 0.25; }), false},
      {"across a power of two", with([](Case& k) { k.x += 64; }), false},
  };
  LineStrokesOutput lines;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeptTextOutput out;
    for (int round = 0; round < 3; ++round) Draw(out, canvas, base, 0);
    ASSERT_EQ(out.answers.back(), 1);
    const std::vector<uint32_t> reference = Draw(lines, canvas, c.k, 0);
    EXPECT_EQ(Draw(out, canvas, c.k, 0), reference);
    EXPECT_EQ(out.answers.back() == 1, c.found);
  }
}

// A kept text comes with its boxes, not laid out again: they are the
// layout's very values wherever it is met again, and the lines drawn from
// them (under- and overlines, the frame, the strike-through, the arc) fall
// on the same pixels, for every alignment, moved by whole pixels and across
// the powers of two (32, 64, 128, 256).
TEST_F(KeptStrokes, KeptTextsComeWithTheLayoutsBoxes) {
  const struct {
    int32_t flags, align;
  } styles[] = {{1, 65}, {1 | 2, 2}, {1 | 4 | 8, 4 | 8}, {1 | 16, 16 | 2}, {1 | 32, 32 | 4}, {1 | 2 | 4, 128}};
  BoxCheckingOutput out;
  LineStrokesOutput lines;
  int kept = 0;
  for (const auto& s : styles)
    for (double y : {20.25, 58.75, 124.5})
      for (double x : {26.5, 60.375, 120.625, 250.125, 300.5}) {
        const Case k{1, 8, 15, x, y, u"12,50", s.flags, s.align};
        const Case moved{1, 8, 15, x + 3, y + 1, u"12,50", s.flags, s.align};
        SCOPED_TRACE(testing::Message() << "flags " << s.flags << " align " << s.align << " at " << x << ", " << y);
        const std::vector<uint32_t> reference = Draw(lines, canvas, k, 0);
        const std::vector<uint32_t> movedReference = Draw(lines, canvas, moved, 0);
        for (int round = 0; round < 3; ++round) {
          const int before = out.texts;
          ASSERT_EQ(Draw(out, canvas, k, round % 2), reference) << round;
          ASSERT_EQ(Draw(out, canvas, moved, round % 2), movedReference) << round;
          if (round == 2) kept += out.texts - before;
        }
      }
  EXPECT_GT(kept, 150);
  EXPECT_GE(out.given, kept);
  EXPECT_EQ(out.differing, 0);
}

// Lines batched before and after a text drawn from its runs, within a
// primitive and without one, with its decorations and without: the same
// pixels as the lines drawn glyph by glyph, and every batched line drawn.
TEST_F(KeptStrokes, LinesBatchedAroundAKeptTextFallOnTheirPixels) {
  auto draw = [this](DcOutput& out, int32_t flags, bool primitive) {
    const Case k{1, 8, 0, 40.5, 30.25, u"12,50", flags};
    Prepare(out, canvas, k, 1);
    if (primitive) out.BeginPrimitive();
    out.DrawLine(10, 10, 100, 60);
    out.DrawText(k.x, k.y, 0, k.text);
    out.DrawLine(100, 60, 200, 15);
    if (primitive) out.EndPrimitive();
    out.SetBatch(0);
    return std::vector<uint32_t>(canvas.Pixels(), canvas.Pixels() + kW * kH);
  };
  KeptTextOutput out;
  LineStrokesOutput lines;
  for (int32_t flags : {1, 1 | 2, 1 | 16})
    for (bool primitive : {false, true}) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << " primitive " << primitive);
      const std::vector<uint32_t> reference = draw(lines, flags, primitive);
      for (int round = 0; round < 3; ++round) EXPECT_EQ(draw(out, flags, primitive), reference) << round;
      EXPECT_EQ(out.answers.back(), 1);
    }
}

TEST_F(KeptStrokes, OtherRasterOperationsAndPensDrawLines) {
  const Case k{1, 12, 0, 20.5, 40.25, u"12,50"};
  for (int mode : {6, 7}) {
    CountingOutput out;
    Draw(out, canvas, k, 0);
    out.SetDrawMode(mode);
    out.DrawText(k.x, k.y, 0, k.text);
    EXPECT_EQ(out.kept, static_cast<int>(std::u16string(k.text).size())) << "only the copy-mode drawing";
  }
  CountingOutput dashed;
  Draw(dashed, canvas, k, 0);
  const int solid = dashed.kept;
  dashed.SetLineType(2);
  dashed.DrawText(k.x, k.y, 0, k.text);
  EXPECT_EQ(dashed.kept, solid);
}

// The screen output whose check for glyph runs may, or may never, take the
// attributes as settled from the check before.
class SettlingOutput : public DcOutput {
 public:
  bool settles = true;
  bool GlyphRunsAllowed() override {
    if (!settles) m_settled.valid = false;
    return DcOutput::GlyphRunsAllowed();
  }
};

// Settled or selected anew, the check gives the same answer and leaves the
// same pen, brush, raster operation and realised attributes, through
// changes of every attribute, of the context's pen behind the output's
// back, of the palette and of the context itself.
TEST(GlyphRunsCheck, SettledAttributesAnswerAsSelectingThemAnew) {
  using Step = void (*)(DcOutput&);
  const struct {
    const char* what;
    Step step;
  } steps[] = {
      {"first", [](DcOutput&) {}},
      {"again", [](DcOutput&) {}},
      {"line colour", [](DcOutput& o) { o.SetLineColour(2); }},
      {"fill colour", [](DcOutput& o) { o.SetFillColour(2); }},
      {"dashed", [](DcOutput& o) { o.SetLineType(3); }},
      {"solid", [](DcOutput& o) { o.SetLineType(1); }},
      {"xor", [](DcOutput& o) { o.SetDrawMode(6); }},
      {"copy", [](DcOutput& o) { o.SetDrawMode(13); }},
      {"pen behind",
       [](DcOutput& o) {
         o.GetDC()->SelectPen(RasterCanvas::Pen{2, RGB(0, 0, 0)});
       }},
      {"pen back",
       [](DcOutput& o) {
         o.GetDC()->SelectPen(RasterCanvas::Pen{0, PALETTEINDEX(2)});
       }},
      {"rgb of the fill", [](DcOutput& o) { o.SetLineRGB(255, 0, 0); }},
      {"other rgb", [](DcOutput& o) { o.SetLineRGB(254, 0, 0); }},
      {"palette",
       [](DcOutput& o) {
         o.SetFillColour(200);
         DcOutput::SetOutputPaletteEntry(200, RGB(254, 0, 0));
       }},
      {"palette back", [](DcOutput&) { DcOutput::SetOutputPaletteEntry(200, RGB(0, 0, 0)); }},
      {"index", [](DcOutput& o) { o.SetLineColour(200); }},
      {"reattached",
       [](DcOutput& o) {
         RasterCanvas* dc = o.GetDC();
         o.DetachDC();
         o.AttachDC(dc);
         o.SetLineColour(200);
         o.SetFillColour(200);
         o.SetDrawMode(13);
         o.SetLineType(1);
       }},
  };
  RasterCanvas settledCanvas(8, 8), freshCanvas(8, 8);
  SettlingOutput settled, fresh;
  const RGBQUAD entry = DcOutput::AcquireOutputPalette()->entries[200];
  DcOutput::ReleaseOutputPalette();
  fresh.settles = false;
  for (auto [out, dc] : {std::pair{&settled, &settledCanvas}, std::pair{&fresh, &freshCanvas}}) {
    out->AttachDC(dc);
    out->SetLineColour(1);
    out->SetFillColour(1);
    out->SetDrawMode(13);
    out->SetLineType(1);
  }
  std::vector<bool> answers;
  for (const auto& s : steps) {
    s.step(settled);
    s.step(fresh);
    for (int round = 0; round < 2; ++round) {
      const bool answer = settled.GlyphRunsAllowed();
      EXPECT_EQ(answer, fresh.GlyphRunsAllowed()) << s.what;
      EXPECT_EQ(settledCanvas.CurrentPen(), freshCanvas.CurrentPen()) << s.what;
      EXPECT_EQ(settledCanvas.CurrentBrush().colour, freshCanvas.CurrentBrush().colour) << s.what;
      EXPECT_EQ(settledCanvas.GetROP2(), freshCanvas.GetROP2()) << s.what;
      EXPECT_EQ(settled.Realised().lineColour, fresh.Realised().lineColour) << s.what;
      EXPECT_EQ(settled.Realised().fillColour, fresh.Realised().fillColour) << s.what;
      if (round == 0) answers.push_back(answer);
    }
  }
  // The cases cover both answers.
  const std::vector<bool> expected = {true,  true, false, true,  false, true,  false, true,
                                      false, true, true,  false, true,  false, true,  true};
  EXPECT_EQ(answers, expected);
  DcOutput::SetOutputPaletteEntry(200, RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
}

#if defined(TIRK_STROKE_ENDS_SSE2)
// Both roundings agree on spans, keys and hashes, and refuse the same ends:
// on box edges, halves, numbers that are not and random sub-pixel ends.
TEST(KeptStrokeEnds, PlainAndSse2Agree) {
  const double lo[2] = {0, 0}, hi[2] = {479.5, 239.25};
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<Vektor2>> tables = {
      {{0, 0}, {479.5, 239.25}},
      {{0.5, 1.5}, {2.5, 3.49999999}, {-0.0, 0.0}},
      {{12.25, 7.75}, {12.75, 7.25}},
      {{-0.001, 5}, {3, 4}},
      {{3, 4}, {479.51, 5}},
      {{3, 239.26}, {1, 1}},
      {{nan, 4}, {3, 4}},
      {{3, 4}, {5, nan}},
      {{3, inf}, {5, 4}},
  };
  std::mt19937 random(30);
  std::uniform_real_distribution<double> x(-2, 482), y(-2, 242);
  std::vector<std::vector<Vektor2>> cases = tables;
  for (int i = 0; i < 2000; ++i) {
    std::vector<Vektor2> ends(static_cast<size_t>(2 + 2 * (i % 12)));
    for (Vektor2& e : ends) e = {x(random), y(random)};
    cases.push_back(ends);
  }
  int accepted = 0;
  for (const std::vector<Vektor2>& ends : cases) {
    const int n = static_cast<int>(ends.size());
    StrokeSpan plain, sse2;
    const bool p = KeptStrokeBoundsPlain(ends.data(), n, lo, hi, plain);
    ASSERT_EQ(p, KeptStrokeBoundsSse2(ends.data(), n, lo, hi, sse2)) << ends[0].x << ", " << ends[0].y;
    if (!p) continue;
    ++accepted;
    EXPECT_EQ(plain.minX, sse2.minX);
    EXPECT_EQ(plain.minY, sse2.minY);
    EXPECT_EQ(plain.maxX, sse2.maxX);
    EXPECT_EQ(plain.maxY, sse2.maxY);
    std::vector<int32_t> keyPlain(static_cast<size_t>(2 * n)), keySse2(keyPlain.size());
    EXPECT_EQ(KeptStrokeKeyPlain(ends.data(), n, plain.minX, plain.minY, keyPlain.data()),
              KeptStrokeKeySse2(ends.data(), n, sse2.minX, sse2.minY, keySse2.data()));
    EXPECT_EQ(keyPlain, keySse2);
  }
  EXPECT_GT(accepted, 300);
  EXPECT_LT(accepted, static_cast<int>(cases.size()));
}
#endif

}  // namespace
