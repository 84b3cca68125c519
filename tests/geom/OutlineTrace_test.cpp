#include "geom/OutlineTrace.h"

#include "tests/support/BoostPlanTypes.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Figur {
  int32_t kind = 1; // 1 line, 10 four-point curve, anything else unusable
  double x1, y1, x2, y2, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// An element source over a list of figures with the kernel's box filter.
class Quelle : public UmrissQuelle {
public:
  explicit Quelle(std::vector<Figur> f) : figuren(std::move(f)) {}
  void Element(int32_t& cursor, int32_t& kind, double& x1, double& y1, double& x2, double& y2, double& x3,
               double& y3, double& x4, double& y4) override {
    const bool box = kind == 1 || kind == 10;
    const double bx0 = std::min(x1, x2) - 1e-6, bx1 = std::max(x1, x2) + 1e-6;
    const double by0 = std::min(y1, y2) - 1e-6, by1 = std::max(y1, y2) + 1e-6;
    for (size_t i = static_cast<size_t>(cursor); i < figuren.size(); ++i) {
      const Figur& f = figuren[i];
      if (box && (std::max(f.x1, f.x2) < bx0 || std::min(f.x1, f.x2) > bx1 || std::max(f.y1, f.y2) < by0 ||
                  std::min(f.y1, f.y2) > by1))
        continue;
      kind = f.kind;
      x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2, x3 = f.x3, y3 = f.y3, x4 = f.x4, y4 = f.y4;
      cursor = static_cast<int32_t>(i) + 1;
      return;
    }
    cursor = -1;
  }
  void XorLinie(double x1, double y1, double x2, double y2, int32_t, int32_t) override {
    // Drawing a line twice removes it: keep the set of lines on screen.
    const std::array<double, 4> l{x1, y1, x2, y2};
    const auto it = std::find(shown.begin(), shown.end(), l);
    if (it != shown.end())
      shown.erase(it);
    else
      shown.push_back(l);
  }
  std::vector<Figur> figuren;
  std::vector<std::array<double, 4>> shown;
};

struct Ergebnis {
  int32_t rc = -1;
  std::vector<double> x, y;
  std::vector<int32_t> code;
};

Ergebnis Trace(Quelle& q, double px, double py, int mode = 1, int32_t capacity = 400) {
  Ergebnis r;
  std::vector<double> x(800), y(800);
  std::vector<int32_t> c(800, 99);
  r.rc = UmrissSuchen(q, px, py, x.data(), y.data(), c.data(), capacity, mode);
  for (int i = 0; i < 800 && c[i] != -1; ++i) {
    r.x.push_back(x[i]);
    r.y.push_back(y[i]);
    r.code.push_back(c[i]);
  }
  EXPECT_TRUE(q.shown.empty()) << "the live display is removed on return";
  return r;
}

// Boost polygon through all entries (a curve by its start and inner points).
BPolygon AlsPolygon(const Ergebnis& r) {
  BPolygon p;
  for (size_t i = 0; i < r.x.size(); ++i) bg::append(p.outer(), BPoint(r.x[i], r.y[i]));
  bg::correct(p);
  return p;
}

BPolygon Polygon(const std::vector<std::pair<double, double>>& pts) {
  BPolygon p;
  for (auto [x, y] : pts) bg::append(p.outer(), BPoint(x, y));
  bg::correct(p);
  return p;
}

std::vector<Figur> Zug(const std::vector<std::pair<double, double>>& pts) {
  std::vector<Figur> f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto a = pts[i], b = pts[(i + 1) % pts.size()];
    f.push_back({1, a.first, a.second, b.first, b.second});
  }
  return f;
}

TEST(OutlineTrace, RectangleGivesItsCornersClockwiseStartingWhereTheWalkEnteredTheSeamWall) {
  Quelle q(Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
  const Ergebnis r = Trace(q, 3, 2);
  ASSERT_EQ(r.rc, 0);
  ASSERT_EQ(r.code, (std::vector<int32_t>{1, 1, 1, 1}));
  const std::vector<double> ex{10, 0, 0, 10}, ey{0, 0, 6, 6};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(r.x[i], ex[i]) << i;
    EXPECT_DOUBLE_EQ(r.y[i], ey[i]) << i;
  }
}

TEST(OutlineTrace, RoomsAgreeWithBoostGeometryOnTheirArea) {
  struct Fall {
    const char* name;
    std::vector<Figur> figuren;
    double qx, qy;
    int mode;
    std::vector<std::pair<double, double>> raum;
  };
  std::vector<Fall> faelle;
  const std::vector<std::pair<double, double>> l{{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 7}, {0, 7}};
  faelle.push_back({"L end to end, crossing mode", Zug(l), 1, 1, 1, l});
  faelle.push_back({"L end to end, end-point mode", Zug(l), 1, 1, 0, l});
  const std::vector<std::pair<double, double>> u{{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}};
  faelle.push_back({"U", Zug(u), 1, 4, 1, u});
  // Walls running past the corners: only crossing mode connects them.
  faelle.push_back({"overlapping walls",
                    {{1, -1, 0, 11, 0}, {1, 10, -1, 10, 7}, {1, 11, 6, -1, 6}, {1, 0, 7, 0, -1}},
                    4,
                    3,
                    1,
                    {{0, 0}, {10, 0}, {10, 6}, {0, 6}}});
  // A stub sticking into the room is walked out and back and leaves nothing.
  auto stub = Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  stub.push_back({1, 5, 6, 5, 3});
  faelle.push_back({"wall stub", stub, 2, 2, 1, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}});
  // Two rooms side by side: the point picks the right one.
  auto zwei = Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  zwei.push_back({1, 5, 0, 5, 6});
  faelle.push_back({"partition wall", zwei, 7, 3, 1, {{5, 0}, {10, 0}, {10, 6}, {5, 6}}});
  // A door gap in the partition joins both rooms: the walk runs through it.
  auto tuer = Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  tuer.push_back({1, 5, 0, 5, 2});
  tuer.push_back({1, 5, 3, 5, 6});
  faelle.push_back({"door gap", tuer, 7, 1, 1, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}});
  // An island (a pillar) inside the room is not part of the outline.
  auto insel = Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  for (auto f : Zug({{4, 2}, {5, 2}, {5, 3}, {4, 3}})) insel.push_back(f);
  faelle.push_back({"island", insel, 1, 5, 1, {{0, 0}, {10, 0}, {10, 6}, {0, 6}}});

  for (const Fall& f : faelle) {
    Quelle q(f.figuren);
    const Ergebnis r = Trace(q, f.qx, f.qy, f.mode);
    ASSERT_EQ(r.rc, 0) << f.name;
    for (int32_t c : r.code) EXPECT_EQ(c, 1) << f.name;
    const double a = bg::area(AlsPolygon(r));
    const double b = bg::area(Polygon(f.raum));
    EXPECT_NEAR(a, b, 1e-9 * b) << f.name;
    EXPECT_TRUE(bg::equals(AlsPolygon(r), Polygon(f.raum))) << f.name;
  }
}

TEST(OutlineTrace, FourPointCurveKeepsItsInnerPoints) {
  // A room whose right wall is a curve bulging outwards.
  std::vector<Figur> f = {{1, 0, 0, 10, 0}, {10, 10, 0, 10, 6, 12, 2, 12, 4}, {1, 10, 6, 0, 6}, {1, 0, 6, 0, 0}};
  Quelle q(f);
  const Ergebnis r = Trace(q, 2, 3);
  ASSERT_EQ(r.rc, 0);
  const auto curve = std::find(r.code.begin(), r.code.end(), 10);
  ASSERT_NE(curve, r.code.end());
  const size_t i = static_cast<size_t>(curve - r.code.begin());
  ASSERT_LT(i + 2, r.code.size());
  EXPECT_EQ(r.code[i + 1], 2);
  EXPECT_EQ(r.code[i + 2], 2);
  // Walked clockwise: from (10, 6) down to (10, 0), inner points swapped.
  EXPECT_DOUBLE_EQ(r.x[i], 10);
  EXPECT_DOUBLE_EQ(r.y[i], 6);
  EXPECT_DOUBLE_EQ(r.y[i + 1], 4);
  EXPECT_DOUBLE_EQ(r.y[i + 2], 2);
  const double a = bg::area(AlsPolygon(r));
  const double b = bg::area(Polygon({{0, 0}, {10, 0}, {12, 2}, {12, 4}, {10, 6}, {0, 6}}));
  EXPECT_NEAR(a, b, 1e-9 * b);
}

TEST(OutlineTrace, FailuresAnswerTheirCodes) {
  const auto rechteck = Zug({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  {
    Quelle q(rechteck);
    EXPECT_EQ(Trace(q, 5, 0).rc, kUmrissAufElement);
  }
  {
    Quelle q({});
    EXPECT_EQ(Trace(q, 5, 0).rc, kUmrissKeinElement);
  }
  {
    auto mitBogen = rechteck;
    mitBogen.push_back({3, 4, 2, 6, 2});
    Quelle q(mitBogen);
    EXPECT_EQ(Trace(q, 5, 3).rc, kUmrissNichtBerechenbar);
  }
  {
    // A many-sided room does not fit into a small capacity.
    std::vector<std::pair<double, double>> viel;
    for (int i = 0; i < 40; ++i) {
      const double w = -2 * M_PI * i / 40;
      viel.push_back({10 * std::cos(w), 10 * std::sin(w)});
    }
    Quelle q(Zug(viel));
    const Ergebnis r = Trace(q, 0, 0, 1, 20);
    EXPECT_EQ(r.rc, kUmrissVoll);
    EXPECT_LE(r.code.size(), 19u);
    Quelle q2(Zug(viel));
    const Ergebnis ok = Trace(q2, 0, 0, 1, 400);
    EXPECT_EQ(ok.rc, 0);
    EXPECT_EQ(ok.code.size(), 40u);
  }
  {
    // A lone wall: the walk runs out and back without enclosing anything.
    Quelle q({{1, 0, 0, 10, 0}});
    const int32_t rc = Trace(q, 3, 2).rc;
    EXPECT_TRUE(rc == kUmrissNichtGeschlossen || rc == kUmrissNichtBerechenbar) << rc;
  }
}

TEST(OutlineTrace, SchnittGeradenIsSymmetric) {
  UmrissElement s{1, {0.1, 0.3}, {7.7, 3.9}, {}, {}};
  UmrissElement t{1, {5.5, -2.1}, {1.3, 8.8}, {}, {}};
  UmrissPunkt p1, p2;
  double a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(umriss::SchnittGeraden(s, t, p1, a, b), 1);
  ASSERT_EQ(umriss::SchnittGeraden(t, s, p2, c, d), 1);
  EXPECT_EQ(p1.x, p2.x);
  EXPECT_EQ(p1.y, p2.y);
  EXPECT_DOUBLE_EQ(a, d);
  EXPECT_DOUBLE_EQ(b, c);
}

} // namespace
