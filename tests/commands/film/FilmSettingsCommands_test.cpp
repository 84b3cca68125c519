// The camera values' and film settings' commands: the lens conversion, the
// standard sizes, the frame preview's size, the settings stored with a
// camera path in place, and the dialogs reached through the film windows.

#include <gtest/gtest.h>

#include <cmath>

#include "commands/GraphikInput.h"
#include "commands/film/CmdR_FILM_FILM.h"
#include "commands/film/CmdR_FILM_PFAD.h"
#include "commands/film/FilmHost.h"
#include "commands/film/FilmSettingsCommands.h"
#include "commands/film/QuietFilmHost.h"
#include "io/DrawingTestEnv.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "model/film/FilmSettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmPath.h"
#include "store/KernelText.h"
#include "support/RegisteredDocument.h"

namespace {

constexpr double kDegree = M_PI / 180;

TEST(FilmLens, FocalLengthAndOpeningAngleAreTiedByTheHalfDiagonal) {
  EXPECT_NEAR(OpeningAngleOfFocalLength(50) / kDegree, 46.34, 0.005);
  EXPECT_EQ(FocalLengthOfAngle(46 * kDegree), 50);
  // Rounded to the nearest millimetre, both ends of the ranges.
  EXPECT_EQ(FocalLengthOfAngle(175 * kDegree), 1);
  EXPECT_EQ(FocalLengthOfAngle(1 * kDegree), 2452);
  for (int f : {1, 24, 35, 50, 85, 200, 2452}) EXPECT_EQ(FocalLengthOfAngle(OpeningAngleOfFocalLength(f)), f) << f;
}

TEST(FilmPictureSizes, StandardSizesAndThePreviewDivisor) {
  EXPECT_EQ(FilmStandardSizeIndex(640, 480), 2);
  EXPECT_EQ(FilmStandardSizeIndex(1536, 1152), 7);
  EXPECT_EQ(FilmStandardSizeIndex(700, 500), -1);
  EXPECT_EQ(FilmStandardSizeIndex(480, 640), -1);
  const struct {
    int32_t w, h, k;
  } cases[] = {{800, 600, 2}, {1800, 900, 4}, {450, 450, 1}, {451, 10, 2}, {10, 901, 2}, {10, 902, 3}, {1, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(FilmPreviewDivisor(c.w, c.h), c.k) << c.w << " x " << c.h;
}

class RecordingHost : public QuietFilmHost {
 public:
  int32_t ChooseAviFile() override { return 0; }
  int32_t RunCameraParameters(int32_t id) override {
    dialogs.push_back(id);
    return 1;
  }
  int32_t RunFilmSettings(bool pathCurrent) override {
    sheetWithPath = pathCurrent;
    // The user renames the path and changes the frame rate on the sheet.
    FindParameter(5142)->SetText("Abendrunde");
    SetParInt(5589, 25);
    return store;
  }
  std::vector<int32_t> dialogs;
  bool sheetWithPath = false;
  int32_t store = 0;
};

class FilmSettingsCommands : public RegisteredDocumentOn<DrawingFileTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    previousHost = SetFilmHost(&host);
    FindParameter(5142)->SetText("Rundgang");
    services_.doubleParams = {{582, 1.0}, {584, 0.0}, {586, 1.2}, {588, 1.0}};
  }
  void TearDown() override {
    CurrentFilmPathElement() = 0;
    SetFilmHost(previousHost);
    RegisteredDocumentOn::TearDown();
  }
  // A drawn path of two segments: its object number.
  int32_t DrawPath() {
    CmdR_FILM_PFAD input;
    input.AddPoint(0, 0);
    input.AddPoint(5, 0);
    input.AddPoint(5, 4);
    input.Finish();
    const std::vector<int32_t> elements = ListValues(GETOBJLIS());
    return elements.empty() ? 0 : elements.back();
  }
  static void PathRecord(int32_t obj, int32_t& name, int32_t& figures, int32_t& sequences, int32_t& settings) {
    int32_t cls = 0, type = 0, act = 0, rec = 0, layer = 0;
    GETOBJ(obj, cls, type, act, rec);
    GETFPFAD(rec, layer, name, figures, sequences, settings);
  }
  RecordingHost host;
  FilmHost* previousHost = nullptr;
};

TEST_F(FilmSettingsCommands, ParameterDialogsAreReachedThroughTheFilmWindows) {
  GraphikInput view;
  Cmd_DLG_FILM_PFADPAR pathValues;
  Cmd_DLG_FILM_KAMERAPAR cameraValues;
  EXPECT_TRUE(pathValues.Available());
  EXPECT_EQ(pathValues.Start(view, 0, 0), 0);
  EXPECT_EQ(cameraValues.Start(view, 0, 0), 0);
  EXPECT_EQ(host.dialogs, (std::vector<int32_t>{1684, 1685}));
  SetFilmHost(nullptr);
  EXPECT_FALSE(pathValues.Available());
  EXPECT_FALSE(Cmd_DLG_FILM_BILDPAR().Available());
}

// Asked for on the sheet, the name and the film settings go into the path
// that the film command holds, in place: the same object with the same
// figures and cameras. Without the request, or without a path, nothing is
// stored there.
TEST_F(FilmSettingsCommands, SheetStoresTheSettingsAtTheHeldPathInPlace) {
  const int32_t obj = DrawPath();
  ASSERT_GT(obj, 0);
  int32_t name = 0, figures = 0, sequences = 0, settings = 0;
  PathRecord(obj, name, figures, sequences, settings);
  GraphikInput view;
  Cmd_DLG_FILM_BILDPAR sheet;

  sheet.Start(view, 0, 0);
  EXPECT_FALSE(host.sheetWithPath);
  int32_t name2 = 0, figures2 = 0, sequences2 = 0, settings2 = 0;
  PathRecord(obj, name2, figures2, sequences2, settings2);
  EXPECT_EQ(MemGetString(name2), u"Rundgang");

  CurrentFilmPathElement() = obj;
  sheet.Start(view, 0, 0);  // not asked to store
  EXPECT_TRUE(host.sheetWithPath);
  PathRecord(obj, name2, figures2, sequences2, settings2);
  EXPECT_EQ(MemGetString(name2), u"Rundgang");

  host.store = 1;
  sheet.Start(view, 0, 0);
  PathRecord(obj, name2, figures2, sequences2, settings2);
  EXPECT_EQ(MemGetString(name2), u"Abendrunde");
  EXPECT_EQ(figures2, figures);
  EXPECT_EQ(sequences2, sequences);
  FilmSettings stored;
  stored.Load(settings2);
  EXPECT_EQ(stored.framesPerSecond, 25);
  EXPECT_EQ(ListValues(GETOBJLIS()), std::vector<int32_t>{obj});

  // A number that names no camera path changes nothing.
  StoreFilmPfadSettings(figures ? ListValues(figures).front() : 0);
  StoreFilmPfadSettings(0);
  PathRecord(obj, name2, figures2, sequences2, settings2);
  EXPECT_EQ(MemGetString(name2), u"Abendrunde");
}

// The film information of the sheet: frames and seconds of the held path.
TEST_F(FilmSettingsCommands, FilmLengthComesFromTheHeldPath) {
  int32_t frames = 0;
  double seconds = 0;
  EXPECT_FALSE(FilmLengthOfSharedPath(2, 1.25, 25, frames, seconds));
  const int32_t obj = DrawPath();
  FilmPfad* path = GetFilmPfad(obj);
  ASSERT_NE(path, nullptr);
  ASSERT_TRUE(FilmLengthOfSharedPath(2, 1.25, 25, frames, seconds));
  EXPECT_EQ(frames, path->CountFrames(2, 20.0));
  EXPECT_GT(frames, 0);
  EXPECT_DOUBLE_EQ(seconds, frames / 25.0 + 0.05);
  EXPECT_FALSE(FilmLengthOfSharedPath(2, 0, 25, frames, seconds));
  ReleaseFilmPfad();
}

}  // namespace
