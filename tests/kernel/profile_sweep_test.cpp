#include "kernel/profile_sweep.h"

#include <gtest/gtest.h>

#include "KernelTestEnv.h"
#include "kernel/element_records.h"
#include "store/PktMem.h"

#include <cmath>
#include <vector>

namespace {

class ProfileSweep : public KernelTest {
 protected:
  // A path of lines through the points; the list in path order.
  int32_t Path(const std::vector<SweepPoint>& pts) {
    std::vector<int32_t> numbers;
    for (const SweepPoint& p : pts) numbers.push_back(PktMemNew(p[0], p[1], p[2]));
    if (pts.front() == pts.back()) {
      PKTLOES(numbers.back());
      numbers.back() = numbers.front();
      PKTREF(numbers.front());
    }
    int32_t list = 0;
    for (size_t i = pts.size() - 1; i > 0; --i) {
      const int32_t ends[2] = {numbers[i - 1], numbers[i]};
      list = LISPUSH(list, Records().putLine(1, 1, ends));
    }
    return list;
  }
  static std::vector<std::vector<int32_t>> Rings(int32_t rings) {
    std::vector<std::vector<int32_t>> out;
    for (int32_t h : ListValues(rings)) {
      std::vector<int32_t> words(kProfileMaxEntries);
      int32_t count = 0;
      MEMGETI(h, words.data(), kProfileMaxEntries, count);
      words.resize(static_cast<size_t>(count));
      out.push_back(words);
    }
    return out;
  }
  static SweepPoint At(int32_t n) {
    SweepPoint p{};
    PKTGET(n, p[0], p[1], p[2]);
    return p;
  }
  void SetUp() override {
    KernelTest::SetUp();
    ProfileWork& w = ProfileWorkBlock();
    w = ProfileWork{};
    for (int word : {kProfParStartSx, kProfParEndSx, kProfParStartSy, kProfParEndSy}) SetProfParDouble(w.par, word, 1.0);
  }
};

TEST_F(ProfileSweep, RingWordsFollowTheSectionLinks) {
  // An open contour of two points, then a closed triangle.
  ProfileWorkBlock().section = {{-1, 0, 0}, {-2, 1, 0}, {0, 0, 0},       {-4, 0, 1},
                                {-5, 1, 1}, {-6, 0, 2}, {4, 0, 1},       {0, 0, 0}};
  int32_t rings = 0;
  PROFERZEUG(Path({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}), rings);
  const auto r = Rings(rings);
  ASSERT_EQ(r.size(), 3u);
  for (const auto& ring : r) {
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_EQ(ring[2], 0);
    EXPECT_EQ(ring[7], 0);
    EXPECT_EQ(ring[6], ring[3]);
    EXPECT_EQ(PKTGETREF(ring[3]), 2);
    EXPECT_EQ(PKTGETREF(ring[0]), 1);
  }
  EXPECT_NE(r[0][0], r[2][0]);
}

TEST_F(ProfileSweep, CornerRingLiesOnTheBisectingPlane) {
  ProfileWorkBlock().section = {{-1, 0.5, 0}, {-2, -1, 2}, {-3, 2, 1}, {0, 0, 0}};
  int32_t rings = 0;
  PROFERZEUG(Path({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}), rings);
  const auto r = Rings(rings);
  ASSERT_EQ(r.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const SweepPoint p = At(r[1][static_cast<size_t>(i)]);
    EXPECT_NEAR((p[0] - 4.0) + p[1], 0.0, 1e-9);
    // The start ring stays perpendicular to the first figure.
    EXPECT_NEAR(At(r[0][static_cast<size_t>(i)])[0], 0.0, 1e-12);
  }
}

TEST_F(ProfileSweep, ClosedPathJoinsFirstAndLastRingAtSeparatePoints) {
  ProfileWorkBlock().section = {{-1, 0.5, 0}, {-2, 1, 0}, {-3, 1, 1}, {1, 0.5, 0}, {0, 0, 0}};
  int32_t rings = 0;
  PROFERZEUG(Path({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}), rings);
  const auto r = Rings(rings);
  ASSERT_EQ(r.size(), 5u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(r[0][i], r[4][i]);
    const SweepPoint a = At(r[0][i]), b = At(r[4][i]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[static_cast<size_t>(k)], b[static_cast<size_t>(k)], 1e-12);
    EXPECT_NEAR(a[0] - a[1], 0.0, 1e-9) << "on the mitre of the closing corner";
  }
}

TEST_F(ProfileSweep, RotationTurnsTheSectionAboutThePath) {
  // The section point (1, 0) lies to the right of the path at the start and
  // at (0, -cos r, sin r) from the path end under the end rotation r.
  struct Case {
    const char* name;
    double endRotation;
    int perMetre;
    double expected;
  };
  const double deg = M_PI / 180.0;
  for (const Case& c : {Case{"quarter turn", 90 * deg, 0, 90 * deg}, Case{"ten degrees a metre", 10 * deg, 1, 30 * deg}}) {
    SCOPED_TRACE(c.name);
    ProfileWork& w = ProfileWorkBlock();
    w.section = {{-1, 1, 0}, {0, 0, 0}};
    SetProfParDouble(w.par, kProfParEndRot, c.endRotation);
    w.par[kProfParPerMetre - 1] = c.perMetre;
    int32_t rings = 0;
    PROFERZEUG(Path({{0, 0, 0}, {3, 0, 0}}), rings);
    const auto r = Rings(rings);
    ASSERT_EQ(r.size(), 2u);
    const SweepPoint s = At(r[0][0]), e = At(r[1][0]);
    EXPECT_NEAR(s[1], -1.0, 1e-12);
    EXPECT_NEAR(s[2], 0.0, 1e-12);
    EXPECT_NEAR(e[0], 3.0, 1e-12);
    EXPECT_NEAR(e[1], -std::cos(c.expected), 1e-12);
    EXPECT_NEAR(e[2], std::sin(c.expected), 1e-12);
  }
}

TEST_F(ProfileSweep, ClosedPathWithChangingRotationGetsAnEndRing) {
  ProfileWork& w = ProfileWorkBlock();
  w.section = {{-1, 1, 0}, {0, 0, 0}};
  SetProfParDouble(w.par, kProfParEndRot, 0.5);
  int32_t rings = 0;
  PROFERZEUG(Path({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}}), rings);
  const auto r = Rings(rings);
  ASSERT_EQ(r.size(), 4u);
  // The start ring is not mitred: perpendicular to the first figure.
  EXPECT_NEAR(At(r[0][0])[0], 0.0, 1e-12);
}

TEST_F(ProfileSweep, EmptyOrZeroLengthPathGivesNoRings) {
  ProfileWorkBlock().section = {{-1, 1, 0}, {0, 0, 0}};
  int32_t rings = 7;
  PROFERZEUG(0, rings);
  EXPECT_EQ(rings, 0);
  PROFERZEUG(Path({{1, 1, 1}, {1, 1, 1}}), rings);
  EXPECT_EQ(rings, 0);
}

}  // namespace
