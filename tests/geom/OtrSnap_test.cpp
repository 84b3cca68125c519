#include "geom/OtrSnap.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// The snapping done literally over the values as they went in: each earlier
// value within the tolerance of the current one replaces it.
double Literal(const std::vector<double>& held, double v) {
  for (const double h : held)
    if (std::fabs(v - h) < OtrSnapAxis::kTol) v = h;
  return v;
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

}  // namespace

// The sorted search must give exactly what the literal in-order scan gives,
// bit for bit (a zero keeps the sign of the zero it snaps to), also where
// values lie closer than the tolerance without being equal and the order of
// the earlier vertices decides.
TEST(OtrSnapAxis, AgreesWithTheLiteralScan) {
  auto axis = std::make_unique<OtrSnapAxis>();
  std::mt19937 rng(7);
  // Also magnitudes where neighbouring doubles lie closer than the tolerance
  // (2^22) and where they do not (2^23 and above), and across that bound.
  const double bases[] = {0.0,       1.0,       -3.5,      1e6,        123.456, 4194304.0,
                          8388608.0, 8388609.0, -8388608.5, 1e12, -0.0};
  std::uniform_int_distribution<int> pickBase(0, 10), jitter(-4, 4), action(0, 19);
  int pops = 0, literalCases = 0, shared = 0, signed0 = 0;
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
    // Values on a grid of 0.4e-9 around a few bases: chains of near values
    // (and zeros of both signs).
    const double base = bases[pickBase(rng)];
    const int step4 = jitter(rng);
    const double v = step4 == 0 ? base : base + step4 * 0.4e-9;
    const double slow = Literal(held, v);
    ASSERT_EQ(Bits(axis->SnapLiteral(v)), Bits(slow)) << "step " << step;
    ASSERT_EQ(Bits(axis->Snap(v)), Bits(slow)) << "step " << step;
    if (slow != v) ++literalCases;
    if (v == 0.0 && std::signbit(v) != std::signbit(slow)) ++signed0;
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
        ASSERT_EQ(Bits(axis->PushShared(e, v)), Bits(slow)) << "step " << step;
        held.push_back(slow);
        ++shared;
      } else {
        ASSERT_EQ(Bits(axis->SnapPush(v)), Bits(slow)) << "step " << step;
        held.push_back(slow);
      }
    } else {
      ASSERT_EQ(Bits(axis->SnapPush(v)), Bits(slow)) << "step " << step;
      held.push_back(slow);
    }
    ASSERT_EQ(static_cast<int32_t>(held.size()), axis->Size());
  }
  EXPECT_GT(pops, 0);
  EXPECT_GT(literalCases, 0);
  EXPECT_GT(shared, 100);
  EXPECT_GT(signed0, 10);
}

// Zeros of both signs with nothing else near them, each way in: a zero
// snaps to the zero that went in last, and takes its sign, as the literal
// scan gives it.
TEST(OtrSnapAxis, ZerosTakeTheSignOfTheLastZero) {
  auto axis = std::make_unique<OtrSnapAxis>();
  std::vector<double> held;
  enum Way { kSnapPush, kPush, kShared, kPop };
  const struct {
    Way way;
    double v;
  } steps[] = {{kSnapPush, 5.0}, {kSnapPush, 0.0},  {kSnapPush, -0.0}, {kShared, -0.0}, {kPush, -0.0},
               {kSnapPush, 0.0}, {kShared, 0.0},    {kSnapPush, 3e-10}, {kPop, 0},       {kSnapPush, 0.0},
               {kPop, 0},        {kSnapPush, -0.0}, {kPush, 0.0},      {kSnapPush, -0.0}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const double v = steps[i].v;
    const double slow = Literal(held, v);
    ASSERT_EQ(Bits(axis->Snap(v)), Bits(slow)) << i;
    double got = slow;
    switch (steps[i].way) {
      case kSnapPush:
        got = axis->SnapPush(v);
        break;
      case kPush:  // unsnapped, as the tessellator's crossings go in
        axis->Push(v);
        held.push_back(v);
        continue;
      case kShared: {
        const int32_t e = axis->SharedEntryAt(v, axis->Size() - 1);
        ASSERT_GE(e, 0) << i;
        got = axis->PushShared(e, v);
        break;
      }
      case kPop:
        held.resize(held.size() - 2);
        axis->PopTo(axis->Size() - 2);
        continue;
    }
    ASSERT_EQ(Bits(got), Bits(slow)) << i;
    held.push_back(got);
  }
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
