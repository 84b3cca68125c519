#include "params/film/FilmPath.h"

#include <gtest/gtest.h>

#include <vector>

#include "../ParamFakes.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/film/FilmBackground.h"
#include "store/KernelText.h"
#include "tests/store/StoreTestEnv.h"

namespace {

// The parameters of a document and the stores of its model.
class SharedFilmPath : public RegisteredDocument {
 protected:
  void SetUp() override {
    storetest::StartHookedStores();
    RegisteredDocument::SetUp();
    CurrentFilmBackground() = FilmBackground{};
  }
  void TearDown() override {
    ReleaseFilmPfad();
    RegisteredDocument::TearDown();
    storetest::EndHookedStores();
  }
  static std::string Text(int32_t id) { return FindParameter(id)->GetText(0); }
  // A path without figures, named, with settings of its own.
  static int32_t Path(const char16_t* title) {
    FilmSettings s;
    s.resolutionX = 800;
    s.framesPerSecond = 30;
    s.speed = 0.8;
    s.lighting[0] = 77;
    s.extended = FilmBackground::kSkyDome;
    s.extendedBytes[0] = 5;
    MemPutWString(s.rayTexts[0], u"Pfad-Text");
    int32_t name = 0;
    MemPutWString(name, title);
    int32_t obj = 0;
    PUTFPFAD(obj, 1, name, 0, 0, s.StoreNew());
    return obj;
  }
};

// Held by the film command, a path's own settings and name are in the
// parameters; a second request keeps the first path; released, the user's
// settings come back.
TEST_F(SharedFilmPath, PathsSettingsAreInForceOnlyWhileHeld) {
  SetParInt(5143, 320);
  FindParameter(5590)->SetDouble(1.5);
  SetParInt(5757, 20);
  FindParameter(5766)->SetText("eigener");
  CurrentFilmBackground().kind = FilmBackground::kColour;
  CurrentFilmBackground().red = 9;
  const int32_t first = Path(u"Rundgang"), second = Path(u"Anderer");

  FilmPfad* held = GetFilmPfad(first);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(SharedFilmPfad(), held);
  EXPECT_EQ(held->count, 0);
  EXPECT_EQ(Text(5142), "Rundgang");
  EXPECT_EQ(ParInt(5143), 800);
  EXPECT_EQ(ParInt(5589), 30);
  EXPECT_DOUBLE_EQ(ParDouble(5590), 0.8);
  EXPECT_EQ(ParInt(5757), 77);
  EXPECT_EQ(Text(5766), "Pfad-Text");
  EXPECT_EQ(CurrentFilmBackground().kind, FilmBackground::kSkyDome);
  EXPECT_EQ(CurrentFilmBackground().haze, 5);
  EXPECT_EQ(GetFilmPfad(second), held);
  EXPECT_EQ(Text(5142), "Rundgang");

  ReleaseFilmPfad();
  EXPECT_EQ(SharedFilmPfad(), nullptr);
  EXPECT_EQ(ParInt(5143), 320);
  EXPECT_DOUBLE_EQ(ParDouble(5590), 1.5);
  EXPECT_EQ(ParInt(5757), 20);
  EXPECT_EQ(Text(5766), "eigener");
  EXPECT_EQ(CurrentFilmBackground().kind, FilmBackground::kColour);
  EXPECT_EQ(CurrentFilmBackground().red, 9);
  ReleaseFilmPfad();
}

// The record filled from the parameters and given back leaves them as they were.
TEST_F(SharedFilmPath, SettingsRoundTripThroughTheParameters) {
  SetParInt(5144, 333);
  SetParInt(5771, 17);
  FindParameter(5777)->SetDouble(0.5);
  FindParameter(5767)->SetText("zwei");
  FilmSettings s;
  FilmSettingsFromParameters(s);
  EXPECT_EQ(s.resolutionY, 333);
  EXPECT_EQ(s.rayInts[0], 17);
  EXPECT_DOUBLE_EQ(s.rayValues[0], 0.5);
  EXPECT_EQ(MemGetString(s.rayTexts[1]), u"zwei");
  SetParInt(5144, 1);
  FindParameter(5767)->SetText("");
  FilmSettingsToParameters(s);
  EXPECT_EQ(ParInt(5144), 333);
  EXPECT_EQ(Text(5767), "zwei");
  s.handle = 0;
  s.Free();
}

// The background goes into the record's extended block, the bytes from
// offset 29 and the values from 40 in their order, and comes back whole.
TEST_F(SharedFilmPath, TheBackgroundFillsTheExtendedBlockInOrder) {
  FilmBackground& b = CurrentFilmBackground();
  b.kind = FilmBackground::kPanorama;
  b.haze = 3, b.skyRed = 11, b.skyGreen = 12, b.skyBlue = 13, b.floorRed = 21, b.floorGreen = 22, b.floorBlue = 23;
  b.skySeam = 0.1, b.floorSeam = 0.2, b.startAngle = 0.3, b.horizon = 0.4, b.heightScale = 0.5;
  b.panoramaFile = "rund.jpg";
  FilmSettings s;
  FilmSettingsFromParameters(s);
  const uint8_t bytes[7] = {3, 11, 12, 13, 21, 22, 23};
  const double values[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
  EXPECT_EQ(s.extended, FilmBackground::kPanorama);
  EXPECT_EQ(std::vector<uint8_t>(s.extendedBytes, s.extendedBytes + 7), std::vector<uint8_t>(bytes, bytes + 7));
  EXPECT_EQ(std::vector<double>(s.extendedValues, s.extendedValues + 5), std::vector<double>(values, values + 5));

  b = FilmBackground{};
  FilmSettingsApplyBackground(s);
  EXPECT_EQ(b.kind, FilmBackground::kPanorama);
  const uint8_t back[7] = {b.haze, b.skyRed, b.skyGreen, b.skyBlue, b.floorRed, b.floorGreen, b.floorBlue};
  EXPECT_EQ(std::vector<uint8_t>(back, back + 7), std::vector<uint8_t>(bytes, bytes + 7));
  EXPECT_EQ((std::vector<double>{b.skySeam, b.floorSeam, b.startAngle, b.horizon, b.heightScale}),
            std::vector<double>(values, values + 5));
  EXPECT_EQ(b.panoramaFile, "rund.jpg");
  MemFreeString(s.extendedPicture);
}

}  // namespace
