// The view background: colour by kind, the picture's placement on the
// screen or in the drawing, its rendering into pictures and into the
// transparent pixels of rendered ones.
#include "graphics/BG.h"

#include "app/ErrorReport.h"
#include "app/PicFile.h"
#include "app/gui/WxPicCodec.h"
#include "graphics/DcOutput.h"
#include "graphics/DrawServices.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "support/TempFile.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/support/RegisteredDocument.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }

// Source pixel (x, y) of the 4 x 2 picture: red 50 x + 1, green 100 y + 1, blue 7.
uint32_t Source(int x, int y) { return Rgb(50 * x + 1, 100 * y + 1, 7); }

// The background's mode (5217) and colour (5101 to 5103) are the
// document's parameters, read through the program's draw services.
class Background : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    LoadPicLib();
    SetPar(5217, 2);
    SetPar(5101, 10);
    SetPar(5102, 20);
    SetPar(5103, 30);
    DrawOntoCanvas(out, canvas);
    MPic32 pic;
    ASSERT_EQ(pic.Create(4, 2), 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        uint8_t* p = pic.Bits() + (y * 4 + x) * 4;
        const uint32_t c = Source(x, y);
        p[0] = c & 0xFF;
        p[1] = c >> 8 & 0xFF;
        p[2] = c >> 16;
        p[3] = 255;
      }
    ASSERT_EQ(pic.Save(file.Name().c_str()), 0u);
  }
  void TearDown() override {
    CurrentBackground().Reset();
    FreePicLib();
    RegisteredDocument::TearDown();
  }
  static void SetPar(int32_t id, int32_t value) { EXPECT_EQ(FindParameter(id)->SetInt(value), 1) << id; }
  // World (x, y) on the canvas, one pixel per unit, y up.
  uint32_t At(int x, int y) const { return canvas.Pixel(x, 100 - y) & 0xFFFFFF; }
  static uint32_t Pixel(const MPic32& p, int x, int y) {
    const uint8_t* q = p.Bits() + (y * p.Width() + x) * 4;
    return Rgb(q[2], q[1], q[0]) | static_cast<uint32_t>(q[3]) << 24;
  }

  wxInitializer wx;
  RasterCanvas canvas{101, 101};
  DcOutput out;
  TempFile file{"background", ".png"};
};

TEST_F(Background, PaintFillsByKindAndDrawsThePictureOnlyForKindThree) {
  BG& bg = CurrentBackground();
  ASSERT_EQ(bg.LoadPicture(file.Name()), 1);
  bg.Set(10, 10, 30, 20, 1);
  const uint32_t colour = Rgb(10, 20, 30);
  struct Case {
    int32_t kind;
    uint32_t fill;
    bool picture;
  } cases[] = {{1, 0, false}, {2, colour, false}, {3, colour, true}, {4, colour, false}, {5, colour, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetPar(5217, c.kind);
    ASSERT_EQ(bg.Paint(&out), 1);
    EXPECT_EQ(At(50, 50), c.fill);
    // Source pixel (1, 0) covers world x 15 to 20, y 10 to 15.
    EXPECT_EQ(At(17, 12), c.picture ? Source(1, 0) : c.fill);
    EXPECT_EQ(At(27, 17), c.picture ? Source(3, 1) : c.fill);
  }
  DcOutput none;
  EXPECT_EQ(bg.Paint(&none), 0);
}

TEST_F(Background, APictureOnTheScreenKeepsItsPixelsAndMovesIntoTheDrawing) {
  BG& bg = CurrentBackground();
  ASSERT_EQ(bg.LoadPicture(file.Name()), 1);
  bg.Place(&out, 10, 20, 0);
  bg.SetScale(2, 0.5);
  double p1[2], p2[2];
  int mode = -1;
  bg.GetRect(p1, p2, &mode);
  EXPECT_EQ(mode, 0);
  EXPECT_DOUBLE_EQ(p2[0], 10 + 4 * 2);
  EXPECT_DOUBLE_EQ(p2[1], 20 + 2 * 0.5);
  // Half the scale: the world covered is twice the device rectangle.
  out.SetWindow(Box(0, 0, 200, 200));
  bg.Move(&out, 0, 0, 0, 0, 1);
  bg.GetRect(p1, p2, &mode);
  EXPECT_EQ(mode, 1);
  EXPECT_NEAR(p1[0], 20, 1e-9);
  EXPECT_NEAR(p1[1], 40, 1e-9);
  EXPECT_NEAR(p2[0], 36, 1e-9);
  EXPECT_NEAR(p2[1], 42, 1e-9);
  // Fixed in the drawing, a zoom scales it with the drawing.
  out.SetWindow(Box(0, 0, 100, 100));
  bg.GetRect(p1, p2, &mode);
  EXPECT_NEAR(p2[0] - p1[0], 16, 1e-9);
  // Back on the screen: the device rectangle it covers now, as scales.
  bg.Move(&out, 0, 0, 0, 0, 0);
  double sx = 0, sy = 0;
  bg.GetScale(&sx, &sy);
  EXPECT_NEAR(sx, 16.0 / 4, 1e-9);
  EXPECT_NEAR(sy, 2.0 / 2, 1e-9);
}

TEST_F(Background, ThePlacementOfADrawingFileRoundTrips) {
  struct Case {
    int mode;
    double a, b, c, d;
    double corner2[2], scale[2];
  } cases[] = {
      {0, 5, 6, 1.5, 1.5, {5, 6}, {1.5, 1.5}},
      {0, 5, 6, 5, 6, {5, 6}, {1, 1}},
      {1, 1, 2, 3, 4, {3, 4}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    double a = c.a, b = c.b, cc = c.c, d = c.d;
    int mode = c.mode;
    EXPECT_EQ(BGSetPlacement(&a, &b, &cc, &d, &mode), c.mode);
    const BG& bg = CurrentBackground();
    EXPECT_DOUBLE_EQ(bg.corner1[0], c.a);
    EXPECT_DOUBLE_EQ(bg.corner1[1], c.b);
    EXPECT_DOUBLE_EQ(bg.corner2[0], c.corner2[0]);
    EXPECT_DOUBLE_EQ(bg.corner2[1], c.corner2[1]);
    EXPECT_DOUBLE_EQ(bg.scale[0], c.scale[0]);
    EXPECT_DOUBLE_EQ(bg.scale[1], c.scale[1]);
    double r[4];
    int back = -1;
    EXPECT_EQ(BGGetPlacement(r, r + 1, r + 2, r + 3, &back), c.mode);
    EXPECT_EQ(back, c.mode);
    EXPECT_DOUBLE_EQ(r[0], c.a);
    EXPECT_DOUBLE_EQ(r[2], c.mode == 1 ? c.c : c.scale[0]);
  }
}

TEST_F(Background, RenderedPicturesTakeThePictureWhereItLiesAndTheColourElsewhere) {
  BG& bg = CurrentBackground();
  ASSERT_EQ(bg.LoadPicture(file.Name()), 1);
  // The picture over world (10, 10)-(30, 20) into a 40 x 40 picture of
  // (0, 0)-(40, 40): target (x, y) takes source (int((x - 10) / 5), int((y - 10) / 5)).
  out.SetWindow(Box(0, 0, 40, 40));
  bg.Set(10, 10, 30, 20, 1);
  MPic32 target;
  ASSERT_EQ(target.Create(40, 40), 1);
  const double box[4] = {0, 0, 40, 40};
  bg.RenderPicture(&out, box, &target);
  const uint32_t opaque = 0xFF000000, colour = opaque | Rgb(10, 20, 30);
  EXPECT_EQ(Pixel(target, 15, 12), opaque | Source(1, 0));
  EXPECT_EQ(Pixel(target, 29, 19), opaque | Source(3, 1));
  EXPECT_EQ(Pixel(target, 10, 15), opaque | Source(0, 1));
  EXPECT_EQ(Pixel(target, 9, 12), colour);
  EXPECT_EQ(Pixel(target, 30, 12), colour);

  // Transparent pixels only: outside the picture the colour, inside it the picture.
  SetPar(5217, 3);
  MPic32 rendered;
  ASSERT_EQ(rendered.Create(40, 40), 1);
  uint8_t* solid = rendered.Bits() + (12 * 40 + 15) * 4;
  solid[0] = 1, solid[1] = 2, solid[2] = 3, solid[3] = 128;
  bg.FillTransparent(&out, box, &rendered);
  EXPECT_EQ(Pixel(rendered, 15, 12), 0x80000000u | Rgb(3, 2, 1));
  EXPECT_EQ(Pixel(rendered, 16, 12), opaque | Source(1, 0));
  EXPECT_EQ(Pixel(rendered, 5, 5), colour);
  SetPar(5217, 2);
  MPic32 plain;
  ASSERT_EQ(plain.Create(40, 40), 1);
  bg.FillTransparent(&out, box, &plain);
  EXPECT_EQ(Pixel(plain, 16, 12), colour);
}

TEST_F(Background, TheCachedPictureIsRenderedAgainOnlyAfterAChange) {
  BG& bg = CurrentBackground();
  ASSERT_EQ(bg.LoadPicture(file.Name()), 1);
  bg.Set(10, 10, 30, 20, 1);
  MPic32* first = nullptr;
  int changed = -1;
  bg.GetPicture(&out, &first, &changed);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(first->Width(), 101);
  MPic32* again = nullptr;
  bg.GetPicture(&out, &again, &changed);
  EXPECT_EQ(again, first);
  EXPECT_EQ(changed, 0);
  bg.SetScale(2, 2);
  bg.GetPicture(&out, &again, &changed);
  EXPECT_EQ(changed, 1);
  SetPar(5101, 99);
  bg.GetPicture(&out, &again, &changed);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Pixel(*again, 90, 90), 0xFF000000u | Rgb(99, 20, 30));
}

TEST_F(Background, TheSameFileInOtherLettersIsNotLoadedAgainAndAMissingOneFails) {
  BG& bg = CurrentBackground();
  ASSERT_EQ(bg.LoadPicture(file.Name()), 1);
  std::string upper = file.Name();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(bg.LoadPicture(upper), 1);
  EXPECT_EQ(bg.LoadPicture(file.Name() + ".missing.png"), 0);
  EXPECT_NE(GetPendingErrorId(), 0) << "the message waits for the caller";
  ClearPendingError();
  double p1[2], p2[2];
  int mode = -1;
  bg.Place(&out, 10, 20, 0);
  bg.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p2[0], 10) << "no picture is left";
}

}  // namespace
