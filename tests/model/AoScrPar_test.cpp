#include "model/AoScrPar.h"

#include "kernel/KernelTestEnv.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

namespace {

class ScrParTest : public KernelTest {};

TEST_F(ScrParTest, RecordKeepsItsFieldsIsRewrittenInPlaceAndReleasesItsPointsOnDelete) {
  const int32_t o = PktMemNew(1, 2, 0), x = PktMemNew(2, 2, 0), y = PktMemNew(1, 3, 0);
  for (const int32_t p : {o, x, y}) PktMemAddRef(p, 2, 2);
  int32_t handle = 0;
  EXPECT_EQ(PUTSCRPAR(handle, o, x, y, -23, 5), handle);
  ASSERT_GT(handle, 0);
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(handle, origin, axisX, axisY, type, colour);
  EXPECT_EQ(origin, o);
  EXPECT_EQ(axisX, x);
  EXPECT_EQ(axisY, y);
  EXPECT_EQ(type, -23);
  EXPECT_EQ(colour, 5);

  const int32_t before = handle;
  SETSCRPAR(handle, o, y, x, 104, 7);
  EXPECT_EQ(handle, before);
  GETSCRPAR(handle, origin, axisX, axisY, type, colour);
  EXPECT_EQ(axisX, y);
  EXPECT_EQ(axisY, x);
  EXPECT_EQ(type, 104);
  EXPECT_EQ(colour, 7);

  const int32_t refs = PKTGETREF(o);
  DELSCRPAR(handle);
  EXPECT_EQ(handle, 0);
  for (const int32_t p : {o, x, y}) EXPECT_EQ(PKTGETREF(p), refs - 1);
}

}  // namespace
