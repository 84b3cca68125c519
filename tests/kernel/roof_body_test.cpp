// The roof body: faces that share their edges, the underside, the end faces
// and the gaps, closed on the solver's outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "KernelTestEnv.h"
#include "RoofOutlines.h"
#include "kernel/area_outline.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/roof_areas.h"
#include "kernel/roof_body.h"
#include "kernel/roof_solver.h"
#include "store/PktMem.h"
#include "model/ModelStartup.h"

namespace {

class BodyServices : public RecordingServices {
 public:
  double GETPAR(int32_t n) override { return n == 441 ? thickness : 0.0; }
  int32_t IGTPAR(int32_t n) override { return n == 442 ? style : RecordingServices::IGTPAR(n); }
  double thickness = 0.2;
  int32_t style = 1;
};

using Outline2 = std::vector<std::array<double, 2>>;

class RoofBody : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    InitModelKinds();
    SetKernelServices(&params);
  }

  // The solver's faces of the outline (every slope 45 degrees, or as given) as areas.
  int32_t MakeFaces(const Outline2& outline, std::vector<double> slopes = {}) {
    std::vector<double> xyz;
    for (const auto& p : outline) xyz.insert(xyz.end(), {p[0], p[1], 0.0});
    if (slopes.empty()) slopes.assign(outline.size(), std::atan(1.0));
    const int32_t cap = 2000;
    std::vector<double> x(cap), y(cap), z(cap);
    std::vector<int32_t> nums(cap);
    EXPECT_EQ(SolveRoofFaces(xyz.data(), slopes.data(), static_cast<int32_t>(outline.size()), x.data(), y.data(),
                             z.data(), nums.data(), cap),
              0);
    int32_t list = RoofFaceList(x.data(), y.data(), z.data(), nums.data());
    REVLIS(list);
    return list;
  }

  // How many outlines of the list hold each figure.
  static std::map<int32_t, int> EdgeUses(int32_t faces) {
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(faces)) {
      AreaFields a;
      Records().getArea(face, a);
      for (int32_t fig : ListValues(a.outline)) ++uses[fig];
    }
    return uses;
  }

  static bool Closed(int32_t faces) {
    for (const auto& [fig, n] : EdgeUses(faces))
      if (n != 2) return false;
    return true;
  }

  BodyServices params;
};

const Outline2 kRectangle = {{0, 0}, {10, 0}, {10, 6}, {0, 6}};
const Outline2 kL = {{0, 0}, {12, 0}, {12, 5}, {5, 5}, {5, 10}, {0, 10}};
const Outline2 kT = {{0, 0}, {18, 0}, {18, 6}, {12, 6}, {12, 14}, {6, 14}, {6, 6}, {0, 6}};
const Outline2 kU = {{0, 0}, {16, 0}, {16, 12}, {11, 12}, {11, 5}, {5, 5}, {5, 12}, {0, 12}};

TEST_F(RoofBody, ThickRoofsAreClosedInEveryStyle) {
  for (int32_t style : {1, 2, 3}) {
    int n = 0;
    for (const Outline2* outline : {&kRectangle, &kL, &kT, &kU}) {
      params.style = style;
      int32_t faces = MakeFaces(*outline);
      const size_t tops = ListValues(faces).size();
      DACHKOERPER(faces);
      EXPECT_TRUE(Closed(faces)) << "style " << style << " outline " << n;
      // Every top face has an underside; end faces close the eaves.
      EXPECT_GT(ListValues(faces).size(), 2 * tops) << n;
      ++n;
    }
  }
}

// All the points of the body's faces, rounded, in order.
std::vector<std::array<long, 3>> BodyPoints(int32_t faces) {
  std::vector<std::array<long, 3>> pts;
  for (int32_t face : ListValues(faces)) {
    AreaFields a;
    Records().getArea(face, a);
    for (int32_t fig : ListValues(a.outline)) {
      const facework::Xyz p = facework::At(facework::ReadFig(fig).First());
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      pts.push_back({std::lround(p.x * 1e6), std::lround(p.y * 1e6), std::lround(p.z * 1e6)});
    }
  }
  std::sort(pts.begin(), pts.end());
  return pts;
}

TEST_F(RoofBody, EquallySteepFacesAlwaysGetTheHorizontalStyle) {
  std::vector<std::vector<std::array<long, 3>>> results;
  for (int32_t style : {2, 1, 3}) {
    params.style = style;
    int32_t faces = MakeFaces(kL);
    DACHKOERPER(faces);
    results.push_back(BodyPoints(faces));
  }
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
  // With two slopes the styles differ.
  results.clear();
  for (int32_t style : {2, 3, 1}) {
    params.style = style;
    int32_t faces = MakeFaces(kRectangle, {0.9, 0.6, 0.9, 0.6});
    DACHKOERPER(faces);
    EXPECT_TRUE(Closed(faces));
    results.push_back(BodyPoints(faces));
  }
  EXPECT_NE(results[1], results[0]);
}

TEST_F(RoofBody, UnequalSlopesAndGablesStayClosed) {
  // A gable (vertical end) and two slopes on a rectangle, and an L with mixed slopes.
  int32_t faces = MakeFaces(kRectangle, {std::atan(1.0), kRoofVertical, std::atan(1.0), std::atan(0.5)});
  DACHKOERPER(faces);
  EXPECT_TRUE(Closed(faces));
  params.style = 1;
  faces = MakeFaces(kL, {0.9, 0.5, 0.7, 0.5, 0.9, 0.6});
  DACHKOERPER(faces);
  EXPECT_TRUE(Closed(faces));
}

TEST_F(RoofBody, TopFacesComeFirstAndUndersidesLieAThicknessBelow) {
  params.thickness = 0.3;
  int32_t faces = MakeFaces(kRectangle);
  const std::vector<int32_t> tops = ListValues(faces);
  DACHKOERPER(faces);
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_GE(all.size(), 2 * tops.size());
  for (size_t i = 0; i < tops.size(); ++i) {
    EXPECT_EQ(all[i], tops[i]);
    // The underside's plane is the top's moved by the thickness along its normal.
    double nt[3], nu[3];
    int32_t e1 = 0, e2 = 0;
    FLNORMALF(all[i], 0, nt[0], nt[1], nt[2], e1);
    FLNORMALF(all[tops.size() + i], 0, nu[0], nu[1], nu[2], e2);
    ASSERT_EQ(e1 + e2, 0);
    EXPECT_NEAR(nt[0] * nu[0] + nt[1] * nu[1] + nt[2] * nu[2], -1.0, 1e-9);
    AreaFields top, under;
    Records().getArea(all[i], top);
    Records().getArea(all[tops.size() + i], under);
    const facework::Fig ft = facework::ReadFig(ListValues(top.outline).front());
    const facework::Fig fu = facework::ReadFig(ListValues(under.outline).front());
    const facework::Xyz pt = facework::At(ft.First()), pu = facework::At(fu.First());
    const double d = nt[0] * (pt.x - pu.x) + nt[1] * (pt.y - pu.y) + nt[2] * (pt.z - pu.z);
    EXPECT_NEAR(d, 0.3, 1e-6);
    EXPECT_EQ(top.type, 1);
  }
}

TEST_F(RoofBody, ThinRoofsKeepTheirTopFacesOnly) {
  params.thickness = 0.0;
  int32_t faces = MakeFaces(kRectangle);
  const std::vector<int32_t> tops = ListValues(faces);
  const int32_t pointsBefore = PktMemCount();
  DACHKOERPER(faces);
  EXPECT_EQ(ListValues(faces), tops);
  EXPECT_EQ(PktMemCount(), pointsBefore);
  int32_t empty = 0;
  DACHKOERPER(empty);
  EXPECT_EQ(empty, 0);
}

TEST_F(RoofBody, DownwardFacesAreDropped) {
  int32_t faces = MakeFaces(kRectangle);
  // Reversed, every face looks down: nothing is left.
  for (int32_t f : ListValues(faces)) REVFLA(f, 1);
  params.thickness = 0.2;
  DACHKOERPER(faces);
  EXPECT_EQ(faces, 0);
}

TEST_F(RoofBody, AFlatFaceIsOffsetStraightDown) {
  // A flat square face at height 2.
  int32_t p[4];
  const double xy[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (int i = 0; i < 4; ++i) PKTNEU(xy[i][0], xy[i][1], 2.0, p[i]);
  std::vector<int32_t> lines;
  for (int i = 0; i < 4; ++i) lines.push_back(facework::NewLine(1, 1, p[i], p[(i + 1) % 4]));
  for (int32_t pt : p) PKTLOES(pt);
  // Array order walks the outline backwards, as the solver's faces do.
  const std::vector<int32_t> outline(lines.rbegin(), lines.rend());
  int32_t face = facework::NewArea(3, outline, 0);
  double n[3];
  int32_t err = 0;
  FLNORMALF(face, 0, n[0], n[1], n[2], err);
  if (n[2] < 0) REVFLA(face, 1);
  int32_t faces = LISPUSH(0, face);
  params.thickness = 0.5;
  DACHKOERPER(faces);
  EXPECT_TRUE(Closed(faces));
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_GE(all.size(), 2u);
  AreaFields under;
  Records().getArea(all[1], under);
  for (int32_t fig : ListValues(under.outline)) {
    const facework::Fig f = facework::ReadFig(fig);
    EXPECT_NEAR(facework::At(f.First()).z, 1.5, 1e-9);
  }
}

TEST_F(RoofBody, ZeroLengthEdgesGo) {
  int32_t a = 0, b = 0, c = 0, d = 0;
  PKTNEU(0, 0, 0, a);
  PKTNEU(1, 0, 0, b);
  PKTNEU(1, 0, 0, c);  // on b
  PKTNEU(0, 1, 0, d);
  const int32_t l1 = facework::NewLine(1, 1, a, b), l2 = facework::NewLine(1, 1, b, c),
                l3 = facework::NewLine(1, 1, c, d), l4 = facework::NewLine(1, 1, d, a);
  for (int32_t pt : {a, b, c, d}) PKTLOES(pt);
  int32_t in = LISPUSH(0, facework::NewArea(1, {l1, l2, l3, l4}, 0));
  int32_t out = 0;
  DACHNULLKANT(in, out);
  ASSERT_EQ(ListValues(out).size(), 1u);
  AreaFields area;
  Records().getArea(ListValues(out).front(), area);
  const std::vector<int32_t> left = facework::Outline(area.outline);
  EXPECT_EQ(left, (std::vector<int32_t>{l1, l3, l4}));
  EXPECT_EQ(facework::ReadFig(l3).First(), b);
}

}  // namespace

namespace {

int32_t Pt(double x, double y, double z) {
  int32_t n = 0;
  PKTNEU(x, y, z, n);
  return n;
}

TEST_F(RoofBody, AnEdgeRunningAlongPartOfAnotherSplitsIt) {
  // Face 1: a triangle on (0,0)-(10,0); face 2: a triangle below on (4,0)-(6,0).
  const int32_t a = Pt(0, 0, 0), b = Pt(10, 0, 0), c = Pt(5, 5, 0);
  const int32_t d = Pt(4, 0, 0), e = Pt(6, 0, 0), f = Pt(5, -3, 0);
  const int32_t long1 = facework::NewLine(1, 1, a, b);
  const int32_t face1 = facework::NewArea(1, {long1, facework::NewLine(1, 1, b, c), facework::NewLine(1, 1, c, a)}, 0);
  const int32_t short2 = facework::NewLine(1, 1, e, d);
  const int32_t face2 = facework::NewArea(1, {short2, facework::NewLine(1, 1, d, f), facework::NewLine(1, 1, f, e)}, 0);
  for (int32_t p : {a, b, c, d, e, f}) PKTLOES(p);
  int32_t faces = LISPUSH(LISPUSH(0, face2), face1);
  DACHKANTTEIL(faces);
  const std::vector<int32_t> outline1 = facework::Outline(facework::ReadArea(face1).outline);
  ASSERT_EQ(outline1.size(), 5u);
  // The short edge now stands in both outlines, between the two new pieces.
  EXPECT_EQ(outline1[1], short2);
  std::map<int32_t, int> uses = EdgeUses(faces);
  EXPECT_EQ(uses[short2], 2);
  EXPECT_EQ(uses.count(long1), 0u);
  EXPECT_EQ(Records().figureUses(short2), 2);
}

TEST_F(RoofBody, AFaceRunningAlongOneFigureTwiceIsSplit) {
  // Two squares joined by two figures on the same two points, one of them
  // walked there and the other back: they become one figure, used twice.
  const int32_t p0 = Pt(0, 0, 0), p1 = Pt(1, 0, 0), p2 = Pt(1, 1, 0), p3 = Pt(0, 1, 0);
  const int32_t q1 = Pt(2, 0, 0), q2 = Pt(2, 1, 0);
  const auto L = [](int32_t u, int32_t v) { return facework::NewLine(1, 1, u, v); };
  const int32_t there = L(p1, p2), back = L(p2, p1);
  const int32_t l01 = L(p0, p1), l1q = L(p1, q1), lqq = L(q1, q2), lq2 = L(q2, p2), l23 = L(p2, p3), l30 = L(p3, p0);
  for (int32_t p : {p0, p1, p2, p3, q1, q2}) PKTLOES(p);
  const int32_t face = facework::NewArea(1, {l01, there, l1q, lqq, lq2, back, l23, l30}, 0);
  int32_t faces = LISPUSH(0, face);
  DACHTOPO(faces);
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_EQ(all.size(), 2u);
  std::vector<size_t> sizes;
  for (int32_t f : all) sizes.push_back(facework::Outline(facework::ReadArea(f).outline).size());
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3}));
}

}  // namespace

namespace {

TEST_F(RoofBody, RandomOutlinesGiveClosedBodies) {
  // Star-shaped outlines of 8 to 20 edges, slopes between 0.4 and 0.7, all styles.
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const auto outline = roof_outlines::RandomOutline(8 + seed % 13, seed);
    Outline2 o;
    for (const auto& p : outline) o.push_back({p[0], p[1]});
    params.style = 1 + static_cast<int32_t>(seed % 3);
    std::vector<double> slopes;
    for (size_t k = 0; k < o.size(); ++k) slopes.push_back(0.4 + 0.05 * static_cast<double>((seed + k) % 7));
    int32_t faces = MakeFaces(o, slopes);
    DACHKOERPER(faces);
    EXPECT_TRUE(Closed(faces)) << "seed " << seed;
    BodyPoints(faces);
  }
}

}  // namespace
