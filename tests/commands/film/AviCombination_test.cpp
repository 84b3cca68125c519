// The pieces of a combined film: the films of the source folder, their
// order, and the new film written from them or refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/film/AviCombination.h"
#include "io/film/AviFile.h"
#include "io/film/RtAvi.h"
#include "support/TempFile.h"

namespace {

class AviPieces : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
    Film("b", 2);
    Film("A", 3);
    std::ofstream(folder / "notes.txt") << "x";
    state.sourceFolder = state.destinationFolder = folder.string();
  }
  void Film(const std::string& title, int frames) {
    avi::BitmapInfoHeader h;
    h.width = 8;
    h.height = 4;
    h.sizeImage = avi::ImageBytes(h);
    std::vector<uint8_t> rows(h.sizeImage, static_cast<uint8_t>(frames));
    RtAvi film;
    int32_t message = 0;
    film.FileOpen(folder / (title + (title == "A" ? ".AVI" : ".avi")), 1, message);
    film.FileCreateStream(h, 25, message);
    for (int i = 0; i < frames; ++i) film.FileAddDib(rows.data(), h, message);
    ASSERT_EQ(film.FileClose(), 0);
  }
  static bool Keep(const std::string&) { return false; }
  static bool Replace(const std::string&) { return true; }

  TempDir tmp{"avi_pieces"};
  std::filesystem::path folder;
  AviCombination state;
};

TEST_F(AviPieces, PiecesInOrderBecomeOneFilm) {
  EXPECT_EQ(state.SourceTitles(), (std::vector<std::string>{"A", "b"}));
  ASSERT_TRUE(state.Add("b"));
  ASSERT_TRUE(state.Add("A"));
  ASSERT_TRUE(state.Add("b"));
  state.Up(1);
  state.Down(2);  // the last cannot go down
  state.Remove(2);
  ASSERT_EQ(state.pieces.size(), 2u);
  EXPECT_EQ(std::filesystem::path(state.pieces[0]).stem(), "A");
  std::string text;
  EXPECT_EQ(state.Combine("ganz", text, Keep), 0);
  EXPECT_TRUE(state.pieces.empty());
  avi::Reader reader;
  ASSERT_EQ(reader.Open(folder / "ganz.avi"), avi::Reader::kOk);
  EXPECT_EQ(reader.Frames(), 5u);
  EXPECT_EQ(state.SourceTitles().size(), 3u);
}

TEST_F(AviPieces, RefusedNamesAndKeptFiles) {
  state.Add("b");
  std::string text;
  EXPECT_EQ(state.Combine("", text, Replace), 10089);
  EXPECT_EQ(state.Combine("../weg", text, Replace), 10089);
  EXPECT_EQ(state.Combine("b", text, Replace), 10213);
  EXPECT_EQ(text, (folder / "b.avi").string());
  EXPECT_EQ(state.Combine("A.AVI", text, Keep), kAviCancelled);
  EXPECT_EQ(state.pieces.size(), 1u);
  EXPECT_EQ(state.Combine("A.AVI", text, Replace), 0);
  for (std::size_t i = 0; i < AviCombination::kMaxPieces; ++i) ASSERT_TRUE(state.Add("b"));
  EXPECT_FALSE(state.Add("b"));
}

}  // namespace
