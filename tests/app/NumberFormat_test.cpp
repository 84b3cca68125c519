#include "app/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

struct FormatCase {
  double value;
  int n;
  const char* text;
};

constexpr FormatCase kFormatCases[] = {
    {100, 3, "100"},
    {100.5, 3, "100.5"},
    {10000, 3, "1e4"},
    {9999, 3, "9999"},
    {0.0005, 3, "0.001"},
    {0.0004, 3, "4.0e-4"},
    {-0.0004, 3, "-4.0e-4"},
    {0, 3, "0"},
    {12.5, 3, "12.5"},
    {123456, 3, "123456"},
    {1200, 3, "1200"},
    {12000, 3, "12e3"},
    {1500000, 3, "15e5"},
    {100000, 3, "1e5"},
    {0.5, 3, "0.5"},
    {0.012, 3, "0.012"},
    {0.00001234, 8, "1.234e-5"},
    {0.00005, 8, "5.e-5"},
    {-2.5, 3, "-2.5"},
    {-0.0, 3, "-0"},
    {0.05, 3, "0.05"},
    {1.23456, 3, "1.235"},
    {99999.9999, 3, "1e5"},
    {0.0019, 2, "1.9e-3"},
    {7, 0, "7"},
};

void ExpectFormats() {
  for (const FormatCase& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.value, c.n), c.text) << c.value << " with " << c.n << " decimals";
}

TEST(NumberFormat, FormatsTheShortestReadableText) { ExpectFormats(); }

TEST(NumberFormat, FormatsTheSameUnderAGermanLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  ExpectFormats();
  int v = 0;
  EXPECT_TRUE(ParseIntStrict(" -12 ", &v));
  EXPECT_EQ(v, -12);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberFormat, NonFiniteValuesHaveTexts) {
  EXPECT_EQ(FormatNumber(INFINITY, 3), "inf");
  EXPECT_EQ(FormatNumber(-INFINITY, 3), "-inf");
  EXPECT_EQ(FormatNumber(NAN, 3), "nan");
}

TEST(NumberFormat, RoundToDecimalsRoundsHalvesAndHairsBelowAwayFromZero) {
  struct Case {
    double value;
    int n;
    double expected;
  } cases[] = {{-2.5, 0, -3}, {1234.5, -2, 1200}, {0.125, 2, 0.13}, {2.675, 2, 2.68}, {2.4, 0, 2}, {-0.0, 1, 0}};
  for (const Case& c : cases) {
    double before = c.value;
    EXPECT_DOUBLE_EQ(RoundToDecimals(&c.value, c.n), c.expected) << c.value << " " << c.n;
    EXPECT_EQ(c.value, before);
  }
}

TEST(NumberFormat, ParseIntStrictAcceptsOnlyACleanInteger) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {" -12 ", true, -12},    {"12a", false, 0}, {"- 5", false, 0}, {"+", false, 0}, {"", false, 0},
      {"  7", true, 7},        {"+8", true, 8},   {"1 2", false, 0}, {"a", false, 0}, {"2147483647", true, 2147483647},
      {"2147483648", false, 0}};
  for (const Case& c : cases) {
    int v = 99;
    EXPECT_EQ(ParseIntStrict(c.text, &v), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(v, c.ok ? c.value : 99) << "'" << c.text << "'";
  }
}

TEST(NumberFormat, TrimBlanksAndCopyStrN) {
  std::string t = "  a b  ";
  EXPECT_EQ(TrimBlanks(t, kTrimLeading | kTrimTrailing), "a b");
  t = "  a b  ";
  EXPECT_EQ(TrimBlanks(t, kTrimAll | kTrimLeading), "ab");
  t = "   ";
  EXPECT_EQ(TrimBlanks(t, kTrimLeading), "");
  std::u16string w = u"\ta ";
  EXPECT_EQ(TrimBlanks(w, kTrimLeading | kTrimTrailing), u"\ta");  // only blanks count

  char16_t buf[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
  CopyStrN(buf, u"abcdef", 4);
  EXPECT_EQ(std::u16string(buf), u"abc");
  EXPECT_EQ(buf[4], u'x');
  CopyStrN(buf, u"ab", 5);
  EXPECT_EQ(buf[2], u'\0');
  EXPECT_EQ(buf[4], u'\0');
  CopyStrN(buf + 5, u"zz", 0);  // no room: nothing written
  EXPECT_EQ(buf[5], u'x');
}

}  // namespace
