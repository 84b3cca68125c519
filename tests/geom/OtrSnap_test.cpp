#include "geom/OtrSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// The sorted search must give exactly what the literal in-order scan gives,
// also where values lie closer than the tolerance without being equal and
// the order of the earlier vertices decides.
TEST(OtrSnapAxis, AgreesWithTheLiteralScan) {
  auto axis = std::make_unique<OtrSnapAxis>();
  std::mt19937 rng(7);
  // Also magnitudes where neighbouring doubles lie closer than the tolerance
  // (2^22) and where they do not (2^23 and above), and across that bound.
  const double bases[] = {0.0,        1.0,       -3.5,       1e6,   123.456,
                          4194304.0,  8388608.0, 8388609.0, -8388608.5, 1e12};
  std::uniform_int_distribution<int> pickBase(0, 9), jitter(-4, 4), action(0, 19);
  int pops = 0, literalCases = 0, shared = 0;
  std::vector<double> held;  // the entries, as pushed
  for (int step = 0; step < 20000; ++step) {
    const int a = action(rng);
    if (a == 0 && axis->Size() > 10) {
      axis->PopTo(axis->Size() - 7);  // a face's extra vertices drop out again
      held.resize(axis->Size());
      ++pops;
      continue;
    }
    if (axis->Size() >= OtrSnapAxis::kCapacity) {
      axis->PopTo(100);
      held.resize(100);
    }
    // Values on a grid of 0.4e-9 around a few bases: chains of near values.
    const double v = bases[pickBase(rng)] + jitter(rng) * 0.4e-9;
    const double slow = axis->SnapLiteral(v);
    ASSERT_EQ(axis->Snap(v), slow) << "step " << step;
    if (slow != v) ++literalCases;
    // Now and then a value goes in unsnapped, as the tessellator's crossing
    // points do: near pairs, where the order of the earlier values decides.
    // Some go in as the shared values of the registration's common case,
    // found with the help of an earlier entry (any, or none).
    if (a == 1) {
      axis->Push(v);
      held.push_back(v);
    } else if (a < 8) {
      // Any entry, or (mostly) the last one holding v.
      int32_t hint = std::uniform_int_distribution<int32_t>(-1, axis->Size())(rng);
      if (a > 2)
        for (int32_t j = 0; j < axis->Size(); ++j)
          if (held[j] == v) hint = j;
      const int32_t e = axis->SharedEntryAt(v, hint);
      const bool holds = hint >= 0 && hint < axis->Size() && held[hint] == v;
      ASSERT_EQ(e, holds ? axis->SharedEntry(v) : -1) << "step " << step;
      if (e >= 0) {
        ASSERT_EQ(slow, v) << "step " << step;
        axis->PushShared(e, v);
        held.push_back(v);
        ++shared;
      } else {
        ASSERT_EQ(axis->SnapPush(v), slow) << "step " << step;
        held.push_back(slow);
      }
    } else {
      ASSERT_EQ(axis->SnapPush(v), slow) << "step " << step;
      held.push_back(slow);
    }
    ASSERT_EQ(static_cast<int32_t>(held.size()), axis->Size());
  }
  EXPECT_GT(pops, 0);
  EXPECT_GT(literalCases, 0);
  EXPECT_GT(shared, 100);
}

TEST(OtrSnapAxis, SpecialValuesMatchNothing) {
  auto axis = std::make_unique<OtrSnapAxis>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  axis->Push(nan);
  axis->Push(inf);
  axis->Push(2.0);
  EXPECT_TRUE(std::isnan(axis->Snap(nan)));
  EXPECT_EQ(axis->Snap(inf), inf);
  EXPECT_EQ(axis->Snap(2.0 + 5e-10), 2.0);
  EXPECT_EQ(axis->Snap(2.0 + 2e-9), 2.0 + 2e-9);
  axis->PopTo(0);
  EXPECT_EQ(axis->Snap(2.0 + 5e-10), 2.0 + 5e-10);
}

// Many distinct values coming and going, as faces with openings add and drop
// their vertices over a long run: the table is rebuilt on the way and keeps
// giving the literal result.
TEST(OtrSnapAxis, ManyValuesComingAndGoingStayExact) {
  auto axis = std::make_unique<OtrSnapAxis>();
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(-5e4, 5e4);
  std::uniform_int_distribution<int> near(0, 3);
  for (int round = 0; round < 12; ++round) {
    while (axis->Size() < 9000) {
      double v = coord(rng);
      if (near(rng) == 0 && axis->Size() > 0) v = axis->Snap(v) + 0.7e-9;  // next to one
      const double slow = axis->SnapLiteral(v);
      ASSERT_EQ(axis->SnapPush(v), slow) << round;
    }
    axis->PopTo(round % 2 ? 50 : 3000);
  }
  axis->Clear();
  EXPECT_EQ(axis->Size(), 0);
  EXPECT_EQ(axis->Snap(1.0), 1.0);
}
