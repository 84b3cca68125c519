// The engine's photo rendering of a scene file by POV-Ray: its results,
// POV-Ray's switches, the picture and the callback that ends it.

#include "APIs/TirkAPI.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class PhotoJob : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeFreshFolder("tirkphoto").string();
    ASSERT_FALSE(folder.empty());
    fake = TIRK_FAKE_POVRAY;
    ::setenv("FAKE_POVRAY_LOG", (folder + "/runs.txt").c_str(), 1);
    if (const char* p = std::getenv("PATH")) oldPath = p;
    ::setenv("PATH", "", 1);
    job.folder = folderWithSlash.assign(folder + "/").c_str();
    job.sceneName = "szene";
    job.povrayPath = fake.c_str();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    ::unsetenv("FAKE_POVRAY_LOG");
    ::unsetenv("FAKE_POVRAY_STEP_MS");
    std::filesystem::remove_all(folder);
  }
  void Scene(const std::string& text) { std::ofstream(folder + "/szene.pov") << text; }
  std::vector<std::string> LastRun() {
    std::ifstream in(folder + "/runs.txt");
    std::string line, last;
    while (std::getline(in, line)) last = line;
    std::istringstream words(last);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  std::string folder, folderWithSlash, fake, oldPath;
  tirkphoto_param job;
};

TEST_F(PhotoJob, ResultsOfJobsThatCannotRun) {
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_NO_SCENE);
  Scene("camera {}\n");
  const std::string gone = folder + "/fehlt";
  job.folder = gone.c_str();
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_NOT_STARTED);
  job.folder = folderWithSlash.c_str();
  const std::string missing = folder + "/povray";
  job.povrayPath = missing.c_str();
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_POVRAY_MISSING);
  job.povrayPath = nullptr;  // and none on the (empty) search path
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_NO_POVRAY);
  EXPECT_EQ(tirkphoto_render_scenefile(nullptr), TIRKPHOTO_NOT_STARTED);
}

TEST_F(PhotoJob, SwitchesOfTheSceneAndThePicture) {
  ASSERT_FALSE(fake.empty());
  // A "camera" line before the marker keeps the job's own size.
  Scene("camera\n/* off-axis\n+W9 +H9\n");
  job.antialiasThreshold = -1;
  std::ofstream(folder + "/povout.txt") << "alt";
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_OK);
  std::vector<std::string> run = LastRun();
  EXPECT_TRUE(Has(run, "+W800") && Has(run, "+H600"));
  EXPECT_TRUE(Has(run, "+A0.000000"));
  // It works in the folder: the names relative to it, in POV-Ray's quotes.
  EXPECT_TRUE(Has(run, "+L.") && Has(run, "+L\".\""));
  EXPECT_TRUE(Has(run, "-D") && Has(run, "+FT") && Has(run, "+UA"));
  EXPECT_TRUE(Has(run, "+I\"szene.pov\"") && Has(run, "+O\"szene.tga\""));
  for (const std::string& a : run) EXPECT_EQ(a.find(folder), std::string::npos) << a;
  EXPECT_FALSE(std::filesystem::exists(folder + "/povout.txt"));
  EXPECT_EQ(std::filesystem::file_size(folder + "/szene.tga"), 18u + 800 * 600 * 4);

  Scene("// Output-Options\n/* off-axis\n+W30 +H20 +SC0.1 +EC0.9\n");
  job.antialiasThreshold = 3.5f;
  job.includePath = nullptr;
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_OK);
  run = LastRun();
  EXPECT_TRUE(Has(run, "+W30") && Has(run, "+H20") && Has(run, "+SC0.1") && Has(run, "+EC0.9"));
  EXPECT_TRUE(Has(run, "+A0.999999"));
  EXPECT_TRUE(Has(run, "+L."));
}

// POV-Ray itself renders a scene whose folder and name hold blanks, ";"
// and "=": the names reach it whole. A name it cannot read (a double
// quote) is not given to it.
TEST_F(PhotoJob, RealPovRayTakesNamesWithBlanksSemicolonsAndEquals) {
  const char* povray = "/usr/bin/povray";
  if (::access(povray, X_OK) != 0) GTEST_SKIP() << "no POV-Ray";
  const std::string odd = folder + "/Mappe mit; a=b";
  std::filesystem::create_directory(odd);
  const std::string withSlash = odd + "/";
  job.folder = withSlash.c_str();
  job.sceneName = "Haus A=1; B";
  job.povrayPath = povray;
  job.width = 8;
  job.height = 6;
  std::ofstream(odd + "/Haus A=1; B.pov") << "camera { location <0, 0, -3> look_at <0, 0, 0> }\n"
                                              "light_source { <2, 4, -3> color rgb 1 }\n"
                                              "sphere { 0, 1 pigment { color rgb <1, 0, 0> } }\n";
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_OK);
  std::ifstream in(odd + "/Haus A=1; B.tga", std::ios::binary);
  const std::string tga((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(tga.size(), 18u + 8 * 6 * 4);
  EXPECT_EQ(static_cast<unsigned char>(tga[12]) | static_cast<unsigned char>(tga[13]) << 8, 8);
  EXPECT_EQ(static_cast<unsigned char>(tga[14]) | static_cast<unsigned char>(tga[15]) << 8, 6);
  EXPECT_EQ(static_cast<unsigned char>(tga[16]), 32);

  const std::string quoted = "Haus \"C\"";
  std::ofstream(odd + "/" + quoted + ".pov") << "camera {}\n";
  job.sceneName = quoted.c_str();
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_NOT_STARTED);
  EXPECT_FALSE(std::filesystem::exists(odd + "/" + quoted + ".tga"));
}

// A callback that answers 1 ends POV-Ray (here at its second call, when
// POV-Ray has started); the job still ran.
TEST_F(PhotoJob, CallbackEndsPovRay) {
  ASSERT_FALSE(fake.empty());
  Scene("/* off-axis\n+W20 +H20\n");
  // Uncancelled the stand-in would run five minutes.
  ::setenv("FAKE_POVRAY_STEP_MS", "30000", 1);
  static int calls = 0;
  calls = 0;
  job.callback = [](const tirkphoto_info* info) {
    EXPECT_EQ(info->state, 2);
    return ++calls >= 2 ? 1 : 0;
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_OK);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  const std::vector<std::string> run = LastRun();
  ASSERT_FALSE(run.empty());
  EXPECT_NE(::kill(std::stoi(run[0]), 0), 0);
  EXPECT_FALSE(std::filesystem::exists(folder + "/szene.tga"));
}

// A callback that throws ends POV-Ray and the job's reader before the job
// answers its failure: nothing runs on, the program goes on.
TEST_F(PhotoJob, CallbackThatThrowsEndsPovRay) {
  ASSERT_FALSE(fake.empty());
  Scene("/* off-axis\n+W20 +H20\n");
  ::setenv("FAKE_POVRAY_STEP_MS", "30000", 1);
  // At its second call, when POV-Ray has started.
  static int calls = 0;
  calls = 0;
  job.callback = [](const tirkphoto_info*) -> int {
    if (++calls >= 2) throw std::runtime_error("callback");
    return 0;
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tirkphoto_render_scenefile(&job), TIRKPHOTO_NOT_STARTED);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  const std::vector<std::string> run = LastRun();
  ASSERT_FALSE(run.empty());
  EXPECT_NE(::kill(std::stoi(run[0]), 0), 0);
}

}  // namespace
