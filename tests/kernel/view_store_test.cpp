#include "KernelTestEnv.h"
#include "kernel/view_reset.h"
#include "kernel/view_store.h"
#include "kernel/views.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

class ViewStoreTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    int32_t error = 1;
    INITANSDAT(error);
    EXPECT_EQ(error, 0);
  }
  void TearDown() override {
    ENDEANSDAT();
    KernelTest::TearDown();
  }
  static void SetWindow(double xmin, double xmax) {
    CALLG.view.windows[0][0] = xmin;
    CALLG.view.windows[0][1] = 0;
    CALLG.view.windows[0][2] = xmax;
    CALLG.view.windows[0][3] = 10;
    CALLG.view.windowNumber = 1;
  }
  // The standard views 0 to 4 in the store, as a new drawing writes them.
  static void StoreStandardViews() {
    for (int32_t kind = 0; kind <= 4; ++kind) {
      CALLG.view.kind = kind;
      CALLG.view.attribute = 10 + kind;
      SICHANSDAT();
    }
    CALLG.view.kind = 0;
    int32_t error = 0;
    LESANSDAT(0, error);
  }
};

TEST_F(ViewStoreTest, RecordsAreFoundByKindAndKeepTheirLayout) {
  StoreStandardViews();
  EXPECT_EQ(ViewStoreCount(), 5);
  int32_t position = -1, error = -1;
  SUCHANSDAT(3, position, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(position, 3);
  // A kind without a record: error 1 and the number of records.
  SUCHANSDAT(7, position, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(position, 5);
  // Writing a kind again replaces its record in place.
  CALLG.view.kind = 2;
  CALLG.view.upperLimit = 42.5;
  SICHANSDAT();
  EXPECT_EQ(ViewStoreCount(), 5);
  EXPECT_EQ(GetViewStoreState().recordNumber, 2);
  const std::vector<uint8_t>& r = ViewStoreRecord(2);
  ASSERT_EQ(r.size(), 1204u);
  int32_t kind = 0;
  double upper = 0, window = 0;
  std::memcpy(&kind, r.data(), 4);
  std::memcpy(&upper, r.data() + 304, 8);
  std::memcpy(&window, r.data() + kViewWindowSetOffset + 16, 8);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(upper, 42.5);
  EXPECT_EQ(window, CALLG.view.windows[0][2]);
  // Reading a record brings its fields back.
  CALLG.view.upperLimit = 0;
  CALLG.view.attribute = 0;
  int32_t readError = 1;
  LESANSDAT(2, readError);
  EXPECT_EQ(readError, 0);
  EXPECT_EQ(CALLG.view.upperLimit, 42.5);
  EXPECT_EQ(CALLG.view.attribute, 10);  // as the view was when kind 2 was written again
  // Emptying the store keeps the view kind.
  RESANSDAT();
  EXPECT_EQ(ViewStoreCount(), 0);
  EXPECT_EQ(CALLG.view.kind, 2);
  EXPECT_EQ(CALLG.view.lowerLimit, -1e20);
  EXPECT_EQ(GetViewStoreState().constants[0], 99);
  EXPECT_EQ(GetViewStoreState().constants[1], 2);
}

TEST_F(ViewStoreTest, SwitchingViews) {
  SetWindow(0, 20);
  StoreStandardViews();
  SetWindow(0, 20);
  // The current kind and the view lock refuse a switch.
  int32_t error = 0;
  ANSWECHSEL(0, error);
  EXPECT_EQ(error, 1);
  SETANSSPERRE();
  ANSWECHSEL(1, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(CALLG.view.kind, 0);
  RESANSSPERRE();
  // A kind without a record (other than the free view) is refused.
  ANSWECHSEL(7, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(CALLG.view.kind, 0);
  // A side view is loaded from its record.
  ANSWECHSEL(1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 1);
  EXPECT_EQ(CALLG.view.attribute, 11);
  // The free view is appended on its first use and found later.
  ANSWECHSEL(5, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 5);
  EXPECT_EQ(CALLG.view.storedProjection, 1);
  EXPECT_EQ(ViewStoreCount(), 6);
  ANSWECHSEL(1, error);
  ANSWECHSEL(5, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ViewStoreCount(), 6);
  EXPECT_EQ(GetViewStoreState().recordNumber, 5);
}

// A drawing file may keep the side view first: the top view is still its
// own record.
TEST_F(ViewStoreTest, TheTopViewIsItsOwnRecordInAnySlot) {
  for (const int32_t kind : {1, 0}) {
    CALLG.view.kind = kind;
    CALLG.view.attribute = 10 + kind;
    SICHANSDAT();
  }
  int32_t error = 0;
  LESANSDAT(0, error);
  ASSERT_EQ(CALLG.view.kind, 1);
  ANSWECHSEL(0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 0);
  EXPECT_EQ(CALLG.view.attribute, 10);
  ANSGRUNDRISS();
  EXPECT_EQ(CALLG.view.attribute, 10) << "the floor plan takes the top view's record";
}

TEST_F(ViewStoreTest, TopViewAndFloorPlanShareOneWindowSet) {
  SetWindow(0, 20);
  StoreStandardViews();
  SetWindow(0, 20);
  ANSSPEICH();
  // Zoomed in the floor plan: the top view shows the same window.
  ANSGRUNDRISS();
  EXPECT_EQ(CALLG.view.kind, 8);
  EXPECT_EQ(CALLG.view.windows[0][2], 20);
  SetWindow(5, 15);
  int32_t error = 0;
  ANSWECHSEL(0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.kind, 0);
  EXPECT_EQ(CALLG.view.windows[0][0], 5);
  EXPECT_EQ(CALLG.view.windows[0][2], 15);
  int32_t number = 0;
  double saved[40];
  GETANSFENST(number, saved);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(saved[2], 15);
  // A side view keeps its own windows.
  ANSWECHSEL(2, error);
  EXPECT_EQ(CALLG.view.windows[0][2], 20);
}

// A drawing far from the origin: x 20 to 30, y 50 to 62, z 0 to 3, its
// extent in world coordinates (flag 0) or through the current view (flag 1).
class ExtentServices : public RecordingServices {
 public:
  void ObjListExtentInView(int32_t flag, int32_t, double box[6]) override {
    const double lo[3] = {20, 50, 0}, hi[3] = {30, 62, 3};
    for (int k = 0; k < 3; ++k) box[k] = 1e30, box[k + 3] = -1e30;
    for (int c = 0; c < 8; ++c) {
      double p[3] = {c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2]};
      if (flag == 1) WELTANS(p[0], p[1], p[2], p[0], p[1], p[2]);
      for (int k = 0; k < 3; ++k) box[k] = std::min(box[k], p[k]), box[k + 3] = std::max(box[k + 3], p[k]);
    }
  }
  double GETPAR(int32_t n) override { return n == 40 ? 0.0 : n == 41 ? 100.0 : 0.0; }
};

// Switching from a zoomed top view or floor plan into an elevation: the
// drawing's middle (seen from that side) lies in the middle of the
// elevation's first window, which is the window shown. Each elevation as a
// new drawing stores it, and as an older drawing without elevation records
// gives it.
TEST_F(ViewStoreTest, AnElevationShowsTheDrawingAfterAZoomInThePlan) {
  ExtentServices extent;
  SetKernelServices(&extent);
  for (const bool stored : {true, false}) {
    for (const int32_t kind : {1, 2, 3, 4, -4}) {
      SCOPED_TRACE(kind + (stored ? 0 : 10));
      int32_t error = 0;
      if (stored) {
        ANSICHTRESET(0, error);
      } else {
        RESANSDAT();
        CALLG.view.kind = 0;
        NewDrawingWindows(CALLG.view);
        KernelIdentity(CALLG.view.worldToView);
        KernelIdentity(CALLG.view.viewToWorld);
        SICHANSDAT();
      }
      // Kind -4: the front, from the floor plan.
      if (kind < 0) ANSGRUNDRISS();
      // The plan zoomed onto the house: window 2 current.
      const double zoom[4] = {19, 49, 31, 63};
      std::memcpy(CALLG.view.windows[1], zoom, sizeof zoom);
      CALLG.view.windowNumber = 2;
      ANSWECHSEL(std::abs(kind), error);
      ASSERT_EQ(error, 0);
      ASSERT_EQ(CALLG.view.kind, std::abs(kind));
      const KernelView& v = CALLG.view;
      EXPECT_EQ(v.windowNumber, 1);
      EXPECT_GT(v.windows[1][0], v.windows[1][2]) << "no zoom window of the plan";
      double x = 0, y = 0, z = 0;
      WELTANS(25, 56, 1.5, x, y, z);
      EXPECT_NEAR(x, (v.windows[0][0] + v.windows[0][2]) / 2, 1e-9);
      EXPECT_NEAR(y, (v.windows[0][1] + v.windows[0][3]) / 2, 1e-9);
    }
  }
  SetKernelServices(&services);
}

TEST_F(ViewStoreTest, ReplacingTheStoreRefusesRecordsOfAnotherSize) {
  StoreStandardViews();
  EXPECT_FALSE(ReplaceViewStore({std::vector<uint8_t>(1204), std::vector<uint8_t>(12)}, 1));
  EXPECT_EQ(ViewStoreCount(), 5);
  EXPECT_TRUE(ReplaceViewStore({std::vector<uint8_t>(1204)}, 0));
  EXPECT_EQ(ViewStoreCount(), 1);
}

}  // namespace
