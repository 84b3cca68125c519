#include "graphics/DcOutput.h"

#include "graphics/LinienMuster.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/PreviewOutput.h"
#include "graphics/RasterCanvas.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A 101 x 101 canvas showing the world (0, 0)-(100, 100) at one pixel per
// unit: world (x, y) is canvas column x, row 100 - y.
struct Screen {
  RasterCanvas canvas{101, 101};
  DcOutput out;
  Screen() {
    DrawOntoCanvas(out, canvas);
    out.SetLineColour(1);
    out.SetFillColour(2);
    out.SetDrawMode(13);
    out.SetLineType(1);
  }
  uint32_t At(int x, int y) const { return canvas.Pixel(x, 100 - y); }
  std::vector<uint32_t> Pixels() const { return {canvas.Pixels(), canvas.Pixels() + 101 * 101}; }
  int Count(uint32_t colour) const {
    int n = 0;
    for (uint32_t p : Pixels()) n += p == colour;
    return n;
  }
};

}  // namespace

TEST(DcOutput, LinesEndOnTheirLastPixelAndZeroLengthSetsOne) {
  for (int batch : {0, 1}) {
    Screen s;
    s.out.SetBatch(batch);
    s.out.BeginPrimitive();
    s.out.DrawLine(10, 10, 20, 10);
    s.out.DrawLine(50, 50, 50, 50);
    s.out.EndPrimitive();
    s.out.SetBatch(0);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(s.At(x, 10), kBlack) << x;
    EXPECT_EQ(s.At(21, 10), kWhite);
    EXPECT_EQ(s.At(50, 50), kBlack);
    EXPECT_EQ(s.Count(kBlack), 12);
  }
}

TEST(DcOutput, BatchingPutsAPrimitiveIntoFewPolyDrawCalls) {
  Screen s;
  s.out.SetBatch(1);
  s.out.BeginPrimitive();
  for (int i = 0; i < 1000; ++i) s.out.DrawLine(i % 100, i / 10, (i + 1) % 100, (i + 1) / 10);
  s.out.EndPrimitive();
  EXPECT_EQ(s.canvas.PolyDrawCalls(), 1);
  // Disconnected segments take three points each: the 667th flushes the
  // first 666, and alone it leaves by MoveTo and LineTo, not PolyDraw.
  s.out.BeginPrimitive();
  for (int i = 0; i < 667; ++i) s.out.DrawLine(i % 50, i % 90, i % 50 + 3, i % 90);
  s.out.EndPrimitive();
  s.out.SetBatch(0);
  EXPECT_EQ(s.canvas.PolyDrawCalls(), 2);
  // Batched and unbatched drawings leave the same pixels.
  Screen a, b;
  a.out.SetBatch(1);
  for (Screen* t : {&a, &b}) {
    t->out.SetDrawMode(7);
    t->out.BeginPrimitive();
    const double xs[5] = {5, 60, 60, 20, 90}, ys[5] = {5, 5, 70, 40, 95};
    t->out.DrawPolyline(xs, ys, 5);
    t->out.DrawCircle(50, 50, 30);
    t->out.EndPrimitive();
    t->out.SetBatch(0);
  }
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

namespace {

// Outputs of classes of their own: their lines take the base's way, each
// stage a virtual call.
class BaseWayDc : public DcOutput {};
class BaseWayScreen : public OrvEingabeGO {};

struct LinesDrawn {
  std::vector<uint32_t> pixels;
  std::vector<int> answers;
  int pens = 0, polyDraws = 0;
  bool operator==(const LinesDrawn&) const = default;
};

// Lines in and across the clip box, in changing pens, line types and draw
// modes, dashed by a pattern, through a transform, in device coordinates,
// batched and not.
template <class Output>
LinesDrawn DrawLineCases() {
  RasterCanvas canvas(101, 101);
  Output out;
  DrawOntoCanvas(out, canvas);
  out.SetClipBox(Box(10, 12, 88, 90));
  GraphikOutput::LinienMuster dashes;
  dashes.elementCount = 2;
  dashes.elements[0] = {1, 0.4, {}};
  dashes.elements[1] = {0, 0.3, {}};
  dashes.period = 0.7;
  dashes.extraValue = 0.3;
  LinesDrawn d;
  const int pens = DcOutput::PensCreated();
  // Batched in one primitive, unbatched, then batched with each line a
  // primitive of its own (its batch leaves at its end).
  for (int pass = 0; pass < 3; ++pass) {
    const bool onePrimitive = pass != 2;
    out.SetBatch(pass != 1);
    if (onePrimitive) out.BeginPrimitive();
    for (int i = 0; i < 240; ++i) {
      out.SetLineColour(i % 9 < 5 ? 1 : 2 + i % 4);
      out.SetLineType(i % 7 == 3 ? 2 : 1);
      out.SetDrawMode(i % 50 < 40 ? 13 : 7);
      if (i % 11 == 5) out.SetLinePattern(&dashes);
      const double x1 = (i * 37) % 110 - 5, y1 = (i * 53) % 104, x2 = (i * 71) % 96 + 2, y2 = (i * 29) % 100;
      if (i % 13 == 7) out.PushTransform(Trafo2D::FromAxes({0.8, 0.3}, {-0.3, 0.8}, {12, 4}));
      if (i % 17 == 9) {
        GraphikOutput::CoordModeGuard device(out, 2);
        d.answers.push_back(out.DrawLine(x1, y1, x2, y2));
      } else {
        d.answers.push_back(out.DrawLine(x1, y1, x2, y2));
      }
      if (i % 13 == 7) out.PopTransform();
    }
    if (onePrimitive) out.EndPrimitive();
  }
  out.SetBatch(0);
  d.pens = DcOutput::PensCreated() - pens;
  d.polyDraws = canvas.PolyDrawCalls();
  d.pixels.assign(canvas.Pixels(), canvas.Pixels() + 101 * 101);
  // Without a context nothing is drawn, and the answers stay the base's.
  out.DetachDC();
  for (int i = 0; i < 20; ++i) d.answers.push_back(out.DrawLine(i * 6, 3, 50, i * 5));
  return d;
}

}  // namespace

// The plain lines of a DcOutput and of the view's output are drawn at once,
// as the base's way would draw them.
TEST(DcOutput, PlainLinesDrawnAtOnceAsTheBaseWayDrawsThem) {
  const LinesDrawn dc = DrawLineCases<DcOutput>(), screen = DrawLineCases<OrvEingabeGO>();
  EXPECT_TRUE(dc == DrawLineCases<BaseWayDc>());
  EXPECT_TRUE(screen == DrawLineCases<BaseWayScreen>());
  int inked = 0, xored = 0;
  for (uint32_t p : dc.pixels) inked += p != kWhite, xored += p != kWhite && p != kBlack;
  EXPECT_GT(inked, 2000);
  EXPECT_GT(xored, 100);
  EXPECT_GT(dc.pens, 20);
  EXPECT_GT(dc.polyDraws, 2);
}

TEST(DcOutput, PensAreMadeOnlyWhenTheAttributesChange) {
  Screen s;
  const int before = DcOutput::PensCreated();
  s.out.SelectPen();
  s.out.SelectPen();
  EXPECT_EQ(DcOutput::PensCreated(), before + 1);
  s.out.SetLineRGB(10, 20, 30);
  s.out.SelectPen();
  s.out.SetLineRGB(10, 20, 31);
  s.out.SelectPen();
  EXPECT_EQ(DcOutput::PensCreated(), before + 3);
  EXPECT_EQ(s.canvas.CurrentPen().colour, RGB(10, 20, 31));
  // Selected again and again, then only the triple's parts change.
  s.out.SelectPen();
  s.out.SelectPen();
  s.out.SetLineRGB(10, 20, 32);
  s.out.SelectPen();
  EXPECT_EQ(DcOutput::PensCreated(), before + 4);
  EXPECT_EQ(s.canvas.CurrentPen().colour, RGB(10, 20, 32));
  for (int t : {0, 33}) {
    s.out.SetLineType(t);
    s.out.SetLineColour(3);
    s.out.SelectPen();
    EXPECT_EQ(s.canvas.CurrentPen().style, RasterCanvas::kSolid);
  }
  s.out.SetLineType(9);
  s.out.SelectPen();
  EXPECT_EQ(s.canvas.CurrentPen().style, RasterCanvas::kDashDotDot);
}

TEST(DcOutput, ColourReferencesAndThePalette) {
  EXPECT_EQ(DcOutput::ColourRefFromIndex(-2), RGB(128, 128, 128));
  EXPECT_EQ(DcOutput::ColourRefFromIndex(-7), PALETTEINDEX(1));
  EXPECT_EQ(DcOutput::ColourRefFromIndex(256), PALETTEINDEX(1));
  Screen s;
  const std::pair<int, uint32_t> colours[] = {{0, 0xFFFFFF},  {2, 0xFF0000},  {8, 0x808080},   {20, 0xE0E0E0},
                                              {21, 0x000000}, {26, 0x004055}, {120, 0xFFFFFF}, {121, 0}};
  for (const auto& [index, rgb] : colours) {
    s.out.SetLineColour(index);
    s.out.DrawLine(1, 1, 1, 1);
    EXPECT_EQ(s.At(1, 1), rgb) << index;
  }
}

TEST(DcOutput, FilledPolygonsWithAndWithoutOutline) {
  Screen s;
  s.out.DrawBox(10, 10, 30, 30, 0);
  // The fill takes pixel centres: columns 10..29 of rows y 10..29.
  EXPECT_EQ(s.At(10, 11), 0xFF0000u);
  EXPECT_EQ(s.At(29, 29), 0xFF0000u);
  EXPECT_EQ(s.At(30, 20), kWhite);
  EXPECT_EQ(s.Count(kBlack), 0);
  s.out.DrawBox(50, 50, 70, 70, 1);
  EXPECT_EQ(s.At(70, 60), kBlack);
  EXPECT_EQ(s.At(60, 50), kBlack);
  // A ring: two contours, the inner one a hole.
  Screen r;
  r.out.BeginPolygon();
  const double outer[4][2] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  const double inner[4][2] = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
  for (auto& p : outer) r.out.AddPolygonPoint(p);
  r.out.EndContour();
  for (auto& p : inner) r.out.AddPolygonPoint(p);
  r.out.FillPolygon(0);
  EXPECT_EQ(r.At(20, 50), 0xFF0000u);
  EXPECT_EQ(r.At(50, 50), kWhite);
  // A circle with a circular hole.
  Screen c;
  const double centre[2] = {50, 50};
  c.out.BeginPolygon();
  c.out.AddPolygonCircle(centre, 40);
  c.out.EndContour();
  c.out.AddPolygonCircle(centre, 20);
  c.out.FillPolygon(0);
  EXPECT_EQ(c.At(50, 80), 0xFF0000u);
  EXPECT_EQ(c.At(50, 50), kWhite);
  EXPECT_EQ(c.At(5, 5), kWhite);
}

TEST(DcOutput, ArcsLieOnTheirCircle) {
  Screen s;
  s.out.DrawArcCcw(50, 50, 80, 50, 50, 80);
  int n = 0;
  for (int y = 0; y <= 100; ++y)
    for (int x = 0; x <= 100; ++x)
      if (s.At(x, y) == kBlack) {
        ++n;
        const double r = std::hypot(x - 50, y - 50);
        EXPECT_NEAR(r, 30, 1.0) << x << "," << y;
        EXPECT_GE(x, 49);
        EXPECT_GE(y, 49);
      }
  EXPECT_GT(n, 40);
}

TEST(DcOutput, EveryPrimitiveUnderXorOrInvertIsUndoneByDrawingItAgain) {
  const std::vector<std::function<void(DcOutput&)>> primitives = {
      [](DcOutput& o) { o.DrawLine(-20, 3, 130, 77); },
      [](DcOutput& o) {
        const double xs[6] = {5, 95, 50, 50, 10, 90}, ys[6] = {5, 5, 95, 5, 60, 60};
        o.DrawPolyline(xs, ys, 6);
      },
      [](DcOutput& o) { o.DrawRectangle(10, 10, 60, 40); },
      [](DcOutput& o) { o.DrawCircle(50, 50, 45); },
      [](DcOutput& o) { o.DrawArcCw(30, 30, 60, 30, 30, 60); },
      [](DcOutput& o) { o.DrawBox(20, 20, 80, 70, 1); },
      [](DcOutput& o) {
        const Vektor2 pts[5] = {{10, 10}, {90, 20}, {20, 90}, {80, 80}, {50, 5}};
        o.FillPolygonPts(pts, 5, 0);
      },
      [](DcOutput& o) {
        for (int k = 0; k < 3; ++k) o.DrawMarkerAt(30 + 20 * k, 50, k);
      },
  };
  for (int mode : {7, 6}) {
    for (std::size_t i = 0; i < primitives.size(); ++i) {
      Screen s;
      s.out.SetClipBox(Box(0, 0, 100, 100));
      for (int k = 0; k < 101 * 101; k += 37) s.canvas.Pixels()[k] = 0x3366CC;
      const auto before = s.Pixels();
      s.out.SetDrawMode(mode);
      s.out.SetLineColour(5);
      s.out.SetFillColour(4);
      primitives[i](s.out);
      EXPECT_NE(s.Pixels(), before) << mode << " " << i;
      primitives[i](s.out);
      EXPECT_EQ(s.Pixels(), before) << mode << " " << i;
    }
  }
}

TEST(DcOutput, MarkersInvertACrossAndOutlineSquaresAndCircles) {
  Screen s;
  s.out.DrawMarkerAt(50, 50, 0);
  // Inverted white, five pixels each way without the far ends; the centre
  // is inverted twice.
  EXPECT_EQ(s.At(45, 50), kBlack);
  EXPECT_EQ(s.At(54, 50), kBlack);
  EXPECT_EQ(s.At(55, 50), kWhite);
  EXPECT_EQ(s.At(50, 55), kBlack);
  EXPECT_EQ(s.At(50, 45), kWhite);
  EXPECT_EQ(s.At(50, 50), kWhite);
  s.out.DrawMarkerAt(50, 50, 0);
  EXPECT_EQ(s.Count(kBlack), 0);
  s.out.DrawMarkerAt(20, 20, 1);
  EXPECT_EQ(s.At(15, 15), kBlack);
  EXPECT_EQ(s.At(25, 25), kBlack);
  EXPECT_EQ(s.At(20, 20), kWhite);
  s.out.DrawMarkerAt(70, 70, 2);
  EXPECT_EQ(s.At(70, 70), kWhite);
  EXPECT_EQ(s.At(79, 70), kBlack);
  EXPECT_EQ(s.At(70, 61), kBlack);
  const int before = s.Count(kBlack);
  s.out.DrawMarkerAt(150, 150, 1);  // outside the window
  s.out.DrawMarkerAt(50, 50, 7);
  EXPECT_EQ(s.Count(kBlack), before);
}

namespace {

struct Picture {
  int w, h;
  std::vector<uint8_t> bits;
  BITMAPINFO info{};
  Picture(int width, int height) : w(width), h(height), bits(std::size_t(4) * width * height) {
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biBitCount = 32;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &bits[(std::size_t(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x * 7);
        p[1] = static_cast<uint8_t>(y * 5);
        p[2] = static_cast<uint8_t>(x + y);
      }
  }
};

class SmallBands : public DcOutput {
 public:
  int GetMaxPictureBand() override { return 300; }
};

}  // namespace

TEST(DcOutput, PicturesAreDrawnInBandsAndTurnedWhenUpsideDown) {
  // 40 x 30 pixels onto the pixels 10..49 and 10..39: one to one.
  Picture pic(40, 30);
  Screen whole;
  EXPECT_EQ(whole.out.DrawPicture(10, 10, 49, 39, &pic.info, pic.bits.data(), SRCCOPY, nullptr), 0);
  EXPECT_EQ(whole.At(10, 10), 0x000000u);  // source pixel (0, 0) at the lower left
  EXPECT_EQ(whole.At(49, 39), 0x449111u);  // source pixel (39, 29)
  EXPECT_EQ(whole.At(50, 39), kWhite);

  RasterCanvas canvas(101, 101);
  SmallBands banded;
  DrawOntoCanvas(banded, canvas);
  EXPECT_EQ(banded.DrawPicture(10, 10, 49, 39, &pic.info, pic.bits.data(), SRCCOPY, nullptr), 0);
  EXPECT_EQ(std::vector<uint32_t>(canvas.Pixels(), canvas.Pixels() + 101 * 101), whole.Pixels());
  EXPECT_EQ(pic.info.bmiHeader.biHeight, 30);  // the header is put back

  Screen turned;
  turned.out.DrawPicture(10, 39, 49, 10, &pic.info, pic.bits.data(), SRCCOPY, nullptr);
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 50; ++x) ASSERT_EQ(turned.At(x, y), whole.At(59 - x, 49 - y)) << x << "," << y;
  Screen mirrored;
  mirrored.out.DrawPicture(49, 10, 10, 39, &pic.info, pic.bits.data(), SRCCOPY, nullptr);
  EXPECT_EQ(mirrored.Pixels(), whole.Pixels());

  Screen none;
  EXPECT_EQ(none.out.DrawPicture(10, 10, 50, 40, &pic.info, nullptr, SRCCOPY, nullptr), -1);
  EXPECT_EQ(none.out.DrawPicture(200, 200, 250, 240, &pic.info, pic.bits.data(), SRCCOPY, nullptr), 0);
  EXPECT_EQ(none.Count(kWhite), 101 * 101);
}

TEST(DcOutput, AttachKeepsTheFirstContextAndDetachRestoresIt) {
  RasterCanvas a(10, 10), b(10, 10);
  DcOutput out;
  a.SetROP2(9);
  out.AttachDC(&a);
  out.AttachDC(&b);
  EXPECT_EQ(out.GetDC(), &a);
  out.SetDrawMode(7);
  out.SelectPen();
  EXPECT_EQ(a.GetROP2(), 7);
  out.DetachDC();
  EXPECT_EQ(a.GetROP2(), 9);
  EXPECT_EQ(out.GetDC(), nullptr);
  out.DrawLine(0, 0, 5, 5);  // detached: nothing happens
}

TEST(OrvEingabeGO, PointsFollowTheDrawModeAndNegativeTypesArePens) {
  RasterCanvas canvas(101, 101);
  OrvEingabeGO out;
  DrawOntoCanvas(out, canvas);
  out.SetLineColour(1);
  out.SetDrawMode(7);
  const double p[2] = {40, 40};
  out.SetLineColour(2);
  out.SelectPen();
  out.DrawDevicePoint(p);
  EXPECT_EQ(canvas.Pixel(40, 60), 0x00FFFFu);
  out.DrawDevicePoint(p);
  EXPECT_EQ(canvas.Pixel(40, 60), 0xFFFFFFu);
  out.SetLineType(-2);
  EXPECT_EQ(out.Current().lineType, 2);
  out.SelectPen();
  EXPECT_EQ(canvas.CurrentPen().style, RasterCanvas::kDash);
  out.SetLineType(41);  // beyond the pattern table: a pen line type, drawn solid
  EXPECT_EQ(out.Current().pattern, nullptr);
  out.SelectPen();
  EXPECT_EQ(canvas.CurrentPen().style, RasterCanvas::kSolid);
}

namespace {

// Draws a diagonal of its box and remembers the window it was given.
class DiagonalPreview : public SymbolPreviewOutput {
 public:
  void DrawContent(GraphikOutput& output, const Box&) override {
    window = output.Window();
    output.SetLineColour(-3);  // the symbol previews draw this black
    output.SetDrawMode(13);
    output.SetLineType(1);
    output.DrawLine(0, 0, 1, 1);
  }
  Box window;
};

}  // namespace

TEST(PreviewOutput, APaintFillsWhiteFitsTheBoxAndDetaches) {
  RasterCanvas canvas(41, 21);
  canvas.Clear(0x123456);
  DiagonalPreview preview;
  preview.DrawItem(canvas, 41, 21);
  EXPECT_EQ(preview.GetDC(), nullptr);
  // The unit box fits the 21 rows; its lower-left corner is the lower-left pixel.
  EXPECT_DOUBLE_EQ(preview.window.xmin, 0);
  EXPECT_DOUBLE_EQ(preview.window.ymax, 1);
  EXPECT_EQ(canvas.Pixel(0, 20), 0x000000u);
  EXPECT_EQ(canvas.Pixel(20, 0), 0x000000u);
  EXPECT_EQ(canvas.Pixel(40, 0), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(40, 20), 0xFFFFFFu);
}
