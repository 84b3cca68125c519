#include "graphics/DimDialogPlacement.h"

#include <gtest/gtest.h>

namespace {

class FakeWindow : public PlacementWindow {
 public:
  DialogPlacement GetPlacement() const override { return p; }
  void SetPlacement(const DialogPlacement& placement) override { p = placement; }
  DialogRect WindowRect() const override { return p.normal; }
  void Place(int32_t l, int32_t t, int32_t w, int32_t h) { p.normal = {l, t, l + w, t + h}; }
  DialogPlacement p;
};

class DialogPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearDialogPlacements(); }
  void TearDown() override { ClearDialogPlacements(); }
};

TEST_F(DialogPlacementTest, DialogsReopenWhereTheUserLeftThem) {
  FakeWindow w;
  w.Place(10, 20, 300, 200);
  EXPECT_EQ(RestoreDialogPlacement(0, true, w), 0);
  EXPECT_EQ(RestoreDialogPlacement(7, true, w), 0);  // first opening: untouched
  // Resized but not moved, closed, reopened at its default place: the size comes back.
  w.Place(10, 20, 400, 250);
  SaveDialogPlacement(7, true, w);
  w.Place(10, 20, 300, 200);
  EXPECT_EQ(RestoreDialogPlacement(7, true, w), 1);
  EXPECT_EQ(w.p.normal.right, 410);
  EXPECT_EQ(w.p.normal.bottom, 270);
  // Moved and closed: it reopens at the stored position, without the size flag at its current size.
  w.Place(100, 50, 400, 250);
  SaveDialogPlacement(7, true, w);
  w.Place(10, 20, 320, 210);
  EXPECT_EQ(RestoreDialogPlacement(7, false, w), 1);
  EXPECT_EQ(w.p.normal.left, 100);
  EXPECT_EQ(w.p.normal.top, 50);
  EXPECT_EQ(w.p.normal.right, 420);
  // Closed at the same place again, it still counts as moved: the stored size comes back too.
  SaveDialogPlacement(7, true, w);
  w.Place(0, 0, 10, 10);
  EXPECT_EQ(RestoreDialogPlacement(7, true, w), 1);
  EXPECT_EQ(w.p.normal.left, 100);
  EXPECT_EQ(w.p.normal.right, 420);
  // Only the size, at the current position.
  FakeWindow sheet;
  sheet.Place(5, 5, 50, 60);
  EXPECT_EQ(RestoreDialogSize(9, sheet), 0);
  sheet.Place(30, 40, 10, 10);
  sheet.p.showCmd = 3;
  EXPECT_EQ(RestoreDialogSize(9, sheet), 1);
  EXPECT_EQ(sheet.p.normal.left, 30);
  EXPECT_EQ(sheet.p.normal.right, 80);
  EXPECT_EQ(sheet.p.normal.bottom, 100);
  EXPECT_EQ(sheet.p.showCmd, 0);
  EXPECT_DOUBLE_EQ(180 * DegToRad, 3.141592653589793);
  EXPECT_DOUBLE_EQ(RadToDeg * DegToRad, 1.0);
}

}  // namespace
