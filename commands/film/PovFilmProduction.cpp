#include "commands/film/PovFilmProduction.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/ErrorReport.h"
#include "app/film/FindPovRay.h"
#include "commands/film/FilmHost.h"
#include "commands/film/OglFilmProduction.h"
#include "graphics/pov/VisitorPov.h"
#include "graphics/pov/VisitorPovFilm.h"
#include "io/film/RtAvi.h"
#include "model/film/FilmPathBackEnds.h"
#include "model/film/FilmPfad.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/spawn.h"

namespace {

constexpr int32_t kFilmName = 5597;
constexpr int32_t kNoOutput = 10148;
constexpr int32_t kPovMissing = 10421;
constexpr int32_t kProgressText = 13614;
constexpr int32_t kQuietCancel = 1;
constexpr int32_t kRenderFailed = 10240;

bool Exists(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveFile(const std::string& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// The frames of one POV-Ray run taken over as POV-Ray finishes them: into
// the AVI film, as "<frame name>.bmp" into the picture folder, and into the
// preview. POV-Ray's own frame file goes once it is taken over.
struct FrameTakeOver {
  const avi::BitmapInfoHeader& header;
  RtAvi* film = nullptr;
  std::string folder;  // empty: no pictures
  std::string aviPath;
  FilmHost& host;
  bool preview = false;
  std::vector<uint8_t>& rows;
  int32_t message = 0;
  std::string text;

  bool TakeOver(const std::string& frame) {
    if (!ReadPovFrame(frame, header, rows)) return false;
    if (film) {
      film->FileAddDib(rows.data(), header, message);
      if (message != 0) {
        text = aviPath;
        return false;
      }
    }
    // The picture is named after the film, also where POV-Ray's frames
    // have the name spelt for POV-Ray: "<film>_frame<number>.bmp".
    std::string stem = std::filesystem::path(frame).stem().string();
    const std::string filmStem = std::filesystem::path(aviPath).stem().string();
    const std::string spelt = PovReadableName(filmStem);
    if (stem.rfind(spelt, 0) == 0) stem = filmStem + stem.substr(spelt.size());
    const std::string name = stem + ".bmp";
    // A picture that cannot be written is passed over.
    if (!folder.empty()) SaveFilmBitmap(folder + "/" + name, header, rows);
    if (preview) host.UpdatePreview(folder.empty() ? aviPath : name);
    RemoveFile(frame);
    return true;
  }
};

// Runs POV-Ray and takes over each frame as soon as the next one exists
// (or POV-Ray has ended), polling every 200 ms and letting the windows'
// events through. The progress shows 100 (k - 1) / count once frame k is
// taken over, at least 1, and 100 when POV-Ray has ended. 0 when POV-Ray
// ended by itself with status 0 and every frame was taken over, 1 when the
// user cancelled, -1 when POV-Ray failed, -2 when a frame could not be
// taken over.
int32_t RunAndTakeOver(const std::vector<std::string>& argv, const std::string& folder, const std::string& framesBase,
                       int32_t count, FrameTakeOver& takeOver, FilmHost& host) {
  for (int32_t k = 1; k <= count; ++k) RemoveFile(PovFrameFile(framesBase, k, count));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string log = folder + "/povout.txt";
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int started = tirk::platform::SpawnProgram(pid, argv, &actions, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int32_t next = 1, shown = 0, result = 0;
  host.SetProgress(0);
  const auto stop = [&] {
    int status = 0;
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  };
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) {
      host.SetProgress(100);
      const bool ok = r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      // The frames not taken over yet, in order.
      for (; ok && next <= count; ++next) {
        const std::string frame = PovFrameFile(framesBase, next, count);
        if (!Exists(frame) || !takeOver.TakeOver(frame)) {
          result = -2;
          break;
        }
      }
      if (!ok) result = -1;
      break;
    }
    if (!host.KeepGoing()) {
      stop();
      result = 1;
      break;
    }
    // Frame k is complete once POV-Ray has begun the next one.
    bool failed = false;
    while (next < count && Exists(PovFrameFile(framesBase, next + 1, count))) {
      if (!takeOver.TakeOver(PovFrameFile(framesBase, next, count))) {
        failed = true;
        break;
      }
      const int32_t percent = static_cast<int32_t>(100LL * (next - 1) / count);
      if (percent > shown) host.SetProgress(shown = percent);
      ++next;
    }
    if (failed) {
      stop();
      result = -2;
      break;
    }
    if (shown == 0) host.SetProgress(shown = 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // What is left at POV-Ray's names of a run that failed goes.
  if (result != 0)
    for (int32_t k = 1; k <= count; ++k) RemoveFile(PovFrameFile(framesBase, k, count));
  return result;
}

}  // namespace

bool ReadPovFrame(const std::string& file, const avi::BitmapInfoHeader& header, std::vector<uint8_t>& rows) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  uint8_t h[18] = {};
  bool ok = std::fread(h, 1, 18, f) == 18;
  const int width = h[12] | h[13] << 8, height = h[14] | h[15] << 8, bits = h[16];
  ok = ok && h[2] == 2 && width == header.width && height == header.height && (bits == 24 || bits == 32);
  ok = ok && std::fseek(f, 18 + h[0], SEEK_SET) == 0;
  // The rows are made only for the film's size: a damaged header's size
  // (up to 65535 by 65535 pixels) is never allocated.
  if (!ok) {
    std::fclose(f);
    return false;
  }
  const bool topFirst = (h[17] & 0x20) != 0;
  const int bytes = bits / 8;
  const uint32_t stride = avi::RowBytes(width, 24);
  rows.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
  std::vector<uint8_t> line(static_cast<std::size_t>(width) * bytes);
  for (int y = 0; ok && y < height; ++y) {
    ok = std::fread(line.data(), 1, line.size(), f) == line.size();
    uint8_t* to = rows.data() + static_cast<std::size_t>(topFirst ? height - 1 - y : y) * stride;
    for (int x = 0; ok && x < width; ++x) std::copy_n(line.data() + x * bytes, 3, to + x * 3);
  }
  std::fclose(f);
  return ok;
}

std::vector<std::string> PovFilmCommandLine(const std::string& povray, const std::string& scene,
                                            const std::string& settings, const std::string& framesBase) {
  if (povray.empty()) return {};
  // POV-Ray works in the scene's folder and gets its files by their names
  // there, in its double quotes: the folder's name never reaches it, and
  // blanks and semicolons stay in a name.
  const auto name = [](const std::string& path) { return "\"" + std::filesystem::path(path).filename().string() + "\""; };
  return {povray, name(settings), "+I" + name(scene), "+O" + name(framesBase + ".tga"), "+L.", "+L_tmpdib",
          "-D", "+FT", "-UA", "-GA"};
}

std::string PovFrameFile(const std::string& framesBase, int32_t k, int32_t n) {
  const int digits = static_cast<int>(std::to_string(std::max(n, 1)).size());
  std::string number = std::to_string(k);
  if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  return framesBase + number + ".tga";
}

int32_t MakePovFilm(const FilmPfad& path, GraphikOutput& output, FilmHost& host) {
  const int32_t kind = ParInt(5579, 2);
  bool avi = ParInt(5592, 2) == 2 && kind != 1;
  bool bitmaps = ParInt(5593, 1) == 2;
  int32_t message = 0, choice = 0;
  std::string text;
  const std::string povray = FindPovRay();
  if (!avi && !bitmaps) {
    message = kNoOutput;
  } else if (!IsExecutableFile(povray)) {
    // Also a POV-Ray the settings name that is not there: told before the
    // film's name is asked and the scene written.
    message = kPovMissing;
    text = PovRayNamedInMessages(povray);
  } else if ((choice = host.ChooseAviFile()) < 1) {
    message = kQuietCancel;
  }
  if (message == 0) {
    const avi::BitmapInfoHeader header = FilmFrameHeader();
    const int32_t rate = std::max(1, ParInt(5589, 15));
    const std::string aviPath = FilmAviPath(), folder = FilmBitmapFolder(aviPath);
    const double speed = ParDouble(5590, 1.2);
    const double density = speed > 0 ? rate / speed : 0.0;
    // The walk yields a frame even where the count says none.
    const int32_t frames = std::max(1, path.CountFrames(kind, density));
    VisitorPovFilm scene;
    std::string framesBase;
    if (scene.WriteScene(output) != 1) {
      message = GetPendingErrorId() > 0 ? GetPendingErrorId() : kQuietCancel;
    } else if (scene.WriteCameraFile(path, frames) != 1) {
      message = GetPendingErrorId();
    }
    RtAvi film;
    OpenFilmOutputs(film, header, rate, avi, bitmaps, aviPath, folder, message, text);
    if (message == 0) {
      framesBase = std::filesystem::path(scene.scenePath).replace_extension().string() + "_frame";
      std::vector<uint8_t> rows(avi::ImageBytes(header), 0);
      const bool preview = ParInt(5785, 1) == 2;
      FrameTakeOver takeOver{header, avi ? &film : nullptr, bitmaps ? folder : std::string(), aviPath, host, preview,
                             rows, 0, std::string()};
      if (preview) host.OpenPreview(aviPath, header, rows.data());
      host.OpenProgress(kProgressText);
      const int32_t run =
          RunAndTakeOver(PovFilmCommandLine(povray, scene.scenePath, scene.SettingsPath(), framesBase),
                         std::filesystem::path(scene.scenePath).parent_path().string(), framesBase, frames, takeOver,
                         host);
      host.CloseProgress();
      if (preview) host.ClosePreview();
      if (takeOver.message != 0) {
        message = takeOver.message;
        text = takeOver.text;
      } else if (run < 0) {
        message = kRenderFailed;
      } else if (run == 1) {
        message = kQuietCancel;
      }
    }
    // A cancelled film keeps the frames taken over; a failed one is gone.
    if (avi && (message == 0 || message == kQuietCancel)) {
      const int32_t closed = film.FileClose();
      if (closed != 0) {
        message = closed;
        text = aviPath;
      }
    } else if (avi) {
      film.FileDiscard();
    }
    if (message == 0 && choice == 2 && avi) host.SendFile(aviPath);
  }
  HILFSLINLOES();
  if (message > 1 && message != kAviCancelled) {
    if (GetPendingErrorId() != message) SetPendingError(message, 0, text);
    ShowPendingError();
  }
  if (Parameter* p = FindParameter(kFilmName)) p->SetText("");
  return message;
}
