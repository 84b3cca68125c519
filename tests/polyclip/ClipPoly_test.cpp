// Behaviour of ClipPoly_ on the cases that matter for callers.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "ClipTestSupport.h"
#include "DigestBook.h"

using namespace cliptest;

namespace {

struct Case {
  const char* name;
  std::function<void(Input&)> build;
  int32_t groups;               // result groups expected
  std::vector<int32_t> holes;   // holes per group
  double area;                  // expected result area
  std::function<void(const Input&, const Output&)> check = nullptr;
};

void Square(Input& in, double x0, double y0, double s) { in.Rect(x0, y0, x0 + s, y0 + s); }

// One contour whose inside by parity is the ring 2..8 minus 4..6: both squares
// joined by a slit that is run there and back.
void RingWithSlit(Input& in) {
  int32_t a = in.Point(2, 2), b = in.Point(8, 2), c = in.Point(8, 8), d = in.Point(2, 8);
  int32_t e = in.Point(4, 4), f = in.Point(4, 6), g = in.Point(6, 6), h = in.Point(6, 4);
  for (int32_t p : {a, b, c, d, a, e, f, g, h, e}) in.Add(1, p);
  in.Add(0, a);
}

// Counter-clockwise outer contours, clockwise holes (code-5 circles excepted).
void ExpectOrientation(const Output& o) {
  for (const Group& g : o.groups) {
    if (g.outer.entries.size() != 3 || g.outer.entries[0].code != 5) {
      EXPECT_GT(ContourArea(g.outer, o.points), 0);
    }
    for (const Contour& h : g.holes) {
      if (h.entries.size() != 3 || h.entries[0].code != 5) {
        EXPECT_LT(ContourArea(h, o.points), 0);
      }
    }
  }
}

int32_t CountCode(const Output& o, int32_t code) {
  int32_t n = 0;
  for (int32_t i = 0; i < o.edgeCount; ++i) n += o.entries[i].code == code;
  return n;
}

const double kCircle = kPiTrue;  // unit circle

// Area common to two discs of radii R and r whose centres are d apart.
double LensArea(double R, double r, double d) {
  return r * r * std::acos((d * d + r * r - R * R) / (2 * d * r)) +
         R * R * std::acos((d * d + R * R - r * r) / (2 * d * R)) -
         0.5 * std::sqrt((-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R));
}

const Case kCases[] = {
    {"NoClosingEntryGivesNoContour",
     [](Input& in) {
       in.Add(1, in.Point(0, 0));
       in.Add(1, in.Point(1, 0));
       in.Add(1, in.Point(0, 0));  // same point again: merged
     },
     0, {}, 0.0,
     [](const Input&, const Output& o) {
       EXPECT_EQ(o.edgeCount, 0);
       EXPECT_EQ(o.pointCount, 2);
     }},
    {"SingleClockwiseContourComesBackCounterClockwise",
     [](Input& in) { in.Polygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}}); }, 1, {0}, 4.0,
     [](const Input&, const Output& o) {
       EXPECT_EQ(o.groups[0].outer.entries.size(), 5u);
       EXPECT_EQ(o.pointCount, 4);
     }},
    {"SingleContourKeepsItsArcsWhole",
     [](Input& in) {
       // Square with its top side bulging up as a half circle, given clockwise.
       int32_t a = in.Point(0, 0), b = in.Point(0, 2), m = in.Point(1, 2), c = in.Point(2, 2), d = in.Point(2, 0);
       in.Add(1, a);
       in.Add(4, b);
       in.Add(4, m);
       in.Add(1, c);
       in.Add(1, d);
       in.Add(0, a);
     },
     1, {0}, 4.0 + kPiTrue / 2,
     [](const Input&, const Output& o) {
       // One arc entry pair; counter-clockwise it runs from (2,2) to (0,2), code 3.
       EXPECT_EQ(CountCode(o, 3), 2);
       EXPECT_EQ(CountCode(o, 4), 0);
       EXPECT_EQ(o.groups[0].outer.entries.size(), 6u);
     }},
    {"CutterOutsideChangesNothing",
     [](Input& in) {
       Square(in, 0, 0, 4);
       Square(in, 10, 10, 1);
     },
     1, {0}, 16.0},
    {"CutterEnclosingEmptiesTheResult",
     [](Input& in) {
       Square(in, 0, 0, 4);
       Square(in, -1, -1, 6);
     },
     0, {}, 0.0},
    {"CutterStrictlyInsideBecomesClockwiseHole",
     [](Input& in) {
       Square(in, 0, 0, 4);
       Square(in, 1, 1, 1);
     },
     1, {1}, 15.0},
    {"IdenticalCutterEmptiesTheResult",
     [](Input& in) {
       Square(in, 0, 0, 4);
       Square(in, 0, 0, 4);
     },
     0, {}, 0.0},
    {"CutterOverTheRightSideLeavesANotch",
     [](Input& in) {
       Square(in, 0, 0, 4);
       in.Rect(3, 1, 5, 2);
     },
     1, {0}, 15.0,
     [](const Input&, const Output& o) { EXPECT_EQ(o.groups[0].outer.entries.size(), 9u); }},
    {"CutterOverAWholeSideLeavesAShorterRectangle",
     [](Input& in) {
       Square(in, 0, 0, 4);
       in.Rect(3, -1, 5, 5);
     },
     1, {0}, 12.0,
     [](const Input&, const Output& o) { EXPECT_EQ(o.groups[0].outer.entries.size(), 5u); }},
    {"OverlappingCuttersAreSubtractedAsTheirUnion",
     [](Input& in) {
       Square(in, 0, 0, 10);
       in.Rect(2, 2, 6, 6);
       in.Rect(4, 4, 8, 8);
     },
     1, {1}, 100.0 - 28.0},
    {"CuttersSharingAnEdgeMakeOneHole",
     [](Input& in) {
       Square(in, 0, 0, 10);
       in.Rect(2, 2, 5, 6);
       in.Rect(5, 2, 8, 6);
     },
     1, {1}, 100.0 - 24.0,
     [](const Input&, const Output& o) { EXPECT_EQ(o.groups[0].holes[0].entries.size(), 7u); }},
    {"EmptyFirstContourEmptiesTheResult",
     [](Input& in) {
       in.Add(0, in.Point(5, 5));
       Square(in, 0, 0, 4);
     },
     0, {}, 0.0},
    {"EmptyLaterContourChangesNothing",
     [](Input& in) {
       Square(in, 0, 0, 4);
       in.Add(0, in.Point(5, 5));
     },
     1, {0}, 16.0},
    {"DuplicatePointsShareOneIndex",
     [](Input& in) {
       in.Point(1, 1);
       in.Point(1, 1);  // duplicate of 0
       in.Rect(0, 0, 3, 3);
     },
     1, {0}, 9.0,
     [](const Input&, const Output& o) {
       EXPECT_EQ(o.pointCount, 5);
       for (const ClipEntry& e : o.groups[0].outer.entries) EXPECT_LT(e.point, 5);
       EXPECT_DOUBLE_EQ(o.points[1].x, 0.0);  // later points move down by one
     }},
    {"FullCircleComesBackAsOneArc",
     [](Input& in) { in.Circle(0, 0, 1); }, 1, {0}, kCircle,
     [](const Input&, const Output& o) {
       ASSERT_EQ(o.groups[0].outer.entries.size(), 3u);
       EXPECT_EQ(o.groups[0].outer.entries[0].code, 5);
       EXPECT_EQ(o.groups[0].outer.entries[1].code, 5);
       EXPECT_EQ(o.groups[0].outer.entries[2].code, 0);
       EXPECT_EQ(o.groups[0].outer.entries[0].point, o.groups[0].outer.entries[2].point);
     }},
    {"CircleInsideSquareIsAHole",
     [](Input& in) {
       Square(in, -2, -2, 4);
       in.Circle(0, 0, 1);
     },
     1, {1}, 16.0 - kCircle},
    {"ConcentricCirclesMakeARing",
     [](Input& in) {
       in.Circle(0, 0, 2);
       in.Circle(0, 0, 1);
     },
     1, {1}, 4 * kPiTrue - kPiTrue},
    {"CircleMinusCircleThroughItsCentre",
     [](Input& in) {
       // The cutter's left and right extremes lie level with the subject's
       // centre, which is also a vertex of the cutter's centre: events at
       // one height.
       in.Circle(5, 5, 4);
       in.Circle(1, 5, 2);
     },
     1, {0}, 16 * kPiTrue - LensArea(4, 2, 4)},
    {"SquareMinusCircleOverItsCorner",
     [](Input& in) {
       Square(in, 0, 0, 4);
       in.Circle(4, 4, 1);
     },
     1, {0}, 16.0 - kPiTrue / 4,
     [](const Input&, const Output& o) { EXPECT_EQ(CountCode(o, 4), 2); }},
    {"HoleInAnIslandInAHoleGoesToTheIslandOnly",
     [](Input& in) {
       Square(in, 0, 0, 10);
       RingWithSlit(in);
       Square(in, 4.5, 4.5, 1);
     },
     2, {1, 1}, 100.0 - 36.0 + 4.0 - 1.0},
    {"TwoCuttersSplitTheSubjectInTwo",
     [](Input& in) {
       in.Rect(0, 0, 10, 2);
       in.Rect(4, -1, 6, 3);
     },
     2, {0, 0}, 16.0},
};

class ClipCases : public ::testing::TestWithParam<Case> {};

TEST_P(ClipCases, GivesTheExpectedRegion) {
  const Case& c = GetParam();
  Input in;
  c.build(in);
  Output o = Clip(in);
  DigestBook().Check(std::string("case/") + c.name, ResultDigest(o));
  ASSERT_EQ(o.code, 0);
  ASSERT_EQ(static_cast<int32_t>(o.groups.size()), c.groups);
  for (size_t g = 0; g < o.groups.size() && g < c.holes.size(); ++g)
    EXPECT_EQ(static_cast<int32_t>(o.groups[g].holes.size()), c.holes[g]) << "group " << g;
  EXPECT_NEAR(ResultArea(o), c.area, 1e-9);
  ExpectOrientation(o);
  // Every group ends with -1 and the count covers exactly the written entries.
  if (o.edgeCount > 0) {
    EXPECT_EQ(o.entries[o.edgeCount - 1].code, -1);
  }
  if (c.check) c.check(in, o);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(ClipPoly, CutterTouchingASideFromInsideKeepsTheRestOfTheRegion) {
  // The diamond cutter touches the square's bottom side at (2,0) from inside.
  Input in;
  Square(in, 0, 0, 4);
  in.Polygon({{2, 0}, {3, 1}, {2, 2}, {1, 1}});
  Output o = Clip(in);
  ASSERT_EQ(o.code, 0);
  EXPECT_NEAR(ResultArea(o), 14.0, 1e-9);
}

TEST(ClipPoly, InnerHoleIsWrittenOnceInItsInnermostGroup) {
  Input in;
  Square(in, 0, 0, 10);
  RingWithSlit(in);
  Square(in, 4.5, 4.5, 1);
  Output o = Clip(in);
  ASSERT_EQ(o.code, 0);
  ASSERT_EQ(o.groups.size(), 2u);
  for (const Group& g : o.groups) {
    ASSERT_EQ(g.holes.size(), 1u);
    double outer = ContourArea(g.outer, o.points), hole = -ContourArea(g.holes[0], o.points);
    // The frame keeps the ring's hole (36), the island (4) the small one (1).
    EXPECT_NEAR(hole, outer > 50 ? 36.0 : 1.0, 1e-9);
  }
}

TEST(ClipPoly, ResultNeedingExactlyTheCapacityFails) {
  Input in;
  Square(in, 0, 0, 4);
  // Result: 4 segments + closing + group end = 6 entries; one spare is required.
  Output probe = Clip(in, 2, 0);
  ASSERT_EQ(probe.code, 0);
  ASSERT_EQ(probe.edgeCount, 6);
  std::vector<ClipEntry> entries = in.entries;
  entries.resize(6);
  std::vector<ClipPoint> points = in.points;
  const std::vector<ClipEntry> before = entries;
  int32_t ecap = 6, pcap = 4, ecount = 5, pcount = 4;
  EXPECT_EQ(ClipPoly_(entries.data(), &ecap, &ecount, points.data(), &pcap, &pcount), -1);
  EXPECT_EQ(ecount, -1);
  EXPECT_EQ(pcount, 4);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(entries[i].code, before[i].code);
  entries.resize(7);
  ecap = 7;
  ecount = 5;
  EXPECT_EQ(ClipPoly_(entries.data(), &ecap, &ecount, points.data(), &pcap, &pcount), 0);
  EXPECT_EQ(ecount, 6);
}

TEST(ClipPoly, CreatedPointsNeedRoomInThePointArray) {
  Input in;
  Square(in, 0, 0, 4);
  in.Rect(3, 1, 5, 2);  // two crossing points are created
  Output tight = Clip(in, 64, 1);
  EXPECT_EQ(tight.code, -1);
  EXPECT_EQ(tight.edgeCount, -1);
  EXPECT_EQ(tight.pointCount, 8);
  Output roomy = Clip(in, 64, 2);
  EXPECT_EQ(roomy.code, 0);
  EXPECT_EQ(roomy.pointCount, 10);
}

TEST(ClipPoly, InputPointsKeepTheirIndicesAndCoordinates) {
  Input in;
  Square(in, 0.5, 0.25, 3);
  in.Rect(3, 1, 5, 2);
  Output o = Clip(in);
  ASSERT_EQ(o.code, 0);
  for (size_t i = 0; i < in.points.size(); ++i) {
    EXPECT_EQ(o.points[i].x, in.points[i].x);
    EXPECT_EQ(o.points[i].y, in.points[i].y);
  }
  // The created crossings lie on the right side x = 3.5 in the caller's frame.
  for (int32_t i = static_cast<int32_t>(in.points.size()); i < o.pointCount; ++i) EXPECT_NEAR(o.points[i].x, 3.5, 1e-12);
}

TEST(ClipPoly, MergeToleranceDecidesWhetherPointsAreOne) {
  for (auto [d, expected] : {std::pair{4e-11, 4}, std::pair{6e-11, 5}}) {
    Input in;
    in.Rect(0, 0, 2, 2);
    in.Point(2 + d, 2 + (expected == 4 ? d : 0));
    Output o = Clip(in);
    ASSERT_EQ(o.code, 0);
    EXPECT_EQ(o.pointCount, expected) << d;
  }
}

TEST(ClipPoly, TwoThreadsMayClipAtOnce) {
  auto work = [](double shift, double* area) {
    for (int k = 0; k < 50; ++k) {
      Input in;
      Square(in, shift, 0, 10);
      for (int i = 0; i < 5; ++i) in.Circle(shift + 1.5 + i * 1.7, 5, 0.7);
      Output o = Clip(in);
      *area = o.code == 0 ? ResultArea(o) : -1;
    }
  };
  double a1 = 0, a2 = 0;
  std::thread t1(work, 0.0, &a1), t2(work, 100.0, &a2);
  t1.join();
  t2.join();
  EXPECT_NEAR(a1, 100 - 5 * kPiTrue * 0.49, 1e-9);
  EXPECT_NEAR(a2, a1, 1e-9);
}

}  // namespace
