// Net areas and perimeters of 10,000 rooms (L and U shapes with two or
// three deductions each, one of them an island) beside Boost.Geometry's area
// and perimeter of the same outlines, the deductions given to it as inner
// rings.
//
// "ratio_to_boost" is our time over Boost's, measured in the same process:
// rounds of a batch of our runs and a batch of Boost runs, each side first in
// every other round, timed by the thread's processor time, and the median of
// the rounds' ratios, so that load from other processes that slows one round
// cancels out within it.

#include "geom/AreaChain.h"

#include "bench/common/BenchHeap.h"
#include "bench/common/BenchRatios.h"
#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using Pts = std::vector<std::pair<double, double>>;

// A closed chain of lines: its start, then the end of every line.
using Kette = std::vector<Punkt3D>;

struct Raum {
  Kette umriss;
  std::vector<Kette> abzuege;
};

Kette Zug(const Pts& p, double dx, double dy) {
  Kette k;
  for (size_t i = 0; i <= p.size(); ++i) {
    const auto a = p[i % p.size()];
    k.push_back({a.first + dx, a.second + dy, 0});
  }
  return k;
}

struct Daten {
  std::vector<Raum> raeume;
  std::vector<BPolygon> polygone;
};

const Daten& Modell() {
  static const Daten d = [] {
    Daten d;
    const Pts l{{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 7}, {0, 7}};
    const Pts u{{0, 0}, {9, 0}, {9, 6}, {6, 6}, {6, 2}, {3, 2}, {3, 6}, {0, 6}};
    const Pts ecke{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Pts insel{{1.2, 1.2}, {1.8, 1.2}, {1.8, 1.8}, {1.2, 1.8}};
    const Pts nische{{4, 0}, {5, 0}, {5, 0.5}, {4.5, 0.8}, {4, 0.5}};
    for (int i = 0; i < 10000; ++i) {
      const double dx = (i % 100) * 10.0, dy = (i / 100) * 10.0;
      Raum r;
      r.umriss = Zug(i % 2 ? l : u, dx, dy);
      r.abzuege.push_back(Zug(ecke, dx, dy));
      r.abzuege.push_back(Zug(insel, dx, dy));
      if (i % 3 == 0) r.abzuege.push_back(Zug(nische, dx, dy));
      d.raeume.push_back(r);
      BPolygon p;
      for (const Punkt3D& q : r.umriss) bg::append(p.outer(), BPoint(q.x, q.y));
      for (const auto& a : r.abzuege) {
        p.inners().push_back({});
        for (const Punkt3D& q : a) p.inners().back().push_back(BPoint(q.x, q.y));
      }
      bg::correct(p);
      d.polygone.push_back(p);
    }
    return d;
  }();
  return d;
}

double Unsere(const Daten& d) {
  double summe = 0.0;
  for (const Raum& r : d.raeume) {
    const FlaechenMass m = FlaecheBrutto(r.umriss.data(), r.umriss.size() - 1, nullptr, 0);
    double netto = m.area;
    double umfang = m.perimeter;
    for (const auto& a : r.abzuege) {
      const FlaechenMass d = FlaecheBrutto(a.data(), a.size() - 1, nullptr, 0);
      netto -= d.area;
      umfang += d.perimeter;
    }
    summe += netto + umfang;
  }
  return summe;
}

double Boost(const Daten& d) {
  double summe = 0.0;
  for (const BPolygon& p : d.polygone) summe += bg::area(p) + bg::perimeter(p);
  return summe;
}

void BM_Area_10000RoomsWithDeductions(benchmark::State& state) {
  const Daten& d = Modell();
  for (auto _ : state) benchmark::DoNotOptimize(Unsere(d));
  // The thread's processor time, the sides timed in turns.
  std::vector<double> ratios;
  for (int round = 0; round < 15; ++round) {
    double ours = 0, theirs = 0;
    if (round % 2 == 0) {
      ours = tirk::bench::SecondsPerRun([&] { return Unsere(d); }, 0.01);
      theirs = tirk::bench::SecondsPerRun([&] { return Boost(d); }, 0.01);
    } else {
      theirs = tirk::bench::SecondsPerRun([&] { return Boost(d); }, 0.01);
      ours = tirk::bench::SecondsPerRun([&] { return Unsere(d); }, 0.01);
    }
    ratios.push_back(ours / theirs);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ratio_to_boost"] = ratios[ratios.size() / 2];
  state.counters["ratio_min"] = ratios.front();
  state.counters["ratio_max"] = ratios.back();
}

void BM_Boost_10000RoomsWithDeductions(benchmark::State& state) {
  const Daten& d = Modell();
  for (auto _ : state) benchmark::DoNotOptimize(Boost(d));
}

} // namespace

BENCHMARK(BM_Area_10000RoomsWithDeductions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boost_10000RoomsWithDeductions)->Unit(benchmark::kMicrosecond);
