#include "tests/graphics/FontReadDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const char* name) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(TIRK_TEST_DATA_DIR) / "graphics" / name))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Damaged font files the fuzzer kept: each one loads with finite glyphs or
// ends in a load error, and nothing is left in the font table.
TEST(FontCorpus, DamagedVectorFontFilesLoadOrFailWithTheirCode) {
  const auto files = Corpus("fuzz_cad_font");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    bool ok = false;
    fontdriver::DriveCadFontFile(f.string(), ok);
    EXPECT_TRUE(ok);
  }
}

// Damaged face files: each one is refused or gives finite outlines.
TEST(FontCorpus, DamagedTrueTypeFacesDrawFiniteOutlinesOrNone) {
  const auto files = Corpus("fuzz_truetype");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(fontdriver::DriveTrueType(f.string()));
  }
}

}  // namespace
