#include "commands/pov/PovRayRun.h"

#include "app/DebugLog.h"
#include "app/PathHelpers.h"
#include "app/film/FindPovRay.h"
#include "platform/c_locale.h"
#include "platform/replacefile.h"
#include "platform/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

namespace {

constexpr int32_t kStrips = 8;
constexpr int32_t kTgaHeader = 18;
constexpr const char* kAntialiasing = "+A0.3";

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A switch value: its number after the two-letter switch ("+W", "+SC").
bool SwitchValue(const std::string& word, const char* name, double& value) {
  const std::size_t n = std::strlen(name);
  if (word.size() <= n || word.compare(0, n, name) != 0) return false;
  const tirk::platform::CLocaleScope cLocale;
  char* end = nullptr;
  const double v = std::strtod(word.c_str() + n, &end);
  if (!end || *end != '\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// A start (0-based) and end (exclusive) of a switch pair as POV-Ray takes
// them: fractions of the size up to 1, pixel numbers (from 1) above.
void Range(double start, double end, int32_t size, int32_t& first, int32_t& last) {
  first = start > 1 ? static_cast<int32_t>(start) - 1 : static_cast<int32_t>(std::floor(start * size));
  last = end > 1 ? static_cast<int32_t>(end) : static_cast<int32_t>(std::floor(end * size));
  first = std::clamp(first, 0, std::max(0, size - 1));
  last = std::clamp(last, first + 1, std::max(first + 1, size));
}

// A start switch in pixel numbers; the first pixel as the fraction 0 (a
// pixel number of 1 would be read as the whole).
std::string StartSwitch(const char* name, int32_t first) {
  return first == 0 ? std::string(name) + "0.0" : std::string(name) + std::to_string(first + 1);
}

// A name as one option value of POV-Ray: in its double quotes, which keep
// blanks and semicolons in.
std::string Quoted(const char* option, const std::string& name) { return option + ("\"" + name + "\""); }

// The files of one run, in a folder of its own beside the scene,
// "~povlauf-XXXXXX" (made new, only the user may enter it): the scene as
// the run renders it (a second link of the file, or a copy where the
// folder takes no links), the strips POV-Ray writes, and the picture while
// it is made. Another run of the same scene, from this copy of the program
// or another, has a folder of its own: a scene written anew while this one
// renders does not reach its later strips, and neither run removes or
// writes the other's files. The picture replaces "<name>.tga" at the end.
constexpr const char* kRunScene = "szene";
constexpr const char* kRunPicture = "bild.tga";
constexpr const char* kRunStrip = "streifen.tga";
constexpr const char* kRunStripState = "streifen.pov-state";

struct RunFolder {
  std::string name;  // relative to the scene's folder
  std::string path;

  std::string File(const char* file) const { return path + "/" + file; }
  ~RunFolder() {
    if (path.empty()) return;
    for (const char* file : {kRunPicture, kRunStrip, kRunStripState}) ::unlink(File(file).c_str());
    ::unlink((File(kRunScene) + ".pov").c_str());
    ::rmdir(path.c_str());
  }
};

// The run's folder and its scene; 0, or the errno of what failed.
int MakeRunFolder(const std::string& folder, const std::string& name, RunFolder& run) {
  std::string made = JoinPath(folder, "~povlauf-XXXXXX");
  if (made.empty() || !::mkdtemp(made.data())) return errno != 0 ? errno : EIO;
  run.path = made;
  run.name = made.substr(folder.size() + 1);
  const std::string scene = JoinPath(folder, name, ".pov");
  const std::string path = run.File(kRunScene) + ".pov";
  if (::link(scene.c_str(), path.c_str()) == 0) return 0;
  const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) return errno != 0 ? errno : EIO;
  int error = tirk::platform::CopyBytesInto(out, scene);
  if (::close(out) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  return error;
}

void PutShort(uint8_t* p, int32_t v) {
  p[0] = static_cast<uint8_t>(v & 0xff);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

// The running POV-Ray process of a run, shared with the user-interface
// thread's cancel: the process is signalled only while it is not reaped.
struct RunState {
  std::mutex mutex;
  pid_t process = 0;
  std::atomic<bool> cancelled{false};
  std::atomic<int32_t> started{0};  // 1 started, -1 could not be started
  std::atomic<bool> done{false};
  std::atomic<bool> failed{false};  // a POV-Ray ended with a failure
  std::atomic<int> pictureError{0};  // the errno of the picture's failed write
  PovProgress progress;

  void Signal(int sig) {
    std::lock_guard<std::mutex> lock(mutex);
    if (process > 0) ::kill(-process, sig);
  }
};

// The strips one after the other, on the run's worker thread.
// name is the scene's; POV-Ray is given the run folder's names.
void RunStrips(RunState& run, std::vector<std::string> base, const std::string& folder, const std::string& name,
               const RunFolder& work, const PovCrop& crop) {
  const std::string image = JoinPath(folder, name, ".tga");
  const std::string working = work.File(kRunPicture);
  const std::string stripName = work.name + "/" + kRunStrip;
  const std::string strip = work.File(kRunStrip);
  // POV-Ray keeps its state beside the picture while it renders, for a run
  // to continue; ended runs are not continued.
  const std::string stripState = work.File(kRunStripState);
  std::error_code ignored;
  const int fd = ::open(working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!out) {
    run.pictureError = errno != 0 ? errno : EIO;
    if (fd >= 0) ::close(fd);
  } else {
    // The picture keeps who may read the one it replaces.
    tirk::platform::TakePermissions(fd, image);
  }
  const int32_t cropRows = crop.row1 - crop.row0, cropColumns = crop.column1 - crop.column0;
  if (out) {
    uint8_t head[kTgaHeader] = {0, 0, 2};
    PutShort(head + 12, cropColumns);
    PutShort(head + 14, cropRows);
    head[16] = 32;
    head[17] = 0x28;
    errno = 0;
    if (std::fwrite(head, 1, sizeof head, out) != sizeof head || std::fflush(out) != 0) {
      run.pictureError = errno != 0 ? errno : EIO;
      std::fclose(out);
      out = nullptr;
    }
  }
  // POV-Ray renders at least two rows and columns: one pixel number 1
  // would be read as the whole.
  const int32_t column1 = std::max(crop.column1, std::min(crop.width, crop.column0 + 2));
  const int32_t stripRows = std::max<int32_t>(2, (cropRows + kStrips - 1) / kStrips);
  // A picture that cannot be written ends the run before POV-Ray starts.
  for (int32_t row = crop.row0; row < crop.row1 && !run.cancelled && out; row += stripRows) {
    const int32_t last = std::min(crop.row1, row + stripRows);
    const int32_t rendered = std::max(last, std::min(crop.height, row + 2));
    std::vector<std::string> args = base;
    args.push_back(StartSwitch("+SC", crop.column0));
    args.push_back("+EC" + std::to_string(column1));
    args.push_back(StartSwitch("+SR", row));
    args.push_back("+ER" + std::to_string(rendered));
    args.push_back(Quoted("+O", stripName));
    int errorPipe = -1;
    const pid_t pid = tirk::platform::SpawnWithErrorPipe(args, folder, errorPipe);
    if (pid == 0) {
      if (run.started == 0) run.started = -1;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(run.mutex);
      run.process = pid;
    }
    if (run.started == 0) run.started = 1;
    int32_t state = run.progress.state;
    float progress = run.progress.progress;
    std::string line;
    char buffer[512];
    for (ssize_t n; (n = ::read(errorPipe, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);) {
      for (ssize_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c == '\r' || c == '\n') {
          ParsePovProgressLine(line, state, progress, row - crop.row0, last - row, cropRows);
          run.progress.state = state;
          run.progress.progress = progress;
          line.clear();
        } else if (line.size() < 1024) {
          line.push_back(c);
        }
      }
    }
    ::close(errorPipe);
    // The exit is awaited first and the process reaped under the lock, so
    // that a cancel never signals a process id that is free again.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    int status = 0;
    {
      std::lock_guard<std::mutex> lock(run.mutex);
      ::waitpid(pid, &status, 0);
      run.process = 0;
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !run.cancelled;
    DebugLog("POV-Ray Zeilen %d bis %d: Status %d\n", row, last, status);
    if (ok && out) {
      errno = 0;
      AppendPovStrip(strip, crop, row, last, out);
      // The rows that did not reach the picture (a full disk) end the run.
      if (std::ferror(out)) run.pictureError = errno != 0 ? errno : EIO;
    }
    std::filesystem::remove(strip, ignored);
    std::filesystem::remove(stripState, ignored);
    if (run.pictureError != 0) break;
    // A scene POV-Ray cannot render ends the run, as a failure.
    if (!ok) {
      if (!run.cancelled) run.failed = true;
      break;
    }
    run.progress.progress = static_cast<float>(last - crop.row0) / static_cast<float>(std::max(1, cropRows));
  }
  if (out) {
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    if (!flushed && run.pictureError == 0) run.pictureError = errno != 0 ? errno : EIO;
    if (std::fclose(out) != 0 && run.pictureError == 0) run.pictureError = errno != 0 ? errno : EIO;
  }
  // The picture takes its name once POV-Ray rendered into it; one cut short,
  // or a scene POV-Ray could not render, leaves the picture of an earlier
  // run as it was.
  if (run.pictureError == 0 && run.started > 0 && !run.failed) {
    if (std::rename(working.c_str(), image.c_str()) != 0)
      run.pictureError = errno != 0 ? errno : EIO;
    else
      tirk::platform::SyncFolderOf(image);
  }
  std::filesystem::remove(working, ignored);
  std::filesystem::remove(strip, ignored);
  std::filesystem::remove(stripState, ignored);
  if (run.started == 0) run.started = -1;
  run.done = true;
}

}  // namespace

bool AppendPovStrip(const std::string& strip, const PovCrop& crop, int32_t row0, int32_t row1, std::FILE* out) {
  if (row0 < 0 || row1 < row0 || row1 > crop.height || crop.column0 < 0 || crop.column1 < crop.column0 ||
      crop.column1 > crop.width)
    return false;
  std::ifstream in(strip, std::ios::binary);
  uint8_t head[kTgaHeader];
  if (!in.read(reinterpret_cast<char*>(head), kTgaHeader)) return false;
  const int32_t w = head[12] | head[13] << 8, h = head[14] | head[15] << 8;
  if (head[16] != 32 || (head[17] & 0x20) == 0 || w != crop.width || h != crop.height || head[2] != 2) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  const std::size_t cropBytes = static_cast<std::size_t>(crop.column1 - crop.column0) * 4;
  // The rows must be in the file before room is made for them.
  in.seekg(0, std::ios::end);
  const auto fileBytes = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  if (uint64_t{kTgaHeader} + head[0] + uint64_t{rowBytes} * static_cast<uint64_t>(row1) > fileBytes) return false;
  in.seekg(kTgaHeader + head[0]);
  std::vector<char> row(rowBytes);
  in.seekg(static_cast<std::streamoff>(row0) * static_cast<std::streamoff>(rowBytes), std::ios::cur);
  std::vector<char> rows;
  rows.reserve(cropBytes * static_cast<std::size_t>(row1 - row0));
  for (int32_t r = row0; r < row1; ++r) {
    if (!in.read(row.data(), static_cast<std::streamsize>(rowBytes))) return false;
    rows.insert(rows.end(), row.begin() + crop.column0 * 4, row.begin() + crop.column1 * 4);
  }
  // The strip's rows at once, so that a reader finds whole rows.
  const bool ok = std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
  std::fflush(out);
  return ok;
}

void ParsePovProgressLine(const std::string& line, int32_t& state, float& progress, int32_t rowsBefore, int32_t rows,
                          int32_t total) {
  const tirk::platform::CLocaleScope cLocale;
  const float t = static_cast<float>(std::max(1, total));
  int a = 0, b = 0, percent = 0;
  if (std::sscanf(line.c_str(), "Rendered %d of %d pixels (%d%%)", &a, &b, &percent) == 3) {
    state = 3;
    const float within = std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f);
    progress = std::clamp((static_cast<float>(rowsBefore) + within * static_cast<float>(rows)) / t, 0.0f, 1.0f);
    return;
  }
  if (std::sscanf(line.c_str(), "Rendering line %d of %d", &a, &b) == 2 && b > 0) {
    if (a < 2) return;
    state = 3;
    const float within = std::clamp(static_cast<float>(a - 1) / static_cast<float>(b), 0.0f, 1.0f);
    progress = std::max(progress,
                        std::clamp((static_cast<float>(rowsBefore) + within * static_cast<float>(rows)) / t, 0.0f, 1.0f));
    return;
  }
  if (state < 2 && (line.find("[Parsing") != std::string::npos || line.rfind("Parsing", 0) == 0 ||
                    line.rfind("Parser", 0) == 0))
    state = 2;
}

std::string PovSizeText(const std::string& scene, int32_t width, int32_t height) {
  std::string size = "+W" + std::to_string(width) + " +H" + std::to_string(height);
  std::ifstream in(scene);
  for (std::string line; std::getline(in, line);) {
    if (Trim(line) != "/* off-axis") continue;
    std::string next;
    if (!std::getline(in, next)) next.clear();
    if (!next.empty() && next.back() == '\r') next.pop_back();
    return next;
  }
  return size;
}

PovCrop ParsePovCrop(const std::string& sizeText) {
  double w = 0, h = 0, sc = 0, ec = 1, sr = 0, er = 1;
  for (const std::string& word : Words(sizeText)) {
    double v = 0;
    if (SwitchValue(word, "+W", v)) w = v;
    if (SwitchValue(word, "+H", v)) h = v;
    if (SwitchValue(word, "+SC", v)) sc = v;
    if (SwitchValue(word, "+EC", v)) ec = v;
    if (SwitchValue(word, "+SR", v)) sr = v;
    if (SwitchValue(word, "+ER", v)) er = v;
  }
  PovCrop c;
  c.width = static_cast<int32_t>(std::clamp(w, 0.0, 65535.0));
  c.height = static_cast<int32_t>(std::clamp(h, 0.0, 65535.0));
  Range(sc, ec, c.width, c.column0, c.column1);
  Range(sr, er, c.height, c.row0, c.row1);
  return c;
}

bool PovReadsName(const std::string& name) {
  if (name.empty()) return false;
  for (const unsigned char c : name)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

std::vector<std::string> BuildPovCommandLine(const std::string& folder, const std::string& name, int32_t width,
                                             int32_t height) {
  const std::string program = FindPovRay();
  if (program.empty()) return {};
  const std::string scene = JoinPath(folder, name, ".pov");
  // The run works in the folder: the folder's own name never reaches
  // POV-Ray.
  std::vector<std::string> args = {program, "+L.", "+L_tmpdib"};
  for (const std::string& w : Words(PovSizeText(scene, width, height))) args.push_back(w);
  for (const char* s : {"-D", "+FT", "+UA", kAntialiasing}) args.push_back(s);
  args.push_back(Quoted("+I", name + ".pov"));
  args.push_back(Quoted("+O", name + ".tga"));
  return args;
}

int32_t RunPovRayStrips(const std::string& folder, const std::string& name, int32_t width, int32_t height,
                        PovPollFn poll, void* context, int32_t pollMilliseconds, int* pictureError,
                        std::string* workingPicture) {
  if (pictureError) *pictureError = 0;
  if (!IsExecutableFile(FindPovRay())) return 1;
  RunFolder work;
  if (const int error = MakeRunFolder(folder, name, work); error != 0) {
    // A folder the run cannot write in is told as the picture's.
    if (work.path.empty()) {
      if (pictureError) *pictureError = error;
      return 3;
    }
    return 1;
  }
  const std::vector<std::string> args = BuildPovCommandLine(folder, work.name + "/" + kRunScene, width, height);
  if (args.empty() || !IsExecutableFile(args[0])) return 1;
  if (workingPicture) *workingPicture = work.File(kRunPicture);
  // The strips give their own crop and output: the switches for the whole
  // picture go, its size stays.
  std::vector<std::string> base;
  std::string sizeText;
  for (const std::string& a : args) {
    const bool crop = a.rfind("+SC", 0) == 0 || a.rfind("+EC", 0) == 0 || a.rfind("+SR", 0) == 0 ||
                      a.rfind("+ER", 0) == 0;
    if (a.rfind("+W", 0) == 0 || a.rfind("+H", 0) == 0 || crop) sizeText += a + " ";
    if (!crop && a.rfind("+O", 0) != 0) base.push_back(a);
  }
  const PovCrop crop = ParsePovCrop(sizeText);
  if (crop.width < 1 || crop.height < 1) return 1;
  RunState run;
  std::thread worker([&] { RunStrips(run, base, folder, name, work, crop); });
  // Whatever ends the wait, POV-Ray is stopped and the worker is waited
  // for before the run's state goes.
  struct Joined {
    RunState& run;
    std::thread& worker;
    ~Joined() {
      if (!worker.joinable()) return;
      run.cancelled = true;
      run.Signal(SIGKILL);
      worker.join();
    }
  } joined{run, worker};
  while (run.started == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (run.started < 0 && run.done) {
    worker.join();
    if (run.pictureError != 0) {
      if (pictureError) *pictureError = run.pictureError;
      return 3;
    }
    return 1;
  }
  auto cancelledAt = std::chrono::steady_clock::time_point{};
  while (!run.done) {
    if (poll && poll(run.progress.state, run.progress.progress, context) == 1 && !run.cancelled) {
      run.cancelled = true;
      cancelledAt = std::chrono::steady_clock::now();
      run.Signal(SIGTERM);
    }
    // A POV-Ray that does not end on the request is stopped.
    if (run.cancelled && std::chrono::steady_clock::now() - cancelledAt > std::chrono::seconds(3)) run.Signal(SIGKILL);
    for (int32_t waited = 0; waited < pollMilliseconds && !run.done; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  worker.join();
  // The last state is seen even when a strip ended between two polls.
  if (poll && !run.cancelled) poll(run.progress.state, run.progress.progress, context);
  if (run.pictureError != 0) {
    if (pictureError) *pictureError = run.pictureError;
    return 3;
  }
  return run.failed ? 2 : 0;
}
