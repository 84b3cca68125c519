// The raster threads of Mesa's software renderer: how many the program asks
// for before its first context, and that the picture does not depend on
// them (each count is drawn in a process of its own, as the renderer reads
// the count once, when it starts).

#include "engine/GlContextFixture.h"

#include "APIs/TirkAPI.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

// The variable as it stood, put back when the test ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~SavedVariable() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(RasterThreads, OneProcessorIsKeptForTheDrawingThreadFromEightProcessorsOn) {
  const struct { int32_t processors, threads; } cases[] = {{1, 0}, {2, 0}, {4, 0}, {7, 0}, {8, 7}, {14, 13}, {64, 63}};
  for (const auto& c : cases) EXPECT_EQ(softwareRasterThreads(c.processors), c.threads) << c.processors;
}

TEST(RasterThreads, AreTakenFromTheProcessorsThisProcessMayUseAndLeaveTheUsersChoice) {
  SavedVariable saved("LP_NUM_THREADS");
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  if (CPU_COUNT(&all) < 9) GTEST_SKIP() << "fewer than 9 processors";
  // Nine of the processors allowed, then four.
  const auto allow = [&](int count) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some), ++taken;
    return sched_setaffinity(0, sizeof some, &some) == 0;
  };
  ASSERT_TRUE(allow(9));
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(prepareSoftwareRenderer(), 8);
  ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "8");

  ASSERT_TRUE(allow(4));
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(prepareSoftwareRenderer(), 0);
  EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);

  setenv("LP_NUM_THREADS", "5", 1);
  EXPECT_EQ(prepareSoftwareRenderer(), 0);
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "5");
  sched_setaffinity(0, sizeof all, &all);
}

constexpr int kWidth = 320;
constexpr int kHeight = 200;
const char* const kPictureFile = "TIRK_RASTER_PICTURE";

// A rolling landscape of 32,000 lit triangles in three colours, as the
// real-time view draws it: more than one piece handed to the renderer.
void buildLandscape() {
  tirk_set_triangle_count_limit(1000000);
  const float colours[3][3] = {{0.8f, 0.3f, 0.2f}, {0.2f, 0.6f, 0.3f}, {0.3f, 0.4f, 0.9f}};
  const double tex[6] = {0, 0, 1, 0, 1, 1};
  auto height = [](double x, double y) { return 1.5 * std::sin(x * 0.21) * std::cos(y * 0.17); };
  for (int r = 0; r < 80; ++r) {
    for (int c = 0; c < 200; ++c) {
      const double x0 = -10 + c * 0.1, x1 = x0 + 0.1;
      const double y0 = 2 + r * 0.5, y1 = y0 + 0.5;
      const double t1[9] = {x0, y0, height(x0, y0), x1, y0, height(x1, y0), x1, y1, height(x1, y1)};
      const double t2[9] = {x0, y0, height(x0, y0), x1, y1, height(x1, y1), x0, y1, height(x0, y1)};
      const float* rgb = colours[(r + c / 20) % 3];
      tirk_add_triangle(r, t1, nullptr, tex, rgb, 0.0f, nullptr, 0x22);
      tirk_add_triangle(r, t2, nullptr, tex, rgb, 0.0f, nullptr, 0x22);
    }
  }
}

// Colour and depth of the frame.
void appendFrame(std::vector<char>& out) {
  std::vector<char> colour(static_cast<size_t>(kWidth) * kHeight * 4);
  std::vector<char> depth(static_cast<size_t>(kWidth) * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
  glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
  out.insert(out.end(), colour.begin(), colour.end());
  out.insert(out.end(), depth.begin(), depth.end());
}

int rasterThreadsRunning() {
  int threads = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("llvmpipe-", 0) == 0) ++threads;
  }
  return threads;
}

// Run by the test below in a process of its own: the renderer's name and
// raster threads on the first line, then the still view's first frame (every
// triangle), its second (those picked) and a frame of a turned camera.
TEST(RasterThreadsPicture, DISABLED_DrawnForAnotherProcess) {
  const char* path = std::getenv(kPictureFile);
  ASSERT_NE(path, nullptr);
  vexatest::GlContext context(kWidth, kHeight);
  ASSERT_TRUE(context.valid()) << context.error();
  tirk_init();
  tirk_create_dataset();
  tirk_set_viewport(0, 0, kWidth, kHeight);
  tirk_perspective_projection(-0.8, 0.8, -0.5, 0.5, 0.5, 500);
  tirk_background(0.6f, 0.7f, 0.9f);
  buildLandscape();
  std::vector<char> frames;
  for (const double turn : {0.0, 0.0, 0.05}) {
    tirk_set_camera(0, -8, 6, 20 * std::sin(turn), 28 * std::cos(turn) - 8, 0, 0, 0, 1);
    tirk_render_begin(true);
    tirk_render();
    tirk_render_end(false);
    glFinish();
    appendFrame(frames);
  }
  std::ofstream out(path, std::ios::binary);
  out << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << " " << rasterThreadsRunning() << "\n";
  out.write(frames.data(), static_cast<std::streamsize>(frames.size()));
  ASSERT_TRUE(out.good());
  tirk_free();
}

struct Drawn {
  std::string renderer;
  int threads = 0;
  std::string frames;
};

// The frames above drawn by this program in a new process whose renderer
// has the given raster threads.
Drawn drawnInProcessWith(const std::string& threads, const std::string& folder) {
  const std::string path = folder + "/threads-" + threads;
  const pid_t child = fork();
  if (child == 0) {
    setenv("LP_NUM_THREADS", threads.c_str(), 1);
    setenv(kPictureFile, path.c_str(), 1);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    execl("/proc/self/exe", "raster_threads", "--tirk_source=raster_threads_gltest.cpp",
          "--gtest_filter=RasterThreadsPicture.DISABLED_DrawnForAnotherProcess", "--gtest_also_run_disabled_tests",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Drawn drawn;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return drawn;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  const size_t space = line.rfind(' ');
  drawn.renderer = line.substr(0, space);
  drawn.threads = std::atoi(line.c_str() + space + 1);
  drawn.frames.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return drawn;
}

TEST(RasterThreads, PictureAndDepthAreTheSameForEveryCount) {
  std::string folderTemplate = (std::filesystem::temp_directory_path() / "raster-threads-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const std::string folder = folderTemplate;
  const Drawn one = drawnInProcessWith("1", folder);
  ASSERT_FALSE(one.frames.empty()) << "the drawing process failed";
  if (one.renderer.find("llvmpipe") == std::string::npos) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "renderer " << one.renderer << " has no raster threads to choose";
  }
  EXPECT_EQ(one.threads, 1);
  ASSERT_EQ(one.frames.size(), 3u * kWidth * kHeight * 8);
  // The landscape covers a good part of the first frame.
  int landscape = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) landscape += static_cast<uint8_t>(one.frames[4 * i + 2]) != 230;
  EXPECT_GT(landscape, kWidth * kHeight / 5);
  for (const char* threads : {"2", "3", "7", "13"}) {
    const Drawn drawn = drawnInProcessWith(threads, folder);
    EXPECT_EQ(drawn.threads, std::atoi(threads));
    EXPECT_TRUE(drawn.frames == one.frames) << "raster threads " << threads << " drew another picture";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
