#include "kernel/KernelServices.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/startup.h"
#include "store/StoreTestEnv.h"
#include "kernel/KernelTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

class KernelGeometry : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetKernelState();
  }
};

// Items for the sorting routines with a journal of every callback.
std::vector<int> gItems;
std::vector<std::pair<int, int>> gSwaps;
int gCompares = 0;
int32_t CompareItems(int32_t& a, int32_t& b) {
  ++gCompares;
  return gItems[a - 1] > gItems[b - 1] ? 1 : 0;
}
void SwapItems(int32_t& a, int32_t& b) {
  gSwaps.emplace_back(a, b);
  std::swap(gItems[a - 1], gItems[b - 1]);
}
int32_t AlwaysAfter(int32_t&, int32_t&) { return 1; }

}  // namespace

TEST_F(KernelGeometry, ComparisonsAnswerMinusOneForTrue) {
  EXPECT_EQ(KOORDGLEICH(1, 2, 3, 1.0000005, 2, 3), -1);
  EXPECT_EQ(KOORDGLEICH(1, 2, 3, 1, 2, 3.00001), 0);
  int32_t a = PktMemNew(1, 2, 3), b = PktMemNew(1, 2, 3.0000001), c = PktMemNew(1, 2, 4);
  EXPECT_EQ(PKTGLEICH(a, a), -1);
  EXPECT_EQ(PKTGLEICH(a, b), -1);
  EXPECT_EQ(PKTGLEICH(a, c), 0);
  const double p1[3] = {0, 0, 0}, p2[3] = {2, 2, 2};
  const double in[3] = {2.0000005, 1, 0}, out[3] = {2.00001, 1, 0};
  EXPECT_EQ(PKTINBOX3D(p1, in, p2), 1);
  EXPECT_EQ(PKTINBOX3D(p2, out, p1), 0);
  const double s[3] = {1, 1, 1}, off[3] = {1, 1.1, 1};
  EXPECT_EQ(ZWEIPKTAUFSTR(s, p1, p1, p2), 1);
  EXPECT_EQ(ZWEIPKTAUFSTR(s, off, p1, p2), 0);
  EXPECT_DOUBLE_EQ(ABST2D(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(ABST3D(1, 1, 1, 3, 4, 7), 7);
}

TEST_F(KernelGeometry, RegionCodesAndLineClipping) {
  EXPECT_EQ(CLIPCODE(-1, -1, 0, 0, 1, 1), 9);
  EXPECT_EQ(CLIPCODE(2, 2, 0, 0, 1, 1), 6);
  EXPECT_EQ(CLIPCODE(0.5, 0.5, 0, 0, 1, 1), 0);
  double x1 = -2, y1 = 0.2, x2 = -1, y2 = 0.8;
  int32_t visible = 7;
  CLIPLIN(x1, y1, x2, y2, 0, 0, 1, 1, visible);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(x1, -2);
  EXPECT_EQ(x2, -1);
  x1 = -1, y1 = 0.5, x2 = 0.5, y2 = 2;  // crosses the left and the top side
  CLIPLIN(x1, y1, x2, y2, 0, 0, 2, 2, visible);
  EXPECT_EQ(visible, 1);
  EXPECT_NEAR(x1, 0, 1e-12);
  EXPECT_NEAR(y1, 1.5, 1e-12);
  EXPECT_NEAR(x2, 0.5, 1e-12);
  EXPECT_NEAR(y2, 2, 1e-12);
  x1 = -1, y1 = 0.5, x2 = 0.5, y2 = 0.5;
  CLIPLIN2(x1, y1, x2, y2, 0, 0, 1, 1, visible);
  EXPECT_EQ(visible, 3);
  x1 = 0.2, y1 = 0.5, x2 = 0.5, y2 = 0.5;
  CLIPLIN2(x1, y1, x2, y2, 0, 0, 1, 1, visible);
  EXPECT_EQ(visible, 1);
  x1 = std::nan(""), y1 = 0.5, x2 = 5, y2 = 0.5;
  CLIPLIN2(x1, y1, x2, y2, 0, 0, 1, 1, visible);  // ends, whatever it answers
}

TEST_F(KernelGeometry, CirclesAgainstTheVisibleWindow) {
  CKONST.window[0] = 0;
  CKONST.window[1] = 0;
  CKONST.window[2] = 10;
  CKONST.window[3] = 10;
  EXPECT_EQ(KREISSICHTBAR(5, 5, 1), 1);
  EXPECT_EQ(KREISSICHTBAR(-5, 5, 1), 0);
  EXPECT_EQ(KREISSICHTBAR(0, 5, 1), 2);
  double xmin, ymin, xmax, ymax;
  KREISFENSTBOX(9, 1, xmin, ymin, xmax, ymax, 2);
  EXPECT_EQ(xmin, 7);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(xmax, 10);
  EXPECT_EQ(ymax, 3);
}

TEST_F(KernelGeometry, ArcBoxes) {
  const double s[2] = {1, 0}, e[2] = {0, 1}, m[2] = {0, 0};
  struct Case {
    int32_t kind;
    double box[4];
  } cases[] = {{3, {0, 0, 1, 1}}, {4, {-1, -1, 1, 1}}, {5, {-1, -1, 1, 1}}, {0, {-1, -1, 1, 1}}};
  for (const Case& c : cases) {
    double b[4];
    BOGENBOX(c.kind, s, e, m, b[0], b[1], b[2], b[3]);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], c.box[i], 1e-12) << "kind " << c.kind << " side " << i;
  }
}

TEST_F(KernelGeometry, LineAndArcIntersections) {
  const double s[2] = {1, 0}, e[2] = {0, 1}, m[2] = {0, 0};
  const double a[2] = {-2, -2}, b[2] = {2, 2};
  double q1[2], q2[2];
  int32_t n = -1;
  SCHNLINKRS(a, b, s, e, m, q1, q2, n);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(q1[0], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(q1[1], std::sqrt(0.5), 1e-12);
  // The full circle keeps both, the point farther along x first.
  SCHNLINKRS(a, b, s, s, m, q1, q2, n);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(q2[0], -std::sqrt(0.5), 1e-12);
  // Tangent lines, also vertical ones: two equal points.
  const double t1[2] = {-3, 1}, t2[2] = {3, 1}, v1[2] = {1, -3}, v2[2] = {1, 3};
  SCHNLINKRS(t1, t2, s, s, m, q1, q2, n);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(q1[0], 0, 1e-9);
  EXPECT_NEAR(q1[1], 1, 1e-9);
  EXPECT_NEAR(q2[1], 1, 1e-9);
  SCHNLINKRS(v1, v2, s, s, m, q1, q2, n);
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(q1[0], 1, 1e-9);
  EXPECT_NEAR(q1[1], 0, 1e-9);
  // A circle of radius 0 on the line, a missing line, a miss.
  const double dot[2] = {0.5, 0.5};
  SCHNLINKRS(a, b, dot, dot, dot, q1, q2, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(q1[0], 0.5);
  SCHNLINKRS(a, a, s, e, m, q1, q2, n);
  EXPECT_EQ(n, 0);
  const double far1[2] = {-3, 5}, far2[2] = {3, 5};
  SCHNLINKRS(far1, far2, s, s, m, q1, q2, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(q1[0], 3);
  // The segment version keeps only points on the segment.
  const double c1[2] = {0, 0}, c2[2] = {3, 0};
  SCHNSTRKRS(c1, c2, s, s, m, q1, q2, n);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(q1[0], 1, 1e-12);
}

TEST_F(KernelGeometry, ArcArcIntersections) {
  const double c1[2] = {0, 0}, s1[2] = {1, 0}, e1[2] = {-1, 0};
  const double c2[2] = {1, 0}, s2[2] = {2, 0};
  double q1[2], q2[2];
  int32_t n = -1;
  SCHNKRSKRS(c1, s1, e1, c2, s2, s2, q1, q2, n);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(q1[0], 0.5, 1e-12);
  EXPECT_NEAR(q1[1], std::sqrt(0.75), 1e-12);
  SCHNKRSKRS(c1, s1, s1, c1, e1, e1, q1, q2, n);  // concentric
  EXPECT_EQ(n, 0);
  EXPECT_EQ(q1[0], 1);
}

TEST_F(KernelGeometry, LineIntersectionsInThePlan) {
  const double p1[2] = {0, 0}, p2[2] = {1, 0}, p3[2] = {3, -1}, p4[2] = {3, 1}, q3[2] = {0, 1}, q4[2] = {1, 1};
  double x, y;
  int32_t err = -1;
  SCHNLINLIN2(p1, p2, p3, p4, x, y, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(x, 3, 1e-12);
  SCHNLINLIN2(p1, p2, q3, q4, x, y, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(x, 1);
  const double r3[2] = {5, 0}, r4[2] = {7, 0};
  SCHNLINLIN2(p1, p2, r3, r4, x, y, err);  // one line: found
  EXPECT_EQ(err, 0);
  SCHNGERGER(p1, p2, p3, p4, x, y);
  EXPECT_NEAR(x, 3, 1e-12);
  SCHNGERGER(p1, p2, q3, q4, x, y);  // parallel: the second point, not infinities
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
}

TEST_F(KernelGeometry, FramesAndMatrixInverse) {
  double nx, ny, nz;
  const double o[3] = {0, 0, 0}, a[3] = {2, 0, 0}, b[3] = {0, 0, 3}, c[3] = {4, 0, 0};
  NORMAL3K(o, a, b, nx, ny, nz);
  EXPECT_NEAR(ny, -1, 1e-12);
  NORMAL3K(o, a, c, nx, ny, nz);
  EXPECT_EQ(nz, 1);
  NORMAL3K(o, o, o, nx, ny, nz);
  EXPECT_EQ(nz, 1);

  double m[16];
  EBENEMAT(o, a, b, 1, m);  // columns u = x, v = z, n = -y
  EXPECT_NEAR(m[0], 1, 1e-12);
  EXPECT_NEAR(m[6], 1, 1e-12);
  EXPECT_NEAR(m[9], -1, 1e-12);
  EXPECT_EQ(m[15], 1);
  EBENEMAT(o, a, b, 2, m);  // rows
  EXPECT_NEAR(m[9], 1, 1e-12);
  EXPECT_NEAR(m[6], -1, 1e-12);
  EBENEMAT(o, o, o, 1, m);
  for (double v : m) EXPECT_TRUE(std::isfinite(v));

  double ax[3] = {3, 0, 0}, bx[3] = {0, 2, 0};
  ACHSENMAT(ax, bx, 1, m);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[5], 1);
  EXPECT_EQ(m[10], 1);

  double r[16], inv[16];
  DREHMAT4(0.3, -0.5, 1.1, r);
  r[12] = 5;
  r[13] = -2;
  r[14] = 7;
  INVMAT4(r, inv);
  // inverse applied after r gives the identity
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += inv[row + 4 * k] * r[k + 4 * col];
      EXPECT_NEAR(s, row == col ? 1 : 0, 1e-12);
    }
  double singular[16] = {};
  singular[15] = 1;
  INVMAT4(singular, inv);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(inv[i], i % 5 == 0 ? 1 : 0);
}

TEST_F(KernelGeometry, HeapSortAndBubbleSortThroughCallbacks) {
  gItems = {5, 3, 9, 1, 7, 3};
  gSwaps.clear();
  HEAPSORTIER(static_cast<int32_t>(gItems.size()), CompareItems, SwapItems);
  EXPECT_EQ(gItems, (std::vector<int>{1, 3, 3, 5, 7, 9}));

  gItems = {4};
  gCompares = 0;
  gSwaps.clear();
  HEAPSORTIER(1, CompareItems, SwapItems);
  BUBSORT(1, CompareItems, SwapItems);
  EXPECT_EQ(gCompares, 0);
  EXPECT_TRUE(gSwaps.empty());

  // Items in order: the sort phase still swaps item 1 with each last item.
  gItems = {1, 2, 3};
  gSwaps.clear();
  HEAPSORTIER(3, CompareItems, SwapItems);
  EXPECT_EQ(gItems, (std::vector<int>{1, 2, 3}));
  ASSERT_GE(gSwaps.size(), 2u);
  EXPECT_NE(std::find(gSwaps.begin(), gSwaps.end(), std::make_pair(1, 3)), gSwaps.end());

  gItems = {5, 3, 9, 1, 7, 3};
  BUBSORT(6, CompareItems, SwapItems);
  EXPECT_EQ(gItems, (std::vector<int>{1, 3, 3, 5, 7, 9}));
  // A comparison that contradicts itself ends all the same.
  BUBSORT(6, AlwaysAfter, SwapItems);
}

TEST_F(KernelGeometry, BisectorPointDigitsAndLayer) {
  const double p1[2] = {0, 0}, p2[2] = {2, 0}, p3[2] = {0, 2};
  double x, y;
  WINKHALBPKT(p1, p2, p3, x, y);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(y, std::sqrt(2.0), 1e-12);
  const double q3[2] = {-2, 0};  // straight angle: turned to the left
  WINKHALBPKT(p1, p2, q3, x, y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(std::fabs(y), 2, 1e-12);
  WINKHALBPKT(p1, p1, p1, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));

  int32_t last, rest;
  DIV10(37, last, rest);
  EXPECT_EQ(last, 7);
  EXPECT_EQ(rest, 3);
  DIV10(-37, last, rest);
  EXPECT_EQ(last, -7);
  EXPECT_EQ(rest, -3);

  int32_t layer = 0;
  SETEBENE(-5);
  GETEBENE(layer);
  EXPECT_EQ(layer, 4);
  SETEBENE(12);
  GETEBENE(layer);
  EXPECT_EQ(layer, 12);
}

TEST_F(KernelGeometry, HeightMarkCodeFromTwoParameters) {
  struct Params : KernelServices {
    int32_t IGTPAR(int32_t n) override { return n == 334 ? 4 : (n == 390 ? 2 : 0); }
  } params;
  SetKernelServices(&params);
  EXPECT_EQ(PARCODE10(), 24);
  SetKernelServices(nullptr);
}

TEST_F(KernelGeometry, SideTestsAndDistances) {
  EXPECT_EQ(PKTSEITE(0.5, 5e-7, 0, 0, 1, 0), 0);
  EXPECT_EQ(PKTSEITE(0.5, 2e-6, 0, 0, 1, 0), -1);
  EXPECT_EQ(PKTSEITE(0.5, -2e-6, 0, 0, 1, 0), 1);
  EXPECT_EQ(PKTSEITE(7, 9, 1, 1, 1, 1), 0);
  EXPECT_DOUBLE_EQ(ABSTLIN2D(0.5, -2, 0, 0, 1, 0), 2);
  EXPECT_EQ(ABSTLIN2D(0.5, -2, 1, 1, 1, 1), 0);
  EXPECT_EQ(DREHSINN(1, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(DREHSINN(0, 1, 0, 0, 1, 0), -1);
  EXPECT_EQ(DREHSINN(0, 0, 1, 1, 2, 2), 0);
  EXPECT_EQ(SIGNTOL(5e-7), 0);
  EXPECT_EQ(EBENSEITE(0, 0, 1, -1, 0, 0, 3), 1);
  EXPECT_DOUBLE_EQ(EBENWERT(1, 2, 3, 4, 1, 1, 1), 10);
}

TEST_F(KernelGeometry, NormalsInThePlaneAndInSpace) {
  double nx, ny;
  int32_t err = -1;
  NORMVEK2D(0, 0, 1, 0, 0, nx, ny, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(nx, 0);
  EXPECT_EQ(ny, 1);
  NORMVEK2D(0, 0, 1, 0, 1, nx, ny, err);
  EXPECT_EQ(ny, -1);
  NORMVEK2D(3, 3, 3, 3.0000001, 1, nx, ny, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(nx, 1);

  double n[3];
  NORMVEK3P(0, 0, 0, 2, 0, 0, 1, 3, 0, 0, n[0], n[1], n[2], err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(n[1], -1, 1e-12);  // away from P3
  NORMVEK3P(0, 0, 0, 2, 0, 0, 1, 3, 0, 1, n[0], n[1], n[2], err);
  EXPECT_NEAR(n[1], 1, 1e-12);
  NORMVEK3P(0, 0, 0, 2, 0, 0, 7, 0, 0, 0, n[0], n[1], n[2], err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(n[0], 0);
  NORMVEK3P(0, 0, 0, 0, 0, 0, 7, 0, 0, 0, n[0], n[1], n[2], err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(n[0], 1);
  NORMVEK3D(0, 0, 0, n[0], n[1], n[2]);
  EXPECT_EQ(n[0], 1);
  NORMVEK3D(0, 3, 4, n[0], n[1], n[2]);
  EXPECT_DOUBLE_EQ(n[2], 0.8);
  KREUZPROD(1, 0, 0, 0, 1, 0, n[0], n[1], n[2]);
  EXPECT_EQ(n[2], 1);
}

TEST_F(KernelGeometry, PerpendicularFeet) {
  double fx, fy, d;
  int32_t flag = 0;
  LOTPKT(2, 0, 2, 10, 5, 3, fx, fy, d, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 3);
  EXPECT_EQ(d, 3);
  LOTPKT(0, 0, 4, 2, 1, 3, fx, fy, d, flag);  // slanted, along x
  EXPECT_NEAR(fx, 2, 1e-12);
  EXPECT_NEAR(fy, 1, 1e-12);
  LOTPKT(0, 0, 2, 4, 3, 1, fx, fy, d, flag);  // slanted, along y
  EXPECT_NEAR(fx, 1, 1e-12);
  EXPECT_NEAR(fy, 2, 1e-12);
  fx = 99;
  LOTPKT(1, 1, 1, 1, 5, 3, fx, fy, d, flag);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(fx, 99);
  LOTPKTSTRECKE(0, 0, 1, 0, 1.0000004, 5, fx, fy, d, flag);
  EXPECT_EQ(flag, 1);
  LOTPKTSTRECKE(0, 0, 1, 0, 1.00001, 5, fx, fy, d, flag);
  EXPECT_EQ(flag, -1);
  LOTPKTSTRECKE(1, 1, 1, 1, 5, 3, fx, fy, d, flag);
  EXPECT_EQ(flag, -1);
}

TEST_F(KernelGeometry, LineIntersectionsWithHeights) {
  double x, y, z;
  int32_t flag = -1;
  SCHNLINLIN3(0, 0, 0, 1, 0, 2, 3, -1, 3, -2, x, y, z, flag);  // beyond both segments
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(z, 6, 1e-12);
  SCHNLINLIN3(0, 0, 0, 1, 0, 2, 0, 1, 1, 1, x, y, z, flag);  // parallel apart
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(z, 1);
  SCHNLINLIN3(0, 0, 0, 1, 0, 2, 4, 0, 6, 0, x, y, z, flag);  // overlapping
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(z, 2);
  SCHNLINLIN3(0, 0, 0, 0, 0, 2, 4, 0, 6, 0, x, y, z, flag);  // degenerate
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(z, 1);

  // Two vertical lines crossing in the x-z plane.
  SCHNLINLIN3D(0, 0, 0, 0, 0, 4, -1, 0, 1, 1, 0, 1, x, y, z, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(z, 1, 1e-12);
  SCHNLINLIN3D(0, 5, 0, 0, 5, 4, 0, 3, 2, 0, 7, 2, x, y, z, flag);  // y-z plane
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(y, 5, 1e-12);
  EXPECT_NEAR(z, 2, 1e-12);

  SCHNLINEBENE(0, 0, 1, 5, 5, 1, 0, 0, 1, -1, x, y, z, flag);
  EXPECT_EQ(flag, 1);
  SCHNLINEBENE(0, 0, 0, 0, 0, 4, 0, 0, 1, -1, x, y, z, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_DOUBLE_EQ(z, 1);
}

TEST_F(KernelGeometry, QuarterTurnsAndPlaneMaps) {
  double x, y;
  DREHVEK(3, 4, 0, x, y);
  EXPECT_NEAR(x, -4, 1e-12);
  EXPECT_NEAR(y, 3, 1e-12);
  DREHVEK(1, 1, 0, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 1);
  x = 1, y = 2;
  TRAF2DPKT(x, y, 0, 1, -1, 0, 10, 20);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 21);

  const double src[6] = {1, 2, 3, 4, 5, 6};  // 2 x 3, column-major
  double dst[6];
  TRANSMAT(src, dst, 2, 3);
  EXPECT_EQ(std::vector<double>(dst, dst + 6), (std::vector<double>{1, 3, 5, 2, 4, 6}));
  KOPMAT(src, dst, 2, 3);
  EXPECT_EQ(dst[5], 6);
  double id[9];
  EINHMAT(id, 3, 3);
  EXPECT_EQ(std::vector<double>(id, id + 9), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(KernelGeometry, RandomLinesMeetCirclesOnBoth) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(-10, 10), radius(0.5, 6);
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    const double p1[2] = {coord(rng), coord(rng)};
    // Every fifth line is vertical, the branch with x and y exchanged.
    const double p2[2] = {i % 5 == 0 ? p1[0] : coord(rng), coord(rng)};
    const double m[2] = {coord(rng), coord(rng)};
    const double r = radius(rng);
    const double s[2] = {m[0] + r, m[1]};
    double q1[2], q2[2];
    int32_t n = -1;
    SCHNLINKRS(p1, p2, s, s, m, q1, q2, n);
    const double dist = std::fabs(ABSTLIN2D(m[0], m[1], p1[0], p1[1], p2[0], p2[1]));
    if (dist < r - 1e-6) {
      EXPECT_EQ(n, 2) << i;
    } else if (dist > r + 1e-6) {
      EXPECT_EQ(n, 0) << i;
    }
    for (int k = 0; k < n; ++k) {
      const double* q = k == 0 ? q1 : q2;
      EXPECT_NEAR(ABST2D(q[0], q[1], m[0], m[1]), r, 1e-6) << i;
      EXPECT_NEAR(ABSTLIN2D(q[0], q[1], p1[0], p1[1], p2[0], p2[1]), 0, 1e-6) << i;
    }
    hits += n == 2;
  }
  EXPECT_GT(hits, 100);
}
