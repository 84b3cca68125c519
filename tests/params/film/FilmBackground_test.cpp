#include "params/film/FilmBackground.h"

#include "../ParamFakes.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"

#include <gtest/gtest.h>

namespace {

using FilmBackgroundTest = RegisteredDocument;

// Every background value at once, to compare records as a whole.
auto Fields(const FilmBackground& b) {
  return std::make_tuple(b.red, b.green, b.blue, b.kind, b.haze, b.skyRed, b.skyGreen, b.skyBlue, b.floorRed,
                         b.floorGreen, b.floorBlue, b.skySeam, b.floorSeam, b.startAngle, b.horizon, b.heightScale,
                         b.panoramaFile);
}

FilmBackground Sample() {
  FilmBackground b;
  b.red = 10, b.green = 20, b.blue = 30, b.kind = FilmBackground::kPanorama, b.haze = 6;
  b.skyRed = 1, b.skyGreen = 2, b.skyBlue = 3, b.floorRed = 4, b.floorGreen = 5, b.floorBlue = 6;
  b.skySeam = 0.25, b.floorSeam = 0.5, b.startAngle = 1.5, b.horizon = 0.4, b.heightScale = 2;
  b.panoramaFile = "berge.jpg";
  return b;
}

TEST_F(FilmBackgroundTest, ParametersRoundTrip) {
  const FilmBackground b = Sample();
  b.ToParameters();
  EXPECT_EQ(ParInt(kParBackgroundKind, 0), 5);
  EXPECT_EQ(ParInt(kParBackgroundGreen, 0), 20);
  EXPECT_EQ(FindParameter(kParPanoramaFile)->GetText(0), "berge.jpg");
  FilmBackground read;
  read.FromParameters();
  EXPECT_EQ(Fields(read), Fields(b));
}

// The ordinary dialog stand-in: working copies taken on opening, given to
// the parameters on OK.
struct OrdinaryDialog {
  FilmBackground working;
  void Open() { working.FromParameters(); }
  void Ok() const { working.ToParameters(); }
};

// A record never chosen opens as a colour background in the ordinary
// background's colours; OK keeps the dialog's values in the record, and the
// ordinary background is never changed, neither by OK nor by a cancel.
TEST_F(FilmBackgroundTest, DialogEditsTheRecordAndLeavesTheParameters) {
  FilmBackground ordinary = Sample();
  ordinary.kind = FilmBackground::kPicture;
  ordinary.ToParameters();
  FilmBackground own;
  ASSERT_EQ(own.kind, FilmBackground::kNotChosen);

  OrdinaryDialog dialog;
  OpenFilmBackgroundDialog(own, [&] { dialog.Open(); });
  EXPECT_EQ(dialog.working.kind, FilmBackground::kColour);
  EXPECT_EQ(std::make_tuple(dialog.working.red, dialog.working.green, dialog.working.blue),
            std::make_tuple(10, 20, 30));
  FilmBackground now;
  now.FromParameters();
  EXPECT_EQ(Fields(now), Fields(ordinary)) << "opening";

  dialog.working.kind = FilmBackground::kSkyDome;
  dialog.working.haze = 9;
  dialog.working.startAngle = 0.75;
  ApplyFilmBackgroundDialog(own, [&] { dialog.Ok(); });
  EXPECT_EQ(own.kind, FilmBackground::kSkyDome);
  EXPECT_EQ(own.haze, 9);
  EXPECT_DOUBLE_EQ(own.startAngle, 0.75);
  EXPECT_EQ(own.red, 10);
  now.FromParameters();
  EXPECT_EQ(Fields(now), Fields(ordinary)) << "OK";

  // Opened again and cancelled: the record as it was, a sky dome.
  const FilmBackground kept = own;
  OpenFilmBackgroundDialog(own, [&] { dialog.Open(); });
  EXPECT_EQ(dialog.working.kind, FilmBackground::kSkyDome);
  dialog.working.haze = 3;
  EXPECT_EQ(Fields(own), Fields(kept));
  now.FromParameters();
  EXPECT_EQ(Fields(now), Fields(ordinary)) << "cancel";
}

}  // namespace
