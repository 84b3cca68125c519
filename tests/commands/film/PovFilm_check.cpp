// A film of the sample house rendered by the real POV-Ray: three frames of
// a small picture, each taken over into the AVI (which ffprobe reads), as
// "<frame name>.bmp" into the picture folder and into the preview, the
// progress counting the frames up to 100; also for a film whose name
// POV-Ray cannot read (umlauts, double quotes).

#include "graphics/pov/PovSceneEnv.h"

#include <algorithm>

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/film/FindPovRay.h"
#include "commands/film/FilmHost.h"
#include "commands/film/PovFilmProduction.h"
#include "commands/film/QuietFilmHost.h"
#include "io/film/AviFile.h"
#include "model/film/FilmPfad.h"
#include "params/Parameter.h"
#include "store/PktMem.h"
#include "tests/model/film/StraightWalk.h"
#include "tests/support/RunCapture.h"
#include "tests/app/TempFolders.h"
#include "tests/support/KeptBoxes.h"

namespace {

// Records the progress and the preview's captions.
class QuietHost : public QuietFilmHost {
 public:
  void SetProgress(int32_t percent) override { progress.push_back(percent); }
  void OpenPreview(const std::string&, const avi::BitmapInfoHeader&, const uint8_t*) override { ++previews; }
  void UpdatePreview(const std::string& caption) override { captions.push_back(caption); }
  std::vector<int32_t> progress;
  std::vector<std::string> captions;
  int previews = 0;
};

using PovFilm = PovSceneTest;

TEST_F(PovFilm, HouseFilmOfThreeFramesRendersIntoTheAvi) {
  if (FindPovRay().empty()) GTEST_SKIP() << "no POV-Ray";
  // A film folder whose name POV-Ray would take for several words and
  // switches were it given the name.
  const std::filesystem::path dir = folder.Path() / "Filme mit Blank; +W9 -D";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_TEST_DATA_DIR) / "../../samples/haus.3d"));
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  for (int32_t p = 1; p <= PktMemCount(); ++p) {
    if (PKTGETREF(p) <= 0) continue;
    Punkt3D q;
    PktMemGetPunkt(p, q);
    const double c[3] = {q.x, q.y, q.z};
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
  }
  ASSERT_LT(lo[0], hi[0]);
  const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2, span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
  const FilmPfad path = StraightWalkTowards(cx, cy, span);
  SetParInt(5143, 32);
  SetParInt(5144, 24);
  SetParInt(5589, 2);
  SetParInt(5592, 2);
  SetParInt(5593, 2);
  SetParInt(5785, 2);
  SetParInt(5763, 1);
  FindParameter(5590)->SetDouble(span);
  for (const std::string name : {"hausfilm", "Küche Süd \"1\""}) {
    SCOPED_TRACE(name);
    FindParameter(5597)->SetText(name);
    const std::string previous = GetPfad(46);
    SetPfad(46, dir.string());
    RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
    QuietHost host;
    const int32_t result = MakePovFilm(path, output, host);
    SetPfad(46, previous);
    ASSERT_EQ(result, 0) << Slurp(dir / "povout.txt");
    const std::filesystem::path film = dir / (name + ".AVI");
    avi::Reader reader;
    ASSERT_EQ(reader.Open(film), avi::Reader::kOk);
    ASSERT_EQ(reader.Frames(), 3u);
    std::vector<uint8_t> first, last;
    ASSERT_TRUE(reader.ReadFrame(0, first, 1 << 20));
    ASSERT_TRUE(reader.ReadFrame(2, last, 1 << 20));
    EXPECT_NE(first, last);
    int status = -1;
    const std::string probe = RunCapture({"/usr/bin/ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                          "stream=width,height,nb_read_frames", "-of", "default=nw=1", film.string()},
                                         status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(probe.find("width=32"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=3"), std::string::npos) << probe;

    // The pictures under the frames' names, each the frame of the film.
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(dir / (name + "_bmp")))
      pictures.push_back(entry.path().filename().string());
    std::sort(pictures.begin(), pictures.end());
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(host.captions, pictures);
    EXPECT_EQ(host.previews, 1);
    for (const std::string& picture : pictures) {
      EXPECT_EQ(std::filesystem::path(picture).extension(), ".bmp") << picture;
      EXPECT_EQ(picture.rfind(name + "_frame", 0), 0u) << picture << ": named after the film";
    }
    const std::string bmp = Slurp(dir / (name + "_bmp") / pictures.back());
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54, bmp.end()), last);
    // No frame file of POV-Ray's stays beside the scene.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(entry.path().string().find("_frame"), std::string::npos) << entry.path();
    ASSERT_FALSE(host.progress.empty());
    EXPECT_TRUE(std::is_sorted(host.progress.begin(), host.progress.end()));
    EXPECT_EQ(host.progress.back(), 100);
  }
}

// A POV-Ray the settings name but that is not there: message 10421 naming
// it, before the film's name is asked; no film, no scene.
TEST_F(PovFilm, APovRayOfTheSettingsThatIsMissingIsTold) {
  TempFolders folders;
  ResetSettingsFilesForTest();
  ResetSettingsForTest();
  InitSettingsFiles();
  BindAppProfile(ProgramIniPath);
  const std::string missing = folder.Path().string() + "/fehlt/povray";
  ASSERT_TRUE(IniWriteString("Einstellungen", "PovRay", missing));
  ASSERT_EQ(FindPovRay(), missing);
  struct AskingHost : QuietFilmHost {
    int32_t ChooseAviFile() override {
      ++asked;
      return 1;
    }
    int asked = 0;
  } host;
  SetParInt(5592, 2);
  FindParameter(5597)->SetText("fehlfilm");
  const std::string previous = GetPfad(46);
  SetPfad(46, folder.Path().string());
  RecordingOutput output(101, 81, Box(-4, -3, 6, 5));
  KeptBoxes boxes;
  const int32_t result = MakePovFilm(StraightWalkTowards(0, 0, 10), output, host);
  SetPfad(46, previous);
  IniWriteString("Einstellungen", "PovRay", std::nullopt);
  ResetSettingsForTest();
  ResetSettingsFilesForTest();
  EXPECT_EQ(result, 10421);
  EXPECT_EQ(host.asked, 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find(missing + "\nPOV-Ray ist nicht"), std::string::npos) << boxes.texts[0];
  EXPECT_FALSE(std::filesystem::exists(folder / "fehlfilm.AVI"));
  EXPECT_FALSE(std::filesystem::exists(folder / "fehlfilm.pov"));
}

}  // namespace
