#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace tirk::platform;

TEST(CodePage, AnsiAndOemDifferForTheSameByte) {
  // 0x84 is a low quote in 1252 and ä in 850; 0xE4 is ä in 1252.
  EXPECT_EQ(BytesToUtf16("\x84", 0), u"\u201E");
  EXPECT_EQ(BytesToUtf16("\x84", 1), u"\u00E4");
  EXPECT_EQ(BytesToUtf16("\xE4", 1252), u"\u00E4");
  EXPECT_EQ(Utf16ToBytes(u"\u00E4", 0), "\xE4");
  EXPECT_EQ(Utf16ToBytes(u"\u00E4", 1), "\x84");
}

TEST(CodePage, EveryByteRoundTripsInSingleByteCodePages) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  for (int cp : {0, 1, 1250, 1251, 437}) {
    std::u16string wide = BytesToUtf16(all, cp);
    ASSERT_EQ(wide.size(), all.size()) << cp;
    EXPECT_EQ(Utf16ToBytes(wide, cp), all) << cp;
  }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToBytes(u"a\u4E2Db", 0), "a?b");
  EXPECT_EQ(Utf16ToBytes(u"a\U0001F600b", 0), "a?b");
}

TEST(CodePage, MultiByteCodePageReplacesBrokenSequences) {
  // 932 (Shift-JIS): 0x82 0xA0 is HIRAGANA A; a cut lead byte gives U+FFFD.
  EXPECT_EQ(BytesToUtf16("\x82\xA0", 932), u"\u3042");
  EXPECT_EQ(BytesToUtf16("a\x82", 932), u"a\uFFFD");
  EXPECT_EQ(Utf16ToBytes(u"\u3042", 932), "\x82\xA0");
}

TEST(CodePage, UnknownCodePageReadsAsAnsi) {
  EXPECT_FALSE(IsKnownCodePage(99999));
  EXPECT_EQ(BytesToUtf16("\xE4", 99999), u"\u00E4");
}

TEST(CodePage, Utf8RoundTripAndBrokenInput) {
  std::u16string s = u"Größe \U0001F600 end";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
  EXPECT_EQ(Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// Upper case by the Unicode mapping whatever the locale; a character outside
// the Basic Multilingual Plane and a broken sequence stay as UTF-16 has them.
TEST(CodePage, Utf8ToUpperMapsBeyondAscii) {
  EXPECT_EQ(Utf8ToUpper("Größe ähnlich \u00e9t\u00e9 \u0444"), "GRÖßE ÄHNLICH \u00c9T\u00c9 \u0424");
  EXPECT_EQ(Utf8ToUpper("a\U0001F600b"), "A\U0001F600B");
  EXPECT_EQ(Utf8ToUpper("a\xC3"), "A\xEF\xBF\xBD");
}
