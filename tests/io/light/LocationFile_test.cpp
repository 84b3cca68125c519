#include "io/light/LocationFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/io/light/LocationBytes.h"
#include "tests/support/TempFile.h"

namespace {

std::filesystem::path Write(TempFile& file, const std::string& bytes) {
  file.Put(bytes);
  return file.Path();
}

LocationBytes TwoStates() {
  LocationBytes b;
  b.states = {{"S\x81" "d", {{"M\x81nchen", 11.5, 48.1, 1.0}, {"Bozen", 11.35, 46.5, 5.5}}}, {"Leer", {}}};
  return b;
}

TEST(LocationFile, TheShippedFileHoldsStatesWithTheirPlaces) {
  LocationFile file;
  int32_t code = -1;
  ASSERT_TRUE(file.Open(std::filesystem::path(TIRK_DATA_DIR) / "TIRKRT.ORT", code));
  std::vector<std::u16string> states;
  ASSERT_TRUE(file.StateNames(states, code));
  ASSERT_GE(states.size(), 10u);
  EXPECT_EQ(states[1], u"Österreich");
  std::vector<std::u16string> places;
  ASSERT_TRUE(file.PlaceNames(1, places, code));
  const auto graz = std::find(places.begin(), places.end(), u"Graz");
  ASSERT_NE(graz, places.end());
  LocationFile::Place place;
  ASSERT_TRUE(file.PlaceAt(1, static_cast<int32_t>(graz - places.begin()), place, code));
  EXPECT_NEAR(place.longitude, 15.439, 1e-9);
  EXPECT_NEAR(place.latitude, 47.071, 1e-9);
  EXPECT_EQ(place.zone, 1.0);
}

TEST(LocationFile, NamesComeFromTheOemCodePageAndPlacesInOrder) {
  TempFile temp("ort");
  LocationFile file;
  int32_t code = -1;
  ASSERT_TRUE(file.Open(Write(temp, TwoStates().Bytes()), code));
  EXPECT_EQ(file.StateCount(), 2);
  std::vector<std::u16string> names;
  ASSERT_TRUE(file.StateNames(names, code));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Süd", u"Leer"}));
  ASSERT_TRUE(file.PlaceNames(0, names, code));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"München", u"Bozen"}));
  // A state without places lists none.
  ASSERT_TRUE(file.PlaceNames(1, names, code));
  EXPECT_TRUE(names.empty());
  LocationFile::Place place;
  ASSERT_TRUE(file.PlaceAt(0, 1, place, code));
  EXPECT_EQ(place.name, u"Bozen");
  EXPECT_EQ(place.zone, 5.5);
}

TEST(LocationFile, ABrokenFileGivesItsCode) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t code;
  };
  LocationBytes longer = TwoStates();
  longer.text = "TIRK Ortsdaten 10 97x";
  LocationBytes format = TwoStates();
  format.format = 101;
  const Case cases[] = {
      {"a text not ended at its place", longer.Bytes(), LocationFile::kWrongText},
      {"another format", format.Bytes(), LocationFile::kWrongFormat},
      {"no states", TwoStates().Bytes(0), LocationFile::kNoStates},
      {"a cut header", TwoStates().Bytes().substr(0, 55), LocationFile::kReadFailed},
  };
  for (const Case& c : cases) {
    TempFile temp("ort");
    LocationFile file;
    int32_t code = -1;
    EXPECT_FALSE(file.Open(Write(temp, c.bytes), code)) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
  }
  LocationFile file;
  int32_t code = -1;
  EXPECT_FALSE(file.Open("/nonexistent/TIRKRT.ORT", code));
  EXPECT_EQ(code, LocationFile::kNotOpened);
}

TEST(LocationFile, AFileEndingInsideAPlaceFailsWhenThatPlaceIsTaken) {
  const std::string whole = TwoStates().Bytes();
  TempFile temp("ort");
  LocationFile file;
  int32_t code = -1;
  ASSERT_TRUE(file.Open(Write(temp, whole.substr(0, whole.size() - 4)), code));
  std::vector<std::u16string> names;
  ASSERT_TRUE(file.PlaceNames(0, names, code));
  EXPECT_EQ(names.size(), 2u);
  LocationFile::Place place;
  ASSERT_TRUE(file.PlaceAt(0, 0, place, code));
  EXPECT_FALSE(file.PlaceAt(0, 1, place, code));
  EXPECT_EQ(code, LocationFile::kReadFailed);
  // A count promising more states than the file holds fails at once.
  TempFile counted("ort");
  ASSERT_TRUE(file.Open(Write(counted, TwoStates().Bytes(1000000)), code));
  EXPECT_FALSE(file.StateNames(names, code));
  EXPECT_EQ(code, LocationFile::kReadFailed);
}

TEST(LocationFile, TimeZonesSplitIntoHoursAndRoundedMinutes) {
  struct Case {
    double zone;
    int32_t hours, minutes;
  } cases[] = {{5.5, 5, 30}, {5.995, 5, 59}, {-3.5, -3, -29}, {1.0, 1, 0}, {0.25, 0, 15}};
  for (const Case& c : cases) {
    int32_t h = 0, m = 0;
    SplitZone(c.zone, h, m);
    EXPECT_EQ(h, c.hours) << c.zone;
    EXPECT_EQ(m, c.minutes) << c.zone;
  }
}

// The kept finds of the fuzzer and the seeds open or fail without harm.
TEST(LocationFile, TheKeptCorpusReadsOrFailsCleanly) {
  const std::filesystem::path folder = std::filesystem::path(TIRK_TEST_DATA_DIR) / "io" / "ort";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    LocationFile file;
    int32_t code = -1;
    ++files;
    if (!file.Open(entry.path(), code)) continue;
    std::vector<std::u16string> states, places;
    if (!file.StateNames(states, code)) continue;
    for (int32_t i = 0; i < static_cast<int32_t>(states.size()); ++i) {
      if (!file.PlaceNames(i, places, code)) break;
      LocationFile::Place place;
      for (int32_t j = 0; j < static_cast<int32_t>(places.size()); ++j)
        if (!file.PlaceAt(i, j, place, code)) break;
    }
  }
  EXPECT_GE(files, 3);
}

}  // namespace
