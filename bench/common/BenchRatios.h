#pragma once
// Timing for the ratios a benchmark reports against a peer library run in
// the same process (our time over theirs): thread processor time, batches
// of runs, the sides timed in turns.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

namespace tirk::bench {

// Processor time of this thread: a machine shared with other work takes
// the processor away now and then, which wall time would count.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per run of f, over a batch of runs lasting at least `least`.
// One run goes untimed before the batch: the memory the side needs is then
// at hand again, as in its own benchmark's repeated runs, where the other
// side's runs in between gave it back to the system (a page fault per page
// would be counted against one side only).
template <class F>
double SecondsPerRun(F&& f, double least) {
  benchmark::DoNotOptimize(f());
  int runs = 0;
  const double t0 = ThreadSeconds();
  double elapsed = 0;
  do {
    benchmark::DoNotOptimize(f());
    ++runs;
    elapsed = ThreadSeconds() - t0;
  } while (elapsed < least);
  return elapsed / runs;
}

// The middle value of a set of ratios (reordered).
inline double MiddleRatio(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Our time over the peer's, in one process: the two are timed in turns,
// round after round, each side first in every other round, so a load that
// comes and goes on the machine falls on both; the middle ratio of the
// rounds.
template <class Ours, class Theirs>
double RatioInTurns(Ours&& ours, Theirs&& theirs, int rounds, double batch) {
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    double a = 0, b = 0;
    if (r % 2 == 0) {
      a = SecondsPerRun(ours, batch);
      b = SecondsPerRun(theirs, batch);
    } else {
      b = SecondsPerRun(theirs, batch);
      a = SecondsPerRun(ours, batch);
    }
    ratios.push_back(a / b);
  }
  return MiddleRatio(ratios);
}

}  // namespace tirk::bench
