#include <gtest/gtest.h>

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/view_store.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "model/ModelState.h"

namespace {

class StoreyServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelState();
    int32_t error = 0;
    INITANSDAT(error);
  }
  void TearDown() override {
    ENDEANSDAT();
    ResetModelState();
  }
};

TEST_F(StoreyServices, ApplyCurrentStoreyShowsItsFloorPlan) {
  AGeschoss s;
  s.name = u"EG";
  s.sectionHeight = 1.0;
  s.from3D = 0.0;
  s.to3D = 2.8;
  g_CurStoreyTable->Add(&s, true);
  // "Alles" current: nothing happens.
  g_CurStoreyTable->SetCurrent(0);
  EXPECT_EQ(ApplyCurrentStorey(), 0);
  EXPECT_EQ(ViewStoreCount(), 0);
  EXPECT_EQ(CALLG.view.kind, 0);
  // The top view is stored, the range set and the floor plan shown.
  g_CurStoreyTable->SetCurrent(1);
  CALLG.view.windows[0][2] = 12;
  CALLG.view.windowNumber = 1;
  EXPECT_EQ(ApplyCurrentStorey(), 1);
  EXPECT_EQ(g_StoreySectionRange[0], 1.0);
  EXPECT_DOUBLE_EQ(g_StoreySectionRange[1], 1.8);
  EXPECT_EQ(CALLG.view.kind, 8);
  EXPECT_EQ(CALLG.view.windows[0][2], 12);
  int32_t position = 0, error = 0;
  SUCHANSDAT(0, position, error);
  EXPECT_EQ(error, 0);
}

}  // namespace
