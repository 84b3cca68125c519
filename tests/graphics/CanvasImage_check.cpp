// The canvas as the class library's image, as the view blits it.
#include "app/gui/CanvasImage.h"

#include "graphics/RasterCanvas.h"

#include <gtest/gtest.h>
#include <wx/init.h>

TEST(CanvasImage, KeepsEveryPixelsColourAndRow) {
  wxInitializer wx;
  RasterCanvas canvas(3, 2);
  canvas.SetPixel(0, 0, RGB(255, 0, 0));
  canvas.SetPixel(2, 1, RGB(1, 2, 3));
  const wxImage image = CanvasToImage(canvas);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetRed(0, 0), 255);
  EXPECT_EQ(image.GetGreen(0, 0), 0);
  EXPECT_EQ(image.GetRed(2, 1), 1);
  EXPECT_EQ(image.GetGreen(2, 1), 2);
  EXPECT_EQ(image.GetBlue(2, 1), 3);
  EXPECT_EQ(image.GetBlue(1, 0), 255);  // white
}
