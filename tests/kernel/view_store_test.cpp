#include "KernelTestEnv.h"
#include "kernel/view_store.h"
#include "kernel/views.h"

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

TEST_F(ViewStoreTest, ReplacingTheStoreRefusesRecordsOfAnotherSize) {
  StoreStandardViews();
  EXPECT_FALSE(ReplaceViewStore({std::vector<uint8_t>(1204), std::vector<uint8_t>(12)}, 1));
  EXPECT_EQ(ViewStoreCount(), 5);
  EXPECT_TRUE(ReplaceViewStore({std::vector<uint8_t>(1204)}, 0));
  EXPECT_EQ(ViewStoreCount(), 1);
}

}  // namespace
