#include "graphics/CadFont2D.h"

#include "app/TempFolders.h"
#include "resources/fontgen/VectorFontFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tirk::fontgen::EncodeVectorFontFile;
using tirk::fontgen::VectorFont;
using tirk::fontgen::VectorFontFile;
using tirk::fontgen::VectorGlyph;

// A small font: cell 20, height 24, leading 2; "X" reaches y = 20, "0" is 10
// wide with left edge 5, "1" 6 wide with left edge 7.
VectorFont SmallFont(bool withX = true, bool withLowerX = true) {
  VectorFont f;
  f.cellWidth = 20;
  f.height = 24;
  f.descent = 6;
  f.leading = 2;
  if (withX) f.glyphs['X'] = VectorGlyph{16, 2, {{{2, 0}, {18, 20}}, {{2, 20}, {18, 0}}}};
  if (withLowerX) f.glyphs['x'] = VectorGlyph{10, 5, {{{5, 0}, {15, 10}}}};
  f.glyphs['0'] = VectorGlyph{10, 5, {{{5, 0}, {15, 0}, {15, 20}, {5, 20}, {5, 0}}}};
  f.glyphs['1'] = VectorGlyph{6, 7, {{{10, 0}, {10, 20}}}};
  f.glyphs[0xDD] = VectorGlyph{8, 6, {{{6, 0}, {14, 0}}}};
  return f;
}

class CadFont2DTest : public ::testing::Test {
 protected:
  void TearDown() override { CadFontShutdown(); }

  std::string Path() const { return folders_.Program() + "/Vovu2d.fnt"; }
  int32_t Load(const VectorFontFile& file) { return LoadBytes(EncodeVectorFontFile(file)); }
  int32_t LoadBytes(const std::string& bytes) {
    TempFolders::Write(Path(), bytes);
    return CadFontLoadAll(Path());
  }
  static VectorFontFile OneFont(int32_t codePage, VectorFont font) {
    VectorFontFile file;
    file.codePage = codePage;
    file.fonts.push_back(std::move(font));
    return file;
  }

  TempFolders folders_;
  double pts_[1000][2] = {};
  uint8_t codes_[1000] = {};
};

TEST_F(CadFont2DTest, DamagedFilesGiveTheirLoadErrorAndLeaveNoFont) {
  const std::string good = EncodeVectorFontFile(OneFont(3, SmallFont()));
  auto withInt = [&](std::size_t at, int32_t v) {
    std::string b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
    int32_t code;
  } cases[] = {
      {"bad magic", "FONX" + good.substr(4), kCadFontErrMagic},
      {"code page 0", withInt(4, 0), kCadFontErrCodePage},
      {"code page 5", withInt(4, 5), kCadFontErrCodePage},
      {"ten fonts", withInt(8, 10), kCadFontErrCount},
      {"cut in a glyph block", good.substr(0, good.size() - 100), kCadFontErrRead},
      {"cut in the headers", good.substr(0, 20), kCadFontErrRead},
      {"table block beyond the file", withInt(12 + 10, 900), kCadFontErrRead},
      {"huge glyph length", withInt(12 + 14, 0x7FFFFFF0), kCadFontErrRead},
      {"empty file", "", kCadFontErrRead},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadBytes(c.bytes), c.code) << c.what;
    EXPECT_EQ(CadFont::GetCount(), 0) << c.what;
    EXPECT_EQ(CadFontSelect(1, 0), 0) << c.what;
  }
  std::filesystem::remove(Path());
  EXPECT_EQ(CadFontLoadAll(Path()), kCadFontErrRead);
}

TEST_F(CadFont2DTest, GlyphDataBeyondTheStoreIsAReadError) {
  VectorFontFile file;
  file.codePage = 3;
  // Nine fonts of 14 blocks of glyph data each: more than the store holds.
  VectorFont big = SmallFont();
  for (int c = 128; c < 256; ++c) {
    VectorGlyph g{10, 0, {}};
    g.strokes.assign(1, std::vector<std::array<int8_t, 2>>(55, {1, 1}));
    big.glyphs[static_cast<std::size_t>(c)] = g;
  }
  file.fonts.assign(9, big);
  EXPECT_EQ(Load(file), kCadFontErrRead);
  file.fonts.resize(7);
  EXPECT_EQ(Load(file), 0);
  EXPECT_EQ(CadFontPermanentCount(), CadFont::GetCount());
}

TEST_F(CadFont2DTest, LoadingSetsCapHeightSpacingAndEqualDigits) {
  ASSERT_EQ(Load(OneFont(3, SmallFont())), 0);
  auto* f = static_cast<CadFont2D*>(CadFontAt(1));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->ascent, 20);
  EXPECT_EQ(f->internalLeading, 4);
  EXPECT_EQ(f->spacing, 2);
  EXPECT_EQ(f->blankAdvance, 6);
  EXPECT_EQ(f->charset, 0);
  EXPECT_EQ(CadFontFileCharset, 0);
  EXPECT_EQ(std::u16string(f->name), u"2D Standard");

  // "1" takes the width of "0" and moves 2 units right.
  ASSERT_EQ(CadFontSelect(1, 0), 0);  // nothing to select, but current
  double a0 = 0, a1 = 0;
  ASSERT_EQ(CadFontDrawChars('0', pts_, codes_, 1000, 1, &a0), 5);
  ASSERT_EQ(CadFontDrawChars('1', pts_, codes_, 1000, 1, &a1), 2);
  EXPECT_DOUBLE_EQ(a0, a1);
  EXPECT_DOUBLE_EQ(a1, 12.0 / 20);
  // x = 10 - (left 5 - spacing 1) = 6 in glyph units.
  EXPECT_DOUBLE_EQ(pts_[0][0], 6.0 / 20);
  EXPECT_DOUBLE_EQ(pts_[1][1], 1.0);
  EXPECT_EQ(codes_[0], kGlyphMove);
  EXPECT_EQ(codes_[1], kGlyphLine);
  EXPECT_DOUBLE_EQ(CadFontCharWidth('1', 1), 12.0 / 20);

  double ascent = 0, descent = 0, leading = 0, width = 0;
  EXPECT_EQ(CadFontMetrics(&ascent, &descent, &leading, &width), 0);
  EXPECT_EQ(ascent, 20);
  EXPECT_EQ(leading, 4);
  EXPECT_EQ(width, 20);
}

TEST_F(CadFont2DTest, FixedPitchFillsTheCellAndMissingGlyphsAdvance) {
  ASSERT_EQ(Load(OneFont(3, SmallFont(true, false))), 0);
  CadFontSelect(1, 0);
  double advance = 0;
  // No "x": the blank advances by 0 in proportional text, by 1.0 at fixed pitch.
  EXPECT_EQ(CadFontDrawChars('q', pts_, codes_, 1000, 1, &advance), 0);
  EXPECT_DOUBLE_EQ(advance, 0.0);
  EXPECT_EQ(CadFontDrawChars('q', pts_, codes_, 1000, 0, &advance), 0);
  EXPECT_DOUBLE_EQ(advance, 1.0);
  ASSERT_EQ(CadFontDrawChars('X', pts_, codes_, 1000, 0, &advance), 4);
  EXPECT_DOUBLE_EQ(advance, 1.0);
  EXPECT_DOUBLE_EQ(pts_[1][0], 18.0 / 20);
  EXPECT_DOUBLE_EQ(pts_[1][1], 1.0);
  EXPECT_DOUBLE_EQ(CadFontCharWidth('X', 0), 1.0);
  // A glyph that does not fit the buffer is dropped whole.
  EXPECT_EQ(CadFontDrawChars('X', pts_, codes_, 3, 1, &advance), 0);
  EXPECT_DOUBLE_EQ(advance, 18.0 / 20);
}

TEST_F(CadFont2DTest, CentralEuropeanFontMapsOSlashToYAcute) {
  ASSERT_EQ(Load(OneFont(4, SmallFont())), 0);
  auto* f = CadFontAt(1);
  EXPECT_EQ(f->charset, 238);
  EXPECT_EQ(f->MapChar(0xF8), 0xDD);
  EXPECT_EQ(f->MapChar(u'Ý'), 0xDD);
  EXPECT_EQ(f->MapChar(u'ł'), 0xB3);
  EXPECT_EQ(f->MapChar(u'A'), 'A');
  EXPECT_EQ(f->MapChar(0x4E2D), '?');
  char16_t name[32] = {};
  uint8_t cs = 0, pf = 9;
  EXPECT_EQ(CadFontGetInfo(1, name, &cs, &pf), 1);
  EXPECT_EQ(cs, 238);
  EXPECT_EQ(pf, 0);
  EXPECT_EQ(CadFontGetInfo(0, name, &cs, &pf), 0);
  EXPECT_EQ(CadFontEmHeight(1), 0);
}

// The font file the build writes from the Hershey fonts.
TEST(CadFontFileTest, ShippedFileDrawsLettersAndComposedUmlauts) {
  const std::string path = std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt";
  ASSERT_EQ(CadFontLoadAll(path), 0);
  EXPECT_GE(CadFont::GetCount(), 9);
  ASSERT_EQ(CadFontSelect(1, 0), 0);
  static double pts[1000][2];
  static uint8_t codes[1000];
  double advA = 0, advAe = 0, advI = 0;
  const int nA = CadFontDrawChars('A', pts, codes, 1000, 1, &advA);
  ASSERT_GT(nA, 0);
  double topA = 0;
  for (int i = 0; i < nA; ++i) topA = std::max(topA, pts[i][1]);
  EXPECT_NEAR(topA, 1.0, 1e-9);  // text height 1.0 is the cap height
  const int nAe = CadFontDrawChars(u'Ä', pts, codes, 1000, 1, &advAe);
  EXPECT_GT(nAe, nA);
  EXPECT_DOUBLE_EQ(advAe, advA);
  int moves = 0;
  double topAe = 0;
  for (int i = 0; i < nAe; ++i) {
    moves += codes[i] == kGlyphMove;
    topAe = std::max(topAe, pts[i][1]);
  }
  EXPECT_GT(topAe, 1.05);  // the dots sit above the capital
  EXPECT_GE(moves, 4);
  CadFontDrawChars('i', pts, codes, 1000, 1, &advI);
  EXPECT_LT(advI, advA);
  for (const char16_t c : std::u16string(u"äöüÖÜß€éçñ")) {
    double a = 0;
    EXPECT_GT(CadFontDrawChars(c, pts, codes, 1000, 1, &a), 0) << static_cast<int>(c);
    EXPECT_GT(a, 0.0);
  }
  // Digits share one width.
  EXPECT_DOUBLE_EQ(CadFontCharWidth('1', 1), CadFontCharWidth('8', 1));
  CadFontShutdown();
}

}  // namespace
