// A POV-Ray run in strips: the command line, the crop, the picture put
// together from the strips, the progress, the cancel.

#include "PovRunEnv.h"

#include "commands/pov/PovRayRun.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

TEST(PovRayRun, SizeTextCropAndProgressLines) {
  TempFile scene("szene", ".pov");
  scene.Put("// Output-Options\n  /* off-axis  \n+W400 +H162 +SC0.499000 +EC1.000000 +SR0.000000 +ER1.000000\n");
  EXPECT_EQ(PovSizeText(scene.Name(), 1, 2), "+W400 +H162 +SC0.499000 +EC1.000000 +SR0.000000 +ER1.000000");
  scene.Put("/* off-axis\n");
  EXPECT_EQ(PovSizeText(scene.Name(), 1, 2), "");
  scene.Put("camera {}\n");
  EXPECT_EQ(PovSizeText(scene.Name(), 10, 20), "+W10 +H20");

  struct Case {
    const char* text;
    PovCrop crop;
  } cases[] = {
      {"+W400 +H162 +SC0.499000 +EC1.000000 +SR0.000000 +ER1.000000", {400, 162, 0, 162, 199, 400}},
      {"+W80 +H60 +SR16 +ER30 +SC11 +EC40", {80, 60, 15, 30, 10, 40}},
      {"+W80 +H60", {80, 60, 0, 60, 0, 80}},
  };
  for (const Case& c : cases) {
    const PovCrop got = ParsePovCrop(c.text);
    EXPECT_EQ(
        (std::vector<int32_t>{got.width, got.height, got.row0, got.row1, got.column0, got.column1}),
        (std::vector<int32_t>{c.crop.width, c.crop.height, c.crop.row0, c.crop.row1, c.crop.column0, c.crop.column1}))
        << c.text;
  }

  // The strip of rows 40 to 59 of 80: its pixels' share places the whole
  // picture's progress.
  int32_t state = 1;
  float progress = 0;
  ParsePovProgressLine("==== [Parsing...] =====", state, progress, 40, 20, 80);
  EXPECT_EQ(state, 2);
  ParsePovProgressLine("Rendered 250 of 1000 pixels (25%)", state, progress, 40, 20, 80);
  EXPECT_EQ(state, 3);
  EXPECT_FLOAT_EQ(progress, 45.0f / 80);
  ParsePovProgressLine("Rendering line 1 of 20", state, progress, 40, 20, 80);
  EXPECT_FLOAT_EQ(progress, 45.0f / 80);
  ParsePovProgressLine("Warnung", state, progress, 40, 20, 80);
  EXPECT_FLOAT_EQ(progress, 45.0f / 80);
}

// The strips together make the crop of POV-Ray's picture, row by row and
// column by column; each strip's file is gone afterwards, and the progress
// reached the whole picture.
TEST(PovRayRun, StripsMakeTheCroppedPicture) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  TempDir folder("povrun");
  std::ofstream(folder / "haus.pov") << "/* off-axis\n+W90 +H41 +SC0.2 +EC0.75 +SR0.1 +ER0.9\n";
  struct Seen {
    float last = 0;
    int32_t polls = 0, state = 0;
  } seen;
  const int32_t r = RunPovRayStrips(
      folder.Path().string(), "haus", 1, 1,
      [](int32_t state, float progress, void* c) {
        auto* s = static_cast<Seen*>(c);
        s->last = progress;
        s->state = std::max(s->state, state);
        ++s->polls;
        return 0;
      },
      &seen, 5);
  EXPECT_EQ(r, 0);
  const Targa t = ReadTarga(folder / "haus.tga");
  ASSERT_EQ(t.width, 67 - 18);
  ASSERT_EQ(t.height, 36 - 4);
  EXPECT_EQ(t.bits, 32);
  EXPECT_EQ(t.descriptor, 0x28);
  ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.width) * t.height * 4);
  for (int32_t y = 0; y < t.height; ++y)
    for (int32_t x = 0; x < t.width; ++x) {
      const uint8_t* p = t.At(x, y);
      ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{x + 18, y + 4, 128, 255}))
          << x << ", " << y;
    }
  const auto runs = fake.Runs();
  EXPECT_GE(runs.size(), 2u);
  for (const auto& run : runs) {
    EXPECT_NE(std::find(run.begin(), run.end(), "-D"), run.end());
    EXPECT_NE(std::find(run.begin(), run.end(), "+UA"), run.end());
    // The scene by a name of the run's own folder, relative to the folder.
    const auto scene = std::find_if(run.begin(), run.end(), [](const std::string& a) { return a.rfind("+I", 0) == 0; });
    ASSERT_NE(scene, run.end());
    EXPECT_EQ(scene->rfind("+I\"~povlauf-", 0), 0u) << *scene;
    EXPECT_EQ(scene->find(folder.Path().string()), std::string::npos) << *scene;
  }
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_TRUE(e.path().filename() == "haus.pov" || e.path().filename() == "haus.tga") << e.path();
  EXPECT_EQ(seen.state, 3);
  EXPECT_GT(seen.polls, 0);
}

// Two runs of one scene name in one folder, the second (another copy of the
// program, say) writing its scene anew and rendering while the first one
// renders: each makes its own picture whole, the second's replaces the
// picture when it ends and the first's when it ends, and neither leaves a
// file behind.
TEST(PovRayRun, TwoRunsOfOneSceneNameKeepEachItsOwnPicture) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  TempDir folder("povtwo");
  std::ofstream(folder / "Tirk3D.pov") << "/* off-axis\n+W40 +H40\n";
  struct Second {
    std::filesystem::path folder;
    bool ran = false;
    int32_t result = -1;
    Targa picture;
  } second;
  second.folder = folder.Path();
  ScopedEnv slow("FAKE_POVRAY_STEP_MS", "20");
  const int32_t first = RunPovRayStrips(
      folder.Path().string(), "Tirk3D", 1, 1,
      [](int32_t state, float, void* c) {
        auto& b = *static_cast<Second*>(c);
        if (b.ran || state < 3) return 0;
        b.ran = true;
        // The other copy writes its scene as the scene writer does: beside,
        // then renamed over the first one's.
        std::ofstream(b.folder / "neu.tmp") << "/* off-axis\n+W30 +H20\n";
        std::filesystem::rename(b.folder / "neu.tmp", b.folder / "Tirk3D.pov");
        b.result = RunPovRayStrips(b.folder.string(), "Tirk3D", 1, 1, nullptr, nullptr, 5);
        b.picture = ReadTarga(b.folder / "Tirk3D.tga");
        return 0;
      },
      &second, 5);
  ASSERT_TRUE(second.ran);
  EXPECT_EQ(second.result, 0);
  EXPECT_EQ(first, 0);
  const auto whole = [](const Targa& t, int32_t w, int32_t h) {
    if (t.width != w || t.height != h || t.pixels.size() != static_cast<size_t>(w) * h * 4) return false;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const uint8_t* p = t.At(x, y);
        if (p[0] != x || p[1] != y || p[2] != 128 || p[3] != 255) return false;
      }
    return true;
  };
  EXPECT_TRUE(whole(second.picture, 30, 20)) << "the second run's picture";
  EXPECT_TRUE(whole(ReadTarga(folder / "Tirk3D.tga"), 40, 40)) << "the first run's picture";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder.Path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Tirk3D.pov", "Tirk3D.tga"}));
}

// A cancel ends the running POV-Ray at once and starts no further strip;
// no strip file stays. A POV-Ray that fails ends the run as a failure; a
// missing one starts nothing.
TEST(PovRayRun, CancelFailureAndMissingProgram) {
  FakePovRay fake;
  ASSERT_TRUE(fake.Found());
  TempDir folder("povcancel");
  std::ofstream(folder / "haus.pov") << "/* off-axis\n+W40 +H40\n";
  {
    // Uncancelled the stand-in would run five minutes.
    ScopedEnv slow("FAKE_POVRAY_STEP_MS", "30000");
    const auto start = std::chrono::steady_clock::now();
    // Cancelled once the stand-in has noted its start.
    struct Cancel {
      std::filesystem::path log;
      int32_t polls = 0;
    } cancel{fake.bin / "runs.txt"};
    EXPECT_EQ(RunPovRayStrips(
                  folder.Path().string(), "haus", 1, 1,
                  [](int32_t, float, void* c) {
                    auto& k = *static_cast<Cancel*>(c);
                    return ++k.polls >= 2 && FakePovRay::NotedRun(k.log) ? 1 : 0;
                  },
                  &cancel, 20),
              0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    const auto runs = fake.Runs();
    ASSERT_EQ(runs.size(), 1u);
    const pid_t pid = std::stoi(runs[0][0]);
    EXPECT_NE(::kill(pid, 0), 0) << "POV-Ray still runs";
  }
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(e.path().filename().string().find("~strip"), std::string::npos) << e.path();

  std::filesystem::remove(fake.bin / "runs.txt");
  {
    ScopedEnv fail("FAKE_POVRAY_FAIL", "1");
    EXPECT_EQ(RunPovRayStrips(folder.Path().string(), "haus", 1, 1, nullptr, nullptr, 5), 2);
  }
  EXPECT_EQ(fake.Runs().size(), 1u);
  EXPECT_EQ(ReadTarga(folder / "haus.tga").pixels.size(), 0u);

  std::filesystem::remove(fake.bin / "povray");
  EXPECT_TRUE(BuildPovCommandLine(folder.Path().string(), "haus", 1, 1).empty());
  EXPECT_EQ(RunPovRayStrips(folder.Path().string(), "haus", 1, 1, nullptr, nullptr, 5), 1);
}

}  // namespace
