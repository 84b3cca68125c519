// The view's canvas blitted into a window's context: every pixel at its
// place, whichever way the context takes it, and the rest of the target as
// it was.
#include "app/gui/CanvasImage.h"

#include "graphics/RasterCanvas.h"
#include "params/gui/WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

TEST(CanvasBlit, EveryPixelOfTheCanvasLandsAtItsPlaceAndNothingElseChanges) {
  StartWxApp();
  constexpr int kWide = 37, kHigh = 23, kX = 5, kY = 3;
  RasterCanvas canvas(kWide, kHigh);
  uint32_t seed = 12345;
  for (int y = 0; y < kHigh; ++y)
    for (int x = 0; x < kWide; ++x) {
      seed = seed * 1103515245u + 12345u;
      canvas.SetPixel(x, y, RGB((seed >> 8) & 0xFF, (seed >> 16) & 0xFF, (seed >> 24) & 0xFF));
    }
  const wxImage expected = CanvasToImage(canvas);
  wxBitmap target(60, 40, 24);
  ASSERT_TRUE(target.IsOk());
  {
    wxMemoryDC dc(target);
    dc.SetBackground(wxBrush(wxColour(10, 20, 30)));
    dc.Clear();
    BlitCanvas(dc, canvas, kX, kY);
  }
  const wxImage image = target.ConvertToImage();
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= kX && x < kX + kWide && y >= kY && y < kY + kHigh;
      const unsigned char r = inside ? expected.GetRed(x - kX, y - kY) : 10;
      const unsigned char g = inside ? expected.GetGreen(x - kX, y - kY) : 20;
      const unsigned char b = inside ? expected.GetBlue(x - kX, y - kY) : 30;
      wrong += image.GetRed(x, y) != r || image.GetGreen(x, y) != g || image.GetBlue(x, y) != b;
    }
  EXPECT_EQ(wrong, 0);
}
