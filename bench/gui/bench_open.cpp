// The program's whole open as a user feels it: the program started with
// the 50,000-wall drawing named on its command line (about 98 MB), from the
// start of the process to the first picture of the drawing on the view,
// through the open probe (bench_open_probe: the real program that reports
// its first picture). Bytes per second are those of the file; the goal is
// 150 MB/s from a cold page cache.
//
// - cold: the file is dropped from the page cache before each start, as
//   after a restart of the machine;
// - warm: the file was read just before;
// - empty: the program started without a drawing, for its peak memory
//   until the first picture (the goal is under 100 MiB).
//
// Counters: startSeconds, the time before the application object begins
// (loading the program and its libraries); openSeconds, from there until the
// application object has started (settings, kernel, the main window, the
// read of the drawing); drawSeconds, from the view's first paint to the
// picture; MBpsAfterStart, the file's bytes over the time from the
// application object's beginning to the picture; peakMiB, the largest
// resident size of the program. Each start gets a fresh home folder, as the GUI
// tests do. Needs a display (without one it reports an error and ends).
// TIRK_OPEN_PROBE names another probe to start (one of an earlier build, in
// a folder laid out as the build's, for old and new in turns).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/BenchModelRecords.h"
#include "bench/common/BenchWallFile.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorExtent.h"

extern char** environ;

namespace {

using namespace tirk::bench;

// The program writes every drawing with the box of its elements (the
// extents section), measured by the view's extent walk: the file here
// carries it as the program's own would.
class MeasuredRecordServices : public ModelRecordServices {
 public:
  void ObjListExtentInView(int32_t flag, int32_t list, double box[6]) override {
    ::ObjListExtentInView(flag, list, box[0], box[1], box[2], box[3], box[4], box[5]);
  }
};

void StartMeasuredRecords() {
  static MeasuredRecordServices services;
  StartModelRecords();
  SetKernelServices(&services);
  InstallModelDrawOps();
}

const KernelDrawingBench kBench{StartMeasuredRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_open_"};
constexpr int32_t kWalls = 50000;
constexpr double kMiB = 1024.0 * 1024.0;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The drawing, written once and removed when the benchmark ends.
class WallFile {
 public:
  WallFile() : m_path(std::filesystem::path(BenchRunDir()) / "tirk_bench_open.3d") {
    WriteBenchWallFile(kBench, kWalls, m_path);
  }
  ~WallFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

struct Started {
  bool ok = false;
  std::string error;
  double start = 0, picture = 0, started = 0, paint = 0;
  long peakKiB = 0;
};

// Starts the probe on the file (none: an empty drawing) in a fresh home and
// waits for its report, at most two minutes.
Started RunProbe(const std::string& file) {
  Started r;
  std::string homePath = BenchTempDir() + "/tirk_bench_open_home_XXXXXX";
  if (!mkdtemp(homePath.data())) {
    r.error = "no home folder";
    return r;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
        v.rfind("TMPDIR=", 0) == 0 || v.rfind("GSETTINGS_BACKEND=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("HOME=" + homePath);
  env.push_back("XDG_CONFIG_HOME=" + homePath + "/.config");
  env.push_back("XDG_RUNTIME_DIR=" + homePath);
  env.push_back("TMPDIR=" + homePath);
  env.push_back("GSETTINGS_BACKEND=memory");
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  const char* other = std::getenv("TIRK_OPEN_PROBE");
  std::string probe = other && *other ? other : TIRK_OPEN_PROBE;
  std::vector<char*> argv{probe.data()};
  std::string arg = file;
  if (!file.empty()) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Both ends close on exec; the probe gets the writing end as descriptor 3
  // (moved above it first, so that the copy cannot be the end itself).
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.error = "no pipe";
    return r;
  }
  const int writing = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
  close(fds[1]);
  fds[1] = writing;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    r.error = "the probe does not start";
    return r;
  }
  std::string line;
  const double deadline = Now() + 120;
  char buffer[256];
  while (line.find('\n') == std::string::npos && Now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(homePath, ec);
  if (std::sscanf(line.c_str(), "PICTURE %lf %lf %ld %lf %lf", &r.start, &r.picture, &r.peakKiB, &r.started,
                  &r.paint) != 5) {
    r.error = line.empty() ? "the probe ended or timed out before its first picture" : "the probe's report: " + line;
    return r;
  }
  r.ok = true;
  return r;
}

void RunOpen(benchmark::State& state, bool withFile, bool cold) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  static WallFile drawing;
  const std::string file = withFile ? drawing.Path().string() : std::string();
  const double bytes = withFile ? static_cast<double>(std::filesystem::file_size(drawing.Path())) : 0;
  // One start before the timing: the program's own files in the cache.
  RunProbe(file);
  double startSum = 0, afterStartSum = 0, openSum = 0, drawSum = 0, peak = 0;
  for (auto _ : state) {
    if (withFile && cold) DropFromPageCache(drawing.Path());
    const double t0 = Now();
    const Started r = RunProbe(file);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    state.SetIterationTime(r.picture - t0);
    startSum += r.start - t0;
    afterStartSum += r.picture - r.start;
    openSum += r.started - r.start;
    drawSum += r.picture - r.paint;
    peak = std::max(peak, r.peakKiB / 1024.0);
  }
  const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["startSeconds"] = startSum / n;
  state.counters["openSeconds"] = openSum / n;
  state.counters["drawSeconds"] = drawSum / n;
  if (withFile) state.counters["MBpsAfterStart"] = bytes / kMiB / (afterStartSum / n);
  state.counters["peakMiB"] = peak;
}

void BM_OpenDrawingCold(benchmark::State& state) { RunOpen(state, true, true); }
void BM_OpenDrawingWarm(benchmark::State& state) { RunOpen(state, true, false); }
void BM_StartEmpty(benchmark::State& state) { RunOpen(state, false, false); }

}  // namespace

BENCHMARK(BM_OpenDrawingCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDrawingWarm)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartEmpty)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
