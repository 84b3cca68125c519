// The steps back of the profile's point runs: the newest pick goes, an
// inserted point with its reference; with no pick left the run lets go of
// its profile; a reset gives every pick up.
#include <cstdint>

#include "kernel/KernelTestEnv.h"
#include "model/ProfilEdit.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <gtest/gtest.h>

namespace {

class ProfilePickSteps : public KernelTest {
 protected:
  // Two picked points, each with one reference, newest first.
  void Pick() {
    first = PktMemNew(1, 0, 0);
    second = PktMemNew(2, 0, 0);
    PKTREF(first);
    PKTREF(second);
    points = LISPUSH(LISPUSH(0, first), second);
  }
  int32_t first = 0, second = 0, points = 0, count = 2, profile = 7;
};

TEST_F(ProfilePickSteps, StepsBackTakeTheNewestPickAndAtLastTheProfile) {
  for (const bool inserting : {false, true}) {
    SCOPED_TRACE(inserting);
    Pick();
    count = 2;
    profile = 7;
    const int32_t refs = PKTGETREF(second);
    auto back = inserting ? PROFPEINZURUECK : PROFPDELZURUECK;
    back(profile, points, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(profile, 7);
    EXPECT_EQ(points > 0 ? LISVAL(points) : 0, first);
    // An inserted point loses the run's reference; a picked path point keeps its own.
    if (!inserting) {
      EXPECT_EQ(PKTGETREF(second), refs);
    }
    back(profile, points, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(profile, 0);
    EXPECT_EQ(points, 0);
    back(profile, points, count);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(ProfilePickSteps, InsertedPointsLoseTheirReferenceOnAStepBack) {
  Pick();
  PKTREF(second);  // held elsewhere too, so that it stays to be counted
  const int32_t refs = PKTGETREF(second);
  PROFPEINZURUECK(profile, points, count);
  EXPECT_EQ(PKTGETREF(second), refs - 1);
}

TEST_F(ProfilePickSteps, AResetGivesEveryPickUp) {
  for (const bool inserting : {false, true}) {
    SCOPED_TRACE(inserting);
    Pick();
    PKTREF(first);
    PKTREF(second);
    const int32_t refs = PKTGETREF(first);
    (inserting ? PROFPEINRESET : PROFPDELRESET)(points);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(PKTGETREF(first), inserting ? refs - 1 : refs);
    EXPECT_EQ(PKTGETREF(second), inserting ? refs - 1 : refs);
  }
}

}  // namespace
