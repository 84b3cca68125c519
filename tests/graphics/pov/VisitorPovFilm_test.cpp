// The film scene: no camera of its own but the include of its camera file,
// the film's picture in the output options, the camera arrays of every
// frame, the head light and the animation settings.

#include "PovSceneEnv.h"

#include "graphics/pov/VisitorPovFilm.h"
#include "model/film/FilmPfad.h"
#include "params/Parameter.h"
#include "tests/support/FileSizeLimit.h"
#include "support/FileBytes.h"

#include <filesystem>
#include <iterator>

namespace {

class PovFilmScene : public PovSceneTest {
 protected:
  void SetUp() override {
    PovSceneTest::SetUp();
    previousFilmFolder = GetPfad(46);
    SetPfad(46, folder.Path().string());
    FindParameter(5597)->SetText("rundgang");
    SetParInt(5143, 640);
    SetParInt(5144, 480);
  }
  void TearDown() override {
    SetPfad(46, previousFilmFolder);
    PovSceneTest::TearDown();
  }
  // A straight walk of 2 units.
  static FilmPfad Walk() {
    FilmPfad path;
    path.count = 1;
    PfadElement& e = path.elements[0];
    e.key = PfadGeometrie{1, {0, 0, 1.5}, {2, 0, 1.5}, {}};
    e.angle[0] = e.angle[1] = 1.0;
    path.BuildStraight(0, 0);
    return path;
  }
  std::string previousFilmFolder;
};

TEST_F(PovFilmScene, SceneIncludesItsCamerasAndTheSettingsAnimateThem) {
  RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
  VisitorPovFilm scene;
  ASSERT_EQ(scene.WriteScene(output), 1);
  const std::vector<std::string> lines = Lines(scene.scenePath);
  EXPECT_EQ(scene.scenePath, folder.Path().string() + "/rundgang.pov");
  EXPECT_GE(Find(lines, "+W640 +H480 +SC0.000000 +EC1.000000 +SR0.000000 +ER1.000000"), 0);
  EXPECT_GE(Find(lines, "#include \"rundgang.cam\""), 0);
  EXPECT_LT(Find(lines, "camera"), 0);

  // 5 frames a unit: 11 frames; head light 50 %.
  SetParInt(5589, 10);
  FindParameter(5590)->SetDouble(2.0);
  FindParameter(5280)->SetDouble(50);
  const FilmPfad path = Walk();
  ASSERT_EQ(path.CountFrames(2, 5.0), 11);
  ASSERT_EQ(scene.WriteCameraFile(path, 11), 1);
  const std::vector<std::string> camera = Lines(scene.CameraPath());
  EXPECT_GE(Find(camera, "#declare nc = 10;"), 0);
  EXPECT_GE(Find(camera, "#declare va = array[11]"), 0);
  EXPECT_GE(Find(camera, "#declare va[10] = <2.000000, 0.000000, 1.500000>;"), 0);
  EXPECT_GE(Find(camera, "#declare vb[0] = <1.000000, 0.000000, 1.500000>;"), 0);
  EXPECT_GE(Find(camera, "#declare vw[0] = 57.295780;"), 0);
  EXPECT_GE(Find(camera, "   color rgb <0.50, 0.50, 0.50>"), 0);
  EXPECT_GE(Find(camera, "   right    <1.333333,0,0>"), 0);
  const std::vector<std::string> settings = Lines(scene.SettingsPath());
  EXPECT_GE(Find(settings, " +W640 +H480"), 0);
  EXPECT_GE(Find(settings, " Final_Frame = 11"), 0);
  FindParameter(5280)->SetDouble(0);
  ASSERT_EQ(scene.WriteCameraFile(path, 11), 1);
  EXPECT_LT(Find(Lines(scene.CameraPath()), "// HeadLight"), 0);
}

// The camera and settings files replace what stands under their names
// whole: a link someone put there is replaced, not written through, and a
// write cut short (a full disk) fails with the write's message and leaves
// the previous files as they were, with nothing beside them.
TEST_F(PovFilmScene, CameraFilesNeverWriteThroughALinkAndAFailedWriteKeepsThePreviousOnes) {
  RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
  VisitorPovFilm scene;
  ASSERT_EQ(scene.WriteScene(output), 1);
  const std::filesystem::path cam = scene.CameraPath(), ini = scene.SettingsPath();
  const std::filesystem::path victim = folder / "fremd.txt";
  std::ofstream(victim) << "FREMD";
  std::filesystem::create_symlink(victim, cam);
  std::filesystem::create_symlink(victim, ini);
  const FilmPfad path = Walk();
  ASSERT_EQ(scene.WriteCameraFile(path, 11), 1);
  const auto read = [](const std::filesystem::path& p) {
    return FileBytes(p);
  };
  EXPECT_EQ(read(victim), "FREMD");
  EXPECT_FALSE(std::filesystem::is_symlink(cam));
  EXPECT_FALSE(std::filesystem::is_symlink(ini));
  const std::string camera = read(cam), settings = read(ini);
  ASSERT_GT(camera.size(), 1000u);

  const auto before = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
  FileSizeLimit limit(512);
  ASSERT_TRUE(limit.Set());
  SetParInt(5143, 320);  // another film size: other files
  ClearPendingError();
  const int32_t written = scene.WriteCameraFile(path, 11);
  limit.Lift();
  EXPECT_EQ(written, 0);
  EXPECT_EQ(GetPendingErrorId(), 10090);
  EXPECT_EQ(read(cam), camera);
  EXPECT_EQ(read(ini), settings);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), before);
  ClearPendingError();
}

// The film's sun: straight up at a height of a right angle, along x at
// azimuth and height 0, none without light.
TEST_F(PovFilmScene, SunOfTheFilm) {
  VisitorPovFilm scene;
  double percent = 0, x = 0, y = 0, z = 0;
  FindParameter(5281)->SetDouble(60);
  FindParameter(5776)->SetDouble(0);
  FindParameter(5777)->SetDouble(std::numbers::pi / 2);
  scene.GetSun(percent, x, y, z);
  EXPECT_DOUBLE_EQ(percent, 60);
  EXPECT_EQ(z, 1);
  FindParameter(5777)->SetDouble(0);
  scene.GetSun(percent, x, y, z);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(z, 0, 1e-12);
}

}  // namespace
