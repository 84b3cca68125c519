#include "geom/AreaChain.h"

#include "tests/support/BoostPlanTypes.h"
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Kette = std::vector<FlaechenFigur>;

constexpr double kPi = std::numbers::pi;

FlaechenFigur Linie(double x0, double y0, double x1, double y1) {
  return {1, {x0, y0, 0}, {x1, y1, 0}, {}};
}
FlaechenFigur Bogen(int type, double x0, double y0, double x1, double y1, double cx, double cy) {
  return {type, {x0, y0, 0}, {x1, y1, 0}, {cx, cy, 0}};
}
Kette Zug(const std::vector<std::pair<double, double>>& p) {
  Kette k;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto a = p[i], b = p[(i + 1) % p.size()];
    k.push_back(Linie(a.first, a.second, b.first, b.second));
  }
  return k;
}

// The chain as a Boost ring, arcs cut into so many chords that the chords'
// error stays far below 1e-9 of the area.
std::vector<BPoint> Ring(const Kette& k) {
  constexpr int kTeile = 200000;
  std::vector<BPoint> r;
  for (const FlaechenFigur& f : k) {
    r.emplace_back(f.start.x, f.start.y);
    if (f.type == 3 || f.type == 4 || f.type == 5) {
      const double rad = std::hypot(f.start.x - f.centre.x, f.start.y - f.centre.y);
      const double a0 = std::atan2(f.start.y - f.centre.y, f.start.x - f.centre.x);
      double a1 = std::atan2(f.end.y - f.centre.y, f.end.x - f.centre.x);
      if (f.type == 5) a1 = a0 + 2 * kPi;
      while (f.type == 3 && a1 <= a0) a1 += 2 * kPi;
      while (f.type == 4 && a1 >= a0) a1 -= 2 * kPi;
      for (int i = 1; i < kTeile; ++i) {
        const double a = a0 + (a1 - a0) * i / kTeile;
        r.emplace_back(f.centre.x + rad * std::cos(a), f.centre.y + rad * std::sin(a));
      }
    }
  }
  r.push_back(r.front());
  return r;
}

BPolygon Polygon(const Kette& k) {
  BPolygon p;
  for (const BPoint& q : Ring(k)) bg::append(p.outer(), q);
  bg::correct(p);
  return p;
}

struct Raum {
  const char* name;
  Kette umriss;
  std::vector<Kette> abzuege;
  bool inseln; // the deductions lie inside: Boost gets them as inner rings too
};

std::vector<Raum> Raeume() {
  std::vector<Raum> r;
  r.push_back({"L", Zug({{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 7}, {0, 7}}), {}, false});
  r.push_back({"L clockwise", Zug({{0, 0}, {0, 7}, {3, 7}, {3, 3}, {8, 3}, {8, 0}}), {}, false});
  r.push_back({"U", Zug({{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}}), {}, false});
  // A semicircular bay (anticlockwise arc on an anticlockwise outline).
  r.push_back({"bay",
               {Linie(0, 0, 10, 0), Linie(10, 0, 10, 4), Bogen(3, 10, 4, 4, 4, 7, 4), Linie(4, 4, 0, 4),
                Linie(0, 4, 0, 0)},
               {},
               false});
  // A quarter-circle notch cut into a corner (clockwise arc).
  r.push_back({"notch",
               {Linie(0, 0, 10, 0), Linie(10, 0, 10, 3), Bogen(4, 10, 3, 7, 6, 10, 6), Linie(7, 6, 0, 6),
                Linie(0, 6, 0, 0)},
               {},
               false});
  // The larger arc of a circle: three quarters round a corner.
  r.push_back({"three-quarter arc",
               {Linie(0, 0, 4, 0), Bogen(3, 4, 0, 0, 4, 0, 0), Linie(0, 4, 0, 0)},
               {},
               false});
  r.push_back({"round room", {Bogen(5, 3, 0, 3, 0, 0, 0)}, {}, false});
  // Deductions at the walls: a shaft in a corner and a chimney on a wall.
  r.push_back({"L with deductions",
               Zug({{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 7}, {0, 7}}),
               {Zug({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Zug({{5, 0}, {6, 0}, {6, 0.5}, {5, 0.5}})},
               false});
  // Islands: a square pillar and a round column in the middle of the room.
  r.push_back({"islands",
               Zug({{0, 0}, {12, 0}, {12, 8}, {0, 8}}),
               {Zug({{2, 2}, {3, 2}, {3, 3}, {2, 3}}), {Bogen(5, 8.5, 4, 8.5, 4, 8, 4)}},
               true});
  r.push_back({"U with island and arc",
               {Linie(0, 0, 9, 0), Linie(9, 0, 9, 6), Linie(9, 6, 6, 6), Linie(6, 6, 6, 2), Linie(6, 2, 3, 2),
                Linie(3, 2, 3, 6), Linie(3, 6, 0, 6), Linie(0, 6, 0, 0)},
               {Zug({{4, 0.5}, {5, 0.5}, {5, 1.5}, {4, 1.5}})},
               true});
  return r;
}

TEST(AreaChain, GrossNetAndVolumeAgreeWithBoostGeometry) {
  const double hoehe = 2.75;
  for (const Raum& raum : Raeume()) {
    const FlaechenMass brutto = FlaecheBrutto(raum.umriss.data(), raum.umriss.size());
    const BPolygon p = Polygon(raum.umriss);
    const double refBrutto = bg::area(p);
    EXPECT_NEAR(brutto.area, refBrutto, 1e-9 * refBrutto) << raum.name;
    EXPECT_NEAR(brutto.perimeter, bg::perimeter(p), 1e-9 * bg::perimeter(p)) << raum.name;

    double netto = brutto.area;
    double umfang = brutto.perimeter;
    BMulti rest{p};
    BPolygon mitInseln = p;
    for (const Kette& a : raum.abzuege) {
      const FlaechenMass m = FlaecheBrutto(a.data(), a.size());
      netto -= m.area;
      umfang += m.perimeter;
      BMulti neu;
      bg::difference(rest, Polygon(a), neu);
      rest = neu;
      BPolygon loch = Polygon(a);
      mitInseln.inners().push_back({});
      for (auto it = loch.outer().rbegin(); it != loch.outer().rend(); ++it) mitInseln.inners().back().push_back(*it);
    }
    const double refNetto = bg::area(rest);
    EXPECT_NEAR(netto, refNetto, 1e-9 * refNetto) << raum.name;
    EXPECT_NEAR(netto * hoehe, refNetto * hoehe, 1e-9 * refNetto * hoehe) << raum.name;
    if (raum.inseln) {
      bg::correct(mitInseln);
      EXPECT_NEAR(netto, bg::area(mitInseln), 1e-9 * refNetto) << raum.name;
      EXPECT_NEAR(umfang, bg::perimeter(mitInseln), 1e-9 * umfang) << raum.name;
    }
  }
}

TEST(AreaChain, EdgeCases) {
  struct Fall {
    const char* name;
    Kette k;
    double area, perimeter;
  };
  const std::vector<Fall> faelle = {
      {"empty", {}, 0, 0},
      {"half disc", {Linie(-1, 0, 1, 0), Bogen(3, 1, 0, -1, 0, 0, 0)}, kPi / 2, 2 + kPi},
      // The chord a hair longer than the diameter: a half circle.
      {"chord over diameter", {Linie(-1 - 1e-9, 0, 1, 0), Bogen(3, 1, 0, -1 - 1e-9, 0, 0, 0)}, kPi / 2,
       2 + 1e-9 + kPi},
      {"tiny radius adds nothing", {Linie(0, 0, 1, 0), Bogen(3, 1, 0, 1, 0, 1 + 1e-7, 0), Linie(1, 0, 0, 0)}, 0, 2},
      {"four-point arc is its chord", {Linie(0, 0, 2, 0), {10, {2, 0, 0}, {2, 2, 0}, {}}, Linie(2, 2, 0, 2),
                                       Linie(0, 2, 0, 0)}, 4, 8},
  };
  for (const Fall& f : faelle) {
    const FlaechenMass m = FlaecheBrutto(f.k.data(), f.k.size());
    EXPECT_NEAR(m.area, f.area, 1e-12) << f.name;
    EXPECT_NEAR(m.perimeter, f.perimeter, 1e-12) << f.name;
  }
}

} // namespace
