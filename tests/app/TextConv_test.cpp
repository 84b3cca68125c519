#include "app/TextConv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

TEST(TextConv, ParseDoubleTextCleansTheCallersText) {
  struct Case {
    const char16_t* text;
    int result;
    double value;
    const char16_t* cleaned;
  } cases[] = {
      {u"1 234,5", 1, 1234.5, u"1234.5"},
      {u"   ", 1, 0.0, u""},
      {u"", 1, 0.0, u""},
      {u"abc", 0, -7.0, u"abc"},
      {u"-2,5e3", 1, -2500.0, u"-2.5e3"},
      {u"inf", 0, -7.0, u"inf"},
      {u"nan", 0, -7.0, u"nan"},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    double v = -7.0;
    EXPECT_EQ(ParseDoubleText(text, v), c.result);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(text, c.cleaned);
  }
}

TEST(TextConv, TextCodePage1250TurnsYAcuteIntoOSlash) {
  char16_t out[4] = {};
  SetTextCodePage(1250);
  EXPECT_EQ(TextBytesToWide("\xDD", 1, out, 4), 1);
  EXPECT_EQ(out[0], u'\u00F8');
  SetTextCodePage(0);
  TextBytesToWide("\xDD", 1, out, 4);
  EXPECT_EQ(out[0], u'\u00DD');
  SetTextCodePage(1251);
  TextBytesToWide("\xDD", 1, out, 4);
  EXPECT_EQ(out[0], u'\u042D');
  SetTextCodePage(0);
}

TEST(TextConv, MbToWideCountsAndCuts) {
  char16_t out[8] = {};
  EXPECT_EQ(MbToWide("\x84x", -1, out, 8, 1), 3);  // terminator included
  EXPECT_EQ(std::u16string(out), u"äx");
  EXPECT_EQ(MbToWideAcp("abcdef", 6, out, 3), 3);
  EXPECT_EQ(std::u16string(out, 3), u"abc");
}

TEST(TextConv, StripMarkCharsAndPaddedCopy) {
  std::u16string t = u"a\u0001b\u0003";
  EXPECT_EQ(StripMarkChars(t), 2);
  EXPECT_EQ(t, u"ab");

  char16_t dst[6] = {u'x', u'x', u'x', u'x', u'x', u'y'};
  WcsNCopyPad(dst, u"ab", 5);
  EXPECT_EQ(std::u16string(dst, 6), std::u16string(u"ab\0\0\0y", 6));
  WcsNCopyPad(dst, u"abcdefg", 5);
  EXPECT_EQ(std::u16string(dst, 6), u"abcdey");
}

TEST(TextConv, AnsiBuffersCutAndRing) {
  std::u16string longText(2000, u'ä');
  EXPECT_EQ(std::strlen(WideToAnsi(longText.c_str())), 1023u);
  const char* r[5];
  const std::u16string texts[5] = {u"1", u"2", u"3", u"4", u"5"};
  for (int i = 0; i < 5; ++i) r[i] = WideToAnsiRing(texts[i].c_str());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i][0], '1' + i);
  EXPECT_EQ(TempCString(nullptr), u"");
  EXPECT_EQ(TempCString(u"x"), u"x");
}

TEST(TextConv, AnsiLinesOnFiles) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(FPutAnsi(f, u"Größe\r\n"), 7);
  std::fputs("zwei\n", f);
  std::fputs(std::string(1500, 'z').c_str(), f);
  std::rewind(f);
  std::u16string line;
  EXPECT_EQ(ReadAnsiLine(f, line), 1);
  EXPECT_EQ(line, u"Größe");
  EXPECT_EQ(ReadAnsiLine(f, line), 1);
  EXPECT_EQ(line, u"zwei");
  EXPECT_EQ(ReadAnsiLine(f, line), 1);
  EXPECT_EQ(line.size(), 1023u);
  EXPECT_EQ(ReadAnsiLine(f, line), 0);
  std::fclose(f);
}

}  // namespace
