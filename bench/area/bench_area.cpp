// Net areas of 10,000 rooms (L and U shapes with two or three deductions
// each, one of them an island) beside Boost.Geometry's area of the same
// outlines, the deductions given to it as inner rings.
//
// "ratio_to_boost" is our time over Boost's, measured in the same process:
// rounds of a batch of our runs followed by a batch of Boost runs, and the
// median of the rounds' ratios, so that load from other processes that slows
// one round cancels out within it.

#include "geom/AreaChain.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using Pts = std::vector<std::pair<double, double>>;

struct Raum {
  std::vector<FlaechenFigur> umriss;
  std::vector<std::vector<FlaechenFigur>> abzuege;
};

std::vector<FlaechenFigur> Kette(const Pts& p, double dx, double dy) {
  std::vector<FlaechenFigur> k;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto a = p[i], b = p[(i + 1) % p.size()];
    k.push_back({1, {a.first + dx, a.second + dy, 0}, {b.first + dx, b.second + dy, 0}, {}});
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
      r.umriss = Kette(i % 2 ? l : u, dx, dy);
      r.abzuege.push_back(Kette(ecke, dx, dy));
      r.abzuege.push_back(Kette(insel, dx, dy));
      if (i % 3 == 0) r.abzuege.push_back(Kette(nische, dx, dy));
      d.raeume.push_back(r);
      BPolygon p;
      for (const auto& f : r.umriss) bg::append(p.outer(), BPoint(f.start.x, f.start.y));
      for (const auto& a : r.abzuege) {
        p.inners().push_back({});
        for (const auto& f : a) p.inners().back().push_back(BPoint(f.start.x, f.start.y));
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
    double netto = FlaecheBrutto(r.umriss.data(), r.umriss.size()).area;
    for (const auto& a : r.abzuege) netto -= FlaecheBrutto(a.data(), a.size()).area;
    summe += netto;
  }
  return summe;
}

double Boost(const Daten& d) {
  double summe = 0.0;
  for (const BPolygon& p : d.polygone) summe += bg::area(p);
  return summe;
}

template <typename F>
double Sekunden(F f, int n) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(f());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Area_10000RoomsWithDeductions(benchmark::State& state) {
  const Daten& d = Modell();
  for (auto _ : state) benchmark::DoNotOptimize(Unsere(d));
  std::vector<double> ratios;
  for (int round = 0; round < 15; ++round) {
    const double ours = Sekunden([&] { return Unsere(d); }, 5);
    const double theirs = Sekunden([&] { return Boost(d); }, 5);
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
