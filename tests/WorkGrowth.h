#pragma once

#include <algorithm>
#include <ctime>
#include <functional>

// How a routine's work grows with its input: the thread's processor time for
// an input of size n against one of size factor * n. Each is the least of a
// few runs, so that a busy machine does not count. A routine whose work grows
// linearly gives about factor, a quadratic one about factor squared.
//
// prepare(size) builds the input outside the measurement and returns the run
// to measure.
inline double WorkGrowth(const std::function<std::function<void()>(int)>& prepare, int n, int factor) {
  auto cpuSeconds = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  auto least = [&](int size) {
    std::function<void()> run = prepare(size);
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
      const double start = cpuSeconds();
      run();
      best = std::min(best, cpuSeconds() - start);
    }
    return best;
  };
  const double small = least(n);
  const double large = least(n * factor);
  return large / std::max(small, 1e-6);
}

// The ratio above which work is taken to grow faster than linearly: half
// way to quadratic growth for the factor of 8 the tests use. A linear routine
// stays below it even with the cache misses of the larger input on a machine
// busy with other work, which can make it look three and a half times linear.
inline double LinearLimit(int factor) { return 4.0 * factor; }
