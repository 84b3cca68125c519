#include "tests/graphics/FontReadDriver.h"
#include "tests/support/CorpusFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Damaged font files the fuzzer kept: each one loads with finite glyphs or
// ends in a load error, and nothing is left in the font table.
TEST(FontCorpus, DamagedVectorFontFilesLoadOrFailWithTheirCode) {
  const auto files = corpus::Files("graphics/fuzz_cad_font");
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
  const auto files = corpus::Files("graphics/fuzz_truetype");
  EXPECT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    EXPECT_TRUE(fontdriver::DriveTrueType(f.string()));
  }
}

// The replays above are only worth something when sound files draw: the
// seeds do, and a glyph whose end byte a digit's widening overwrote is
// dropped rather than read past the font's data.
TEST(FontCorpus, SeedFilesDrawAndABrokenGlyphIsDropped) {
  const fs::path dir = fs::path(TIRK_TEST_DATA_DIR) / "graphics";
  double points[1000][2];
  uint8_t kinds[1000];
  double advance = 0.0;
  for (const char* face : {"seed-quadratic.ttf", "seed-cubic.otf"}) {
    fontdriver::PinnedFace tt((dir / "fuzz_truetype" / face).string(), 0);
    ASSERT_EQ(tt.Select(0), 1) << face;
    EXPECT_GT(tt.DrawChars('O', points, kinds, 1000, 1, &advance), 4) << face;
    tt.Deselect();
  }
  CadFontCloseIC();

  CadFontShutdown();
  ASSERT_EQ(CadFontLoadFile((dir / "fuzz_cad_font" / "crash-digit-width-ends-another-glyph.fnt").string()), 0);
  CadFontSelect(1, 0);
  EXPECT_EQ(CadFontDrawChars('A', points, kinds, 1000, 1, &advance), 0);
  EXPECT_EQ(CadFontCharWidth('A', 1), CadFontCharWidth('B', 1));  // as a code without glyph
  EXPECT_EQ(CadFontDrawChars('1', points, kinds, 1000, 1, &advance), 1);
  CadFontShutdown();
}

}  // namespace
