// Where the print picture goes on the page.
#include "app/shell/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayout, APictureFillsThePageAndCentresOnRequest) {
  PrinterMetrics m{4000, 4000, 200, 200, 4000, 4000, 0, 0};
  const PrintRect r = PlacePrintPicture(m, {}, 1000, 500, false, false);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 4000);
  EXPECT_EQ(r.height, 2000);
  EXPECT_EQ(PlacePrintPicture(m, {}, 1000, 500, false, true).y, 1000);
  EXPECT_EQ(PlacePrintPicture(m, {}, 500, 1000, true, false).x, 1000);
  EXPECT_EQ(PlacePrintPicture(m, {}, 0, 500, true, true).width, 0);
}

TEST(PrintLayout, MarginsCountFromThePaperEdgeBeyondTheUnprintableBorder) {
  // 10 pixels a millimetre, 5 mm unprintable on every side.
  PrinterMetrics m{1900, 2870, 190, 287, 2000, 2970, 50, 50};
  const PrintRect r = GetPrintableRect(m, {20, 10, 20, 10});
  EXPECT_EQ(r.x, 150);
  EXPECT_EQ(r.y, 50);
  EXPECT_EQ(r.width, 1900 - 150);
  EXPECT_EQ(r.height, 2870 - 50);
  // A printer without a size prints from the origin without margins.
  m.widthMM = 0;
  const PrintRect bare = GetPrintableRect(m, {20, 10, 20, 10});
  EXPECT_EQ(bare.x, 0);
  EXPECT_EQ(bare.width, 1900);
}

}  // namespace
