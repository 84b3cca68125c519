// The sample house through the real POV-Ray: its scene parses and renders,
// the building's silhouette in POV-Ray's picture is the one the real-time
// view draws from the same camera, and a cancel ends POV-Ray.

#include "../PbufferSurface.h"
#include "PovSceneEnv.h"

#include "app/film/FindPovRay.h"
#include "commands/pov/PovRayRun.h"
#include "engine/GlContextFixture.h"
#include "graphics/MPic32.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/Ogl3D.h"
#include "kernel/central_views.h"
#include "kernel/views.h"
#include "model/pov/PovRadiositySettings.h"
#include "params/ParamIds.h"

#include <dirent.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "tests/graphics/ModelDumpOps.h"
#include "tests/support/SamplesDir.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

vexatest::GlContext& Context() { return vexatest::ProcessContext<kWidth, kHeight>(); }

// Any POV-Ray whose command line names the file, working in the folder.
bool ProcessNames(const std::string& text, const std::filesystem::path& folder) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  bool found = false;
  while (dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    // A process that ends while its line is read fails the read, which the
    // stream's buffer reports by throwing: such a process names nothing.
    std::string line;
    try {
      std::ifstream in(std::string("/proc/") + e->d_name + "/cmdline", std::ios::binary);
      line.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;
    }
    if (line.find(text) == std::string::npos || line.find("povray") == std::string::npos) continue;
    std::error_code ec;
    if (std::filesystem::read_symlink(std::string("/proc/") + e->d_name + "/cwd", ec) == folder) found = true;
  }
  ::closedir(proc);
  return found;
}

class PovRayHouse : public PovSceneTest {
 protected:
  void SetUp() override {
    PovSceneTest::SetUp();
    InstallModelDumpOps();
    ASSERT_TRUE(Context().valid()) << Context().error();
    ASSERT_FALSE(FindPovRay().empty()) << "Debian's povray is installed by the setup";
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
    // A perspective from south-west above onto the house, its picture
    // plane one unit in front of the eye: the real-time view shows only
    // what lies behind the picture plane, POV-Ray all in front of the eye.
    services_.doubleParams.push_back({32, 3.0});
    const double eye[3] = {-14, -17, 9}, centre[3] = {4, 3, 2.5};
    const double d = std::hypot(centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]);
    const double target[3] = {eye[0] + (centre[0] - eye[0]) / d, eye[1] + (centre[1] - eye[1]) / d,
                              eye[2] + (centre[2] - eye[2]) / d};
    PERSAUFBAU(eye, target, 1.0);
    SetParInt(kParViewKind, 6);
    int32_t kind = 0;
    double front = 0, back = 0, e[3] = {0, 0, 0};
    GETPROJPAR(kind, front, back, e);
    ASSERT_EQ(kind, 1);
    window = Box(e[0] - 0.32, e[1] - 0.24, e[0] + 0.32, e[1] + 0.24);
  }
  Box window;
};

TEST_F(PovRayHouse, SceneRendersWithTheRealTimeViewsSilhouette) {
  SetPfad(1, TIRK_DATA_DIR);  // the program's "TirkPov.inc" goes into the scene
  RecordingOutput output(kWidth, kHeight, window);
  const std::vector<std::string> lines = Write(output);
  ASSERT_GE(Find(lines, "// TirkPov.inc"), 0);
  int32_t p0[2], p1[2];
  const double lo[2] = {window.xmin, window.ymin}, hi[2] = {window.xmax, window.ymax};
  output.DeviceFromWorld(p0, lo);
  output.DeviceFromWorld(p1, hi);
  const int32_t w = p1[0] + 1 - p0[0], h = p1[1] + 1 - p0[1];
  ASSERT_LE(w, kWidth);
  ASSERT_LE(h, kHeight);
  const std::string folderName = folder.Path().string();
  ASSERT_EQ(RunPovRayStrips(folderName, "Tirk3D", w, h, nullptr, nullptr, 50), 0);
  std::ifstream tga(folder / "Tirk3D.tga", std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(tga)), std::istreambuf_iterator<char>());
  ASSERT_GE(data.size(), 18u);
  const int32_t tw = data[12] | data[13] << 8, th = data[14] | data[15] << 8;
  ASSERT_EQ(data.size(), 18u + static_cast<size_t>(tw) * th * 4) << "POV-Ray rendered every strip";
  ASSERT_NEAR(tw, w, 1);
  ASSERT_NEAR(th, h, 1);

  // The real-time view of the same window, drawn directly.
  RecordingDrawServices services;
  // On a magenta background, which no face of the house shows.
  services.params = {{5779, 1}, {5031, 6}, {5217, 2}, {5101, 255}, {5102, 0}, {5103, 255}, {5731, 100}};
  vexatest::PbufferSurface surface{Context()};
  Ogl3D view;
  view.Attach(&surface);
  ASSERT_EQ(view.IsActive(), 1);
  view.SetupView(window, 0, 0, w - 1, h - 1, 0);
  ASSERT_EQ(view.BuildScene(), 1);
  // The view's depth range over the house (the test's kernel services
  // measure no extent).
  ANSBOXSTART(0, 0, 0);
  for (int i = 1; i < 8; ++i) ANSBOXPKT(i & 1 ? 8.0 : 0.0, i & 2 ? 6.3 : 0.0, i & 4 ? 8.0 : 0.0);
  view.SetupCamera(nullptr);
  MPic32 picture;
  ASSERT_EQ(picture.Create(w, h), 1);
  view.RenderToPicture(picture, 0, 0, w - 1, h - 1, false);
  view.Detach();
  const uint8_t* px = picture.Bits();
  const auto realtime = [&](int32_t x, int32_t y) {
    // Rows of the picture count from the bottom.
    const uint8_t* p = px + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return std::abs(p[0] - 255) + p[1] + std::abs(p[2] - 255) > 24;
  };
  const auto pov = [&](int32_t x, int32_t y) {
    if (x >= tw || y >= th) return false;
    return data[18 + (static_cast<size_t>(y) * tw + x) * 4 + 3] >= 128;
  };
  int32_t both = 0, either = 0, inPov = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool a = pov(x, y), b = realtime(x, y);
      both += a && b;
      either += a || b;
      inPov += a;
    }
  ASSERT_GT(inPov, w * h / 20) << "the house is in the picture";
  EXPECT_LT(inPov, w * h * 9 / 10) << "and not all of it";
  const double iou = static_cast<double>(both) / either;
  std::printf("silhouette IoU %.3f (%d of %d pixels)\n", iou, both, either);
  EXPECT_GE(iou, 0.9);
}

// A cancel while POV-Ray renders ends it at once; no strip file stays.
TEST_F(PovRayHouse, CancelEndsPovRayAndLeavesNoStripFile) {
  SetParInt(kParPovRadiosity, 2);
  SetParInt(kParPovRadiosityQuality, 4);
  PovRadiositySettings s;
  s.SetPreset(4);
  s.count = 1600;
  s.ToParameters(5816);
  RecordingOutput output(kWidth, kHeight, window);
  ASSERT_FALSE(Write(output).empty());
  const std::string folderName = folder.Path().string();
  // The cancel comes as soon as POV-Ray is seen rendering (on a busy
  // machine its start takes a while), or after a minute without it.
  // This run's POV-Ray works in the folder and names the scene in the run's
  // own folder beside it.
  struct Wait {
    std::filesystem::path folder;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cancelled;
    bool sawPovRay = false;
  } wait;
  wait.folder = folder.Path();
  ASSERT_EQ(RunPovRayStrips(
                folderName, "Tirk3D", 4 * kWidth, 4 * kHeight,
                [](int32_t, float, void* c) {
                  auto* w = static_cast<Wait*>(c);
                  if (!w->sawPovRay) w->sawPovRay = ProcessNames("/szene.pov", w->folder);
                  if (!w->sawPovRay && std::chrono::steady_clock::now() - w->start < std::chrono::seconds(60)) return 0;
                  if (w->cancelled == std::chrono::steady_clock::time_point{})
                    w->cancelled = std::chrono::steady_clock::now();
                  return 1;
                },
                &wait, 50),
            0);
  ASSERT_TRUE(wait.sawPovRay) << "POV-Ray was not seen rendering within a minute";
  EXPECT_LT(std::chrono::steady_clock::now() - wait.cancelled, std::chrono::seconds(30));
  EXPECT_FALSE(ProcessNames("/szene.pov", folder.Path())) << "POV-Ray still runs";
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(e.path().filename().string().find("~"), std::string::npos) << e.path();
}

// A progress call that throws ends the run as a cancel does before the
// exception reaches the caller: POV-Ray stopped, the worker waited for,
// no strip file left.
TEST_F(PovRayHouse, ProgressThatThrowsStopsPovRayFirst) {
  RecordingOutput output(kWidth, kHeight, window);
  ASSERT_FALSE(Write(output).empty());
  const std::string folderName = folder.Path().string();
  EXPECT_THROW(RunPovRayStrips(
                   folderName, "Tirk3D", 4 * kWidth, 4 * kHeight,
                   [](int32_t, float, void*) -> int32_t { throw std::runtime_error("progress"); }, nullptr, 50),
               std::runtime_error);
  EXPECT_FALSE(ProcessNames("/szene.pov", folder.Path())) << "POV-Ray still runs";
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(e.path().filename().string().find("~"), std::string::npos) << e.path();
}

}  // namespace
