#include "kernel/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextHelpers, CopyStopsAtTheFirstZeroAndPadsWithZeros) {
  const char16_t source[] = {u'A', u'B', 0, u'C'};
  char16_t target[5] = {u'x', u'x', u'x', u'x', u'x'};
  WTEXTKOP(source, 4, target, 5);
  EXPECT_EQ(std::u16string(target, 5), (std::u16string{u'A', u'B', 0, 0, 0}));
  char16_t shortTarget[2] = {};
  WTEXTKOP(u"XYZ", 3, shortTarget, 2);
  EXPECT_EQ(std::u16string(shortTarget, 2), u"XY");
}

TEST(TextHelpers, EqualityEndsAtACommonZeroAndNeedsEqualDeclaredLengths) {
  const char16_t a[] = {u'a', 0, u'x'};
  const char16_t b[] = {u'a', 0, u'y'};
  EXPECT_EQ(WTEXTGLEICH(a, 3, b, 3), 1);
  EXPECT_EQ(WTEXTGLEICH(u"ab", 2, u"ab", 3), 0);
  EXPECT_EQ(WTEXTGLEICH(u"ab", 2, u"ac", 2), 0);
  EXPECT_EQ(WTEXTGLEICH(u"ab", 2, u"ab", 2), 1);
}

TEST(TextHelpers, BlanksAndLengths) {
  EXPECT_EQ(WTEXTLEER(u"   ", 3), 1);
  EXPECT_EQ(WTEXTLEER(u" a ", 3), 0);
  EXPECT_EQ(WTEXTLEER(u"", 0), 1);
  const char16_t blanksThenZero[] = {u' ', 0, u'x'};
  EXPECT_EQ(WTEXTLEER(blanksThenZero, 3), 1);
  EXPECT_EQ(WTEXTLAENGE(u"A B  ", 5), 3);
  EXPECT_EQ(WTEXTLAENGE(u"    ", 4), 0);
  EXPECT_EQ(WTEXTLAENGE(u"abc", 0), 0);
  const char16_t early[] = {u'a', u' ', 0, u'b'};
  EXPECT_EQ(WTEXTLAENGE(early, 4), 1);
  char16_t text[3] = {u'a', u'b', u'c'};
  WTEXTNULL(text, 2);
  EXPECT_EQ(std::u16string(text, 3), (std::u16string{0, 0, u'c'}));
}

}  // namespace
