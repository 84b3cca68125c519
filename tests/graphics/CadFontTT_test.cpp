#include "graphics/CadFontTT.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "tests/graphics/DejaVuSansFile.h"
#include "tests/graphics/ShippedFonts.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

namespace {

// DejaVu Sans read straight with FreeType, in font units, as the oracle.
struct DejaVuOracle {
  DejaVuOracle() {
    path = DejaVuSansFile();
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, path.c_str(), 0, &face);
  }
  ~DejaVuOracle() { FT_Done_FreeType(lib); }
  long Advance(char16_t c) {
    FT_Load_Char(face, c, FT_LOAD_NO_SCALE);
    return face->glyph->advance.x;
  }
  std::string path;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

class CadFontTTTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
    dejaVu_ = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GT(dejaVu_, kCadFontVectorCount);
  }
  void TearDown() override {
    CadFontDeselect();
    CadFontShutdown();
  }

  int32_t dejaVu_ = 0;
  double pts_[1000][2] = {};
  uint8_t codes_[1000] = {};
};

TEST_F(CadFontTTTest, SystemFacesFollowTheVectorFontsSortedAndOnce) {
  const int32_t count = CadFont::GetCount();
  EXPECT_EQ(CadFontPermanentCount(), count);
  for (int32_t n = kCadFontVectorCount + 2; n <= count; ++n)
    EXPECT_LT(CadFontCompareNames(*CadFontAt(n - 1), *CadFontAt(n)), 0) << n;
  char16_t name[kCadFontNameUnits] = {};
  uint8_t charset = 9, pitchAndFamily = 0;
  EXPECT_EQ(CadFontGetInfo(dejaVu_, name, &charset, &pitchAndFamily), 0);
  EXPECT_EQ(std::u16string(name), u"DejaVu Sans");
  EXPECT_EQ(charset, 0);
  EXPECT_EQ(pitchAndFamily, 0x20);
  EXPECT_EQ(CadFontEmHeight(dejaVu_), 2048);
}

TEST_F(CadFontTTTest, DejaVuSansWidthsAndMetricsFollowTheFace) {
  DejaVuOracle oracle;
  ASSERT_EQ(CadFontSelect(dejaVu_, 0), 1);
  double ascent = 0, descent = 0, leading = 0, maxWidth = 0;
  ASSERT_EQ(CadFontMetrics(&ascent, &descent, &leading, &maxWidth), 1);
  // The cell of height 2048 spans the Windows ascent and descent.
  EXPECT_NEAR(ascent + leading + descent, 2048, 1);
  // Text height = the returned ascent: the em less the descent.
  const double scale = (2048 - leading) / 2048.0;  // pixels per font unit
  EXPECT_NEAR(ascent, 2048 * scale - descent, 1);
  for (const char16_t c : std::u16string(u"Hiä€W")) {
    const double expected = oracle.Advance(c) * scale / ascent;
    EXPECT_NEAR(CadFontCharWidth(c, 1), expected, 1.0 / ascent) << static_cast<int>(c);
  }
  EXPECT_DOUBLE_EQ(CadFontCharWidth('i', 0), 1.0);
  // Em height over text height, measured once per style.
  EXPECT_NEAR(CadFontStyleFactor(dejaVu_, 0, 2), (2048 - leading) / ascent, 1e-9);
  EXPECT_EQ(CadFontStyleFactor(dejaVu_, 0, 1), 1.0);
  auto* face = static_cast<CadFontTT*>(CadFontAt(dejaVu_));
  EXPECT_EQ(face->heightPerStyle[2], -1);
  CadFontStyleFactor(dejaVu_, kCadFontBold, 2);
  EXPECT_GT(face->heightPerStyle[2], 0);
  EXPECT_EQ(face->heightPerStyle[3], -1);
}

TEST_F(CadFontTTTest, GlyphOutlinesComeAsContoursOfSplineAndLineRecords) {
  ASSERT_EQ(CadFontSelect(dejaVu_, 0), 1);
  double advance = 0;
  const int n = CadFontDrawChars('O', pts_, codes_, 1000, 1, &advance);
  ASSERT_GT(n, 8);
  EXPECT_EQ(std::count(codes_, codes_ + n, kGlyphContour), 2);
  EXPECT_GT(std::count(codes_, codes_ + n, kGlyphSplineRecord), 0);
  EXPECT_EQ(codes_[0], kGlyphContour);
  EXPECT_DOUBLE_EQ(advance, CadFontCharWidth('O', 1));
  double top = -1, left = 1e9, right = -1e9;
  for (int i = 0; i < n; ++i) {
    top = std::max(top, pts_[i][1]);
    left = std::min(left, pts_[i][0]);
    right = std::max(right, pts_[i][0]);
  }
  // Just under the text height (capitals reach 0.95 of it in DejaVu Sans),
  // inside the advance.
  EXPECT_NEAR(top, 0.96, 0.03);
  EXPECT_GT(left, 0.0);
  EXPECT_LT(right, advance);

  // "H" is lines only; "i" at fixed pitch sits in the middle of a 1.0 cell.
  const int nh = CadFontDrawChars('H', pts_, codes_, 1000, 1, &advance);
  EXPECT_EQ(std::count(codes_, codes_ + nh, kGlyphSplineRecord), 0);
  EXPECT_GT(std::count(codes_, codes_ + nh, kGlyphLineRecord), 0);
  const int ni = CadFontDrawChars('i', pts_, codes_, 1000, 0, &advance);
  EXPECT_DOUBLE_EQ(advance, 1.0);
  left = 1e9, right = -1e9;
  for (int i = 0; i < ni; ++i) {
    left = std::min(left, pts_[i][0]);
    right = std::max(right, pts_[i][0]);
  }
  EXPECT_NEAR((left + right) / 2, 0.5, 0.02);

  // The blank has no points but its advance; a full buffer keeps exactly capacity points.
  EXPECT_EQ(CadFontDrawChars(' ', pts_, codes_, 1000, 1, &advance), 0);
  EXPECT_GT(advance, 0.2);
  EXPECT_EQ(CadFontDrawChars('O', pts_, codes_, 5, 1, &advance), 5);
  CadFontDeselect();
  EXPECT_EQ(CadFontDrawChars('O', pts_, codes_, 1000, 1, &advance), 0);
}

TEST_F(CadFontTTTest, UnknownFaceNamesDrawWithASubstituteFace) {
  for (const char16_t* name : {u"Arial", u"No Such Face Anywhere"}) {
    const int32_t n = CadFontAddTrueType(name, 0, 0);
    ASSERT_EQ(CadFontSelect(n, 0), 1);
    double advance = 0;
    EXPECT_GT(CadFontDrawChars('A', pts_, codes_, 1000, 1, &advance), 0);
    EXPECT_GT(advance, 0.3);
    CadFontDeselect();
  }
}

TEST_F(CadFontTTTest, SettingsMapAWindowsFaceNameToASystemFace) {
  TempFolders folders;
  InitSettingsFiles();
  ASSERT_TRUE(IniWriteString("FontSubstitutes", "Arial", "DejaVu Serif"));
  const int32_t serif = CadFontFind(u"DejaVu Serif", 0, 0);
  ASSERT_GT(serif, kCadFontVectorCount);
  auto width = [](int32_t font) {
    CadFontSelect(font, 0);
    const double w = CadFontCharWidth('m', 1);
    CadFontDeselect();
    return w;
  };
  const int32_t arial = CadFontAddTrueType(u"Arial", 0, 0);
  EXPECT_EQ(width(arial), width(serif));
  EXPECT_NE(width(arial), width(dejaVu_));
}

// Records the polygon calls a glyph makes.
struct PolygonRecorder {
  void BeginPolygon() { calls += "B"; }
  void EndContour() { calls += "E"; }
  void AddPolygonPoint(const double p[2]) {
    calls += "P";
    last = {p[0], p[1]};
  }
  void AddPolygonBezier(const double p0[2], const double p1[2], const double p2[2]) {
    calls += "Z";
    EXPECT_EQ(p0[0], last[0]);
    EXPECT_EQ(p0[1], last[1]);
    (void)p1;
    last = {p2[0], p2[1]};
    top = std::max(top, p2[1]);
  }
  void FillPolygon(int outline) { calls += "F" + std::to_string(outline); }
  std::string calls;
  std::array<double, 2> last = {};
  double top = 0;
};

TEST_F(CadFontTTTest, GlyphFillsAsOnePolygonWithAContourPerOutline) {
  ASSERT_EQ(CadFontSelect(dejaVu_, 0), 1);
  double ascent = 0, descent = 0, leading = 0, maxWidth = 0;
  CadFontMetrics(&ascent, &descent, &leading, &maxWidth);
  PolygonRecorder o;
  CadFontGlyphToPolygon(&o, 'O', 1);
  ASSERT_GE(o.calls.size(), 6u);
  EXPECT_EQ(o.calls.substr(0, 3), "BEP");
  EXPECT_EQ(o.calls.substr(o.calls.size() - 2), "F1");
  EXPECT_EQ(std::count(o.calls.begin(), o.calls.end(), 'E'), 2);
  EXPECT_GT(std::count(o.calls.begin(), o.calls.end(), 'Z'), 8);
  // In font units of the creation height: the O reaches about the text height.
  EXPECT_NEAR(o.top / ascent, 0.96, 0.03);
  PolygonRecorder blank;
  CadFontGlyphToPolygon(&blank, ' ', 0);
  EXPECT_EQ(blank.calls, "");
  CadFontDeselect();
  PolygonRecorder none;
  CadFontGlyphToPolygon(&none, 'O', 0);
  EXPECT_EQ(none.calls, "");
}

}  // namespace
