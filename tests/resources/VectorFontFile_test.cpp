#include "resources/fontgen/VectorFontFile.h"

#include "resources/fontgen/HersheyFont.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace tirk::fontgen;

TEST(VectorFontFileTest, ShippedFileReadsBackToTheSameBytes) {
  const std::string bytes = FileBytes(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt");
  ASSERT_FALSE(bytes.empty());
  VectorFontFile file;
  std::string error;
  ASSERT_TRUE(DecodeVectorFontFile(bytes, file, error)) << error;
  EXPECT_EQ(file.codePage, 3);
  EXPECT_EQ(file.fonts.size(), 9u);
  EXPECT_EQ(EncodeVectorFontFile(file), bytes);
}

TEST(VectorFontFileTest, DamagedBytesAreRefusedWithoutReadingPastThem) {
  VectorFontFile file;
  VectorFont& font = file.fonts.emplace_back();
  font.cellWidth = 20;
  font.glyphs['A'] = VectorGlyph{10, 2, {{{0, 0}, {5, 20}, {10, 0}}}};
  const std::string good = EncodeVectorFontFile(file);
  VectorFontFile back;
  std::string error;
  ASSERT_TRUE(DecodeVectorFontFile(good, back, error));
  EXPECT_EQ(back, file);
  // Every cut of the file is refused (the glyph data ends in padding, so
  // cutting only the padding still reads).
  const std::size_t dataEnd = 2048 + 2 + 1 + 6 + 1;
  for (std::size_t n = 0; n < dataEnd; n += 7) EXPECT_FALSE(DecodeVectorFontFile(good.substr(0, n), back, error)) << n;
  std::string badStroke = good;
  badStroke[2048 + 2] = static_cast<char>(100 - 128);  // a stroke of 100 points
  EXPECT_FALSE(DecodeVectorFontFile(badStroke, back, error));
  std::string badCount = good;
  badCount[8] = 100;
  EXPECT_FALSE(DecodeVectorFontFile(badCount, back, error));
}

TEST(HersheyFontTest, ComposesUmlautsFromBaseGlyphsAndMarks) {
  // "A" and "a" of a Hershey font, with every other printable code blank.
  std::string jhf;
  for (int c = 32; c <= 126; ++c) {
    std::string line = "12345  1JZ";
    if (c == 'A') line = "12345  9I[RFJ[ RRFZ[ RMTWT";
    if (c == 'a') line = "12345  6I[JMZM RR[RM";
    jhf += line + "\n";
  }
  VectorFont font;
  std::string error;
  ASSERT_TRUE(BuildHersheyFont(jhf, 0.0, font, error)) << error;
  ASSERT_TRUE(font.glyphs['A'] && font.glyphs[0xC4] && font.glyphs[0xE4] && font.glyphs[0xDF]);
  const VectorGlyph& a = *font.glyphs['A'];
  const VectorGlyph& ae = *font.glyphs[0xC4];
  EXPECT_EQ(a.strokes.size(), 3u);
  ASSERT_EQ(ae.strokes.size(), 5u);
  EXPECT_EQ(std::vector(ae.strokes.begin(), ae.strokes.begin() + 3), a.strokes);
  EXPECT_EQ(ae.width, a.width);
  // Cap line y = 21 Hershey units up, at the finest grid (x2): dots above 42,
  // one left and one right of the apex.
  EXPECT_EQ(a.strokes[0][0][1], 42);
  for (std::size_t s = 3; s < 5; ++s)
    for (const auto& p : ae.strokes[s]) EXPECT_GT(p[1], 42);
  const int apex = a.strokes[0][0][0];
  EXPECT_LT(ae.strokes[3][0][0], apex);
  EXPECT_GT(ae.strokes[4][0][0], apex);
  EXPECT_FALSE(BuildHersheyFont("12345  9I[RF", 0.0, font, error));
  EXPECT_FALSE(BuildHersheyFont("", 0.0, font, error));
}

}  // namespace
