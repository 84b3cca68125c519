#include "graphics/CadFont.h"

#include "graphics/CadFont2D.h"
#include "tests/graphics/ShippedFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CadFontTableTest : public ::testing::Test {
 protected:
  void TearDown() override { CadFontShutdown(); }
};

TEST_F(CadFontTableTest, FixedToIntRoundsHalvesUp) {
  const struct {
    int32_t fixed;
    int32_t whole;
  } cases[] = {{0x18000, 2}, {0x17FFF, 1}, {-0x8000, 0}, {-0x8001, -1}, {0x10000, 1}, {-0x18000, -1}};
  for (const auto& c : cases) EXPECT_EQ(CadFontFixedToInt(c.fixed), c.whole) << c.fixed;
}

TEST_F(CadFontTableTest, SelectKeepsTheCurrentFontForBadNumbers) {
  ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  EXPECT_EQ(CadFontSelect(0, 0), 0);
  EXPECT_EQ(CadFontCharWidth('W', 1), 0.0);  // nothing current yet
  double a = 0, d = 0, l = 0, w = 0;
  EXPECT_EQ(CadFontMetrics(&a, &d, &l, &w), 0);
  EXPECT_EQ(a, 0.0);

  CadFontSelect(8, 0);
  const double w8 = CadFontCharWidth('a', 1);
  CadFontSelect(1, 0);
  ASSERT_NE(CadFontCharWidth('a', 1), w8);
  CadFontSelect(8, 0);
  CadFontSelect(5000, kCadFontBold);
  EXPECT_EQ(CadFontCharWidth('a', 1), w8);
  EXPECT_EQ(CadFontStyleFactor(5000, 0, 2), 1.0);
  EXPECT_EQ(CadFontStyleFactor(2, kCadFontBold, 2), 1.0);
  char16_t name[32] = {};
  uint8_t cs = 7, pf = 7;
  EXPECT_EQ(CadFontGetInfo(5, name, &cs, &pf), 5);
  EXPECT_EQ(std::u16string(name), u"2D Complex");
  EXPECT_EQ(CadFontGetInfo(0, name, &cs, &pf), 0);
  EXPECT_EQ(CadFontEmHeight(5000), 0);
}

TEST_F(CadFontTableTest, AddedFacesAreReleasedAboveThePermanentOnes) {
  ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  const int32_t permanent = CadFontPermanentCount();
  ASSERT_EQ(permanent, CadFont::GetCount());
  for (int i = 0; i < 10; ++i) CadFontAddTrueType(u"Added Face", 0, 0x20);
  EXPECT_EQ(CadFont::GetCount(), permanent + 10);
  const int32_t found = CadFontFind(u"Added Face", 0, 0);
  EXPECT_EQ(found, permanent + 1);
  EXPECT_EQ(CadFontFind(u"Added Face", 0, 0x20), found);
  EXPECT_EQ(CadFontFind(u"Added Face", 0, 0x10), 0);
  EXPECT_EQ(CadFontFind(u"added face", 0, 0), 0);

  CadFontReleaseAdded(permanent + 200);
  EXPECT_EQ(CadFont::GetCount(), permanent + 10);
  CadFontReleaseAdded(permanent + 5);
  EXPECT_EQ(CadFont::GetCount(), permanent + 5);
  EXPECT_EQ(CadFontAt(permanent + 6), nullptr);
  CadFontSelect(permanent + 5, 0);
  CadFontReleaseAdded(0);
  EXPECT_EQ(CadFont::GetCount(), permanent);
  // The released current font is gone; the call must not reach it.
  EXPECT_EQ(CadFontCharWidth('A', 1), 0.0);

  while (CadFont::GetCount() < kCadFontMaxCount) CadFontAddTrueType(u"Filler", 0, 0);
  EXPECT_EQ(CadFontAddTrueType(u"One Too Many", 0, 0), kCadFontMaxCount);
  EXPECT_EQ(CadFont::GetCount(), kCadFontMaxCount);
}

TEST_F(CadFontTableTest, FindLooksOnlyAtTrueTypeNumbers) {
  ASSERT_EQ(CadFontLoadAll(kShippedFontFile), 0);
  CadFontReleaseAdded(0);
  CadFontShutdown();
  // Only the nine vector fonts: no comparison at all.
  ASSERT_EQ(CadFontLoadFile(kShippedFontFile), 0);
  ASSERT_EQ(CadFont::GetCount(), 9);
  EXPECT_EQ(CadFontFind(u"2D Standard", 0, 0), 0);
}

}  // namespace
