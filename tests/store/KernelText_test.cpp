#include "store/KernelText.h"

#include "StreamFiles.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KernelTextTest : public StoreTest {
 protected:
  StreamFiles files{"kerneltext_test"};
};

std::vector<int32_t> Words(int32_t handle) {
  int32_t count = 0;
  int32_t dummy = 0;
  MEMGETI(handle, &dummy, 0, count);
  std::vector<int32_t> w(static_cast<std::size_t>(count));
  MEMGETI(handle, w.data(), count, count);
  return w;
}

// Texts that must come back unit for unit: odd and even lengths, umlauts,
// characters outside the Basic Multilingual Plane at even and odd positions
// (a pair then spans two words), a lone surrogate.
const std::u16string kTexts[] = {
    u"A",
    u"AB",
    u"ABCDE",
    u"Wand \u00C4\u00D6\u00DC\u00DF \u20AC",
    u"\U0001F600",
    u"a\U0001F600",
    u"a\U0001F600b\U00010348",
    u"\U0002A6B2\U0002A6B2\U0002A6B2",
    u"x\xD800y",
    u" leading",
};

TEST_F(KernelTextTest, TextsAreStoredTwoUnitsAWordWithABlankPadForOddLengths) {
  int32_t h = 0;
  MemPutWString(h, u"ABCD");
  std::vector<int32_t> w = Words(h);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(static_cast<uint32_t>(w[0]), 0x00420041u);
  EXPECT_EQ(static_cast<uint32_t>(w[1]), 0x00440043u);

  int32_t h5 = 0;
  MemPutWString(h5, u"ABCDE");
  w = Words(h5);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(static_cast<uint32_t>(w[2]), 0x00200045u);
  EXPECT_EQ(MemGetString(h), u"ABCD");
  EXPECT_EQ(MemGetString(h5), u"ABCDE");
}

TEST_F(KernelTextTest, EveryUtf16TextComesBackUnchangedFromEveryReader) {
  for (const std::u16string& text : kTexts) {
    int32_t h = 0;
    MemPutWString(h, text);
    ASSERT_GT(h, 0);
    EXPECT_EQ(MemGetString(h), text);
    std::vector<char16_t> buffer(text.size() + 1, u'#');
    EXPECT_EQ(MemGetWString(h, buffer.data(), static_cast<int>(buffer.size())), static_cast<int>(text.size()));
    EXPECT_EQ(std::u16string(buffer.data()), text);
    int32_t copy = MEMCOPYTEXT(h);
    EXPECT_NE(copy, h);
    MemFreeString(h);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(MemGetString(copy), text);
    MemFreeString(copy);
  }
}

TEST_F(KernelTextTest, TrailingBlanksAndEmptyTexts) {
  int32_t h = 0;
  MemPutWString(h, u"ab  ");
  EXPECT_EQ(MemGetString(h), u"ab");
  char16_t buffer[16];
  EXPECT_EQ(MemGetWString(h, buffer, 16), 2);
  EXPECT_EQ(std::u16string(buffer), u"ab");

  int32_t empty = 7;
  MemPutWString(empty, u"");
  EXPECT_EQ(empty, 0);
  std::u16string t = u"old";
  EXPECT_EQ(MemGetCString(0, t), 0);
  EXPECT_TRUE(t.empty());
  buffer[0] = u'x';
  EXPECT_EQ(MemGetWString(-3, buffer, 16), 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(MemCopyString(0), 0);
}

TEST_F(KernelTextTest, ACutToTheBufferNeverSplitsASurrogatePair) {
  int32_t h = 0;
  MemPutWString(h, u"abc\U0001F600");  // units a b c D83D DE00
  char16_t buffer[8];
  EXPECT_EQ(MemGetWString(h, buffer, 5), 3);  // room for 4 units: the pair would be split
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(MemGetWString(h, buffer, 6), 5);
  EXPECT_EQ(std::u16string(buffer), u"abc\U0001F600");
  EXPECT_EQ(MemGetWString(h, buffer, 3), 2);
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

TEST_F(KernelTextTest, TextsSurviveTheSpilledPartOfTheWordStore) {
  storetest::RestartStores(storetest::TinyBudget());
  std::vector<int32_t> handles;
  for (int i = 0; i < 4000; ++i) {
    int32_t h = 0;
    MemPutWString(h, u"Text \U0001F600 " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    handles.push_back(h);
  }
  for (int i = 0; i < 4000; i += 397)
    EXPECT_EQ(MemGetString(handles[i]), u"Text \U0001F600 " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
}

TEST_F(KernelTextTest, DrawingFileRecordsRoundTripEveryText) {
  const auto path = files.Path("texts.3d");
  {
    CadFile out(path, "wb");
    out.SetFormat(1, 2203);
    int32_t fh = CadFileAttach(&out);
    for (const std::u16string& text : kTexts) {
      int32_t h = 0;
      MemPutWString(h, text);
      int32_t err = 9;
      CADWRITETEXT2(fh, h, err);
      EXPECT_EQ(err, 0);
    }
    EXPECT_EQ(CADWRITETEXT(fh, 0), 0);  // empty text: n = 0 alone
    int32_t withNul = 0;
    MemPutWString(withNul, std::u16string(u"ab\0cd", 5));
    EXPECT_EQ(CADWRITETEXT(fh, withNul), 0);  // the text ends at its NUL
    CadFileDetach(fh);
  }
  CadFile in(path, "rb");
  in.SetFormat(1, 2203);
  int32_t fh = CadFileAttach(&in);
  for (const std::u16string& text : kTexts) {
    int32_t h = 0;
    CADREADTEXT(fh, h);
    ASSERT_GT(h, 0);
    EXPECT_EQ(MemGetString(h), text);
  }
  int32_t h = 5;
  CADREADTEXT(fh, h);
  EXPECT_EQ(h, 0);
  const int64_t before = in.Offset();
  CADREADTEXT(fh, h);
  EXPECT_EQ(MemGetString(h), u"ab");
  EXPECT_EQ(in.Offset() - before, 4 + 2 * 2);
  CADREADTEXT(fh, h);  // end of file: the error is caught
  EXPECT_EQ(h, -1);
  CadFileDetach(fh);
}

TEST_F(KernelTextTest, WrittenTextsAreCutTo1023CharactersWithoutSplittingAPair) {
  const auto path = files.Path("long.3d");
  std::u16string longText;
  for (int i = 0; i < 1200; ++i) longText += static_cast<char16_t>(u'a' + i % 26);
  std::u16string pairAtCut(1022, u'x');
  pairAtCut += u"\U0001F600zz";
  {
    CadFile out(path, "wb");
    out.SetFormat(1, 2203);
    int32_t fh = CadFileAttach(&out);
    int32_t h = 0;
    MemPutWString(h, longText);
    EXPECT_EQ(Words(h).size(), 600u);
    EXPECT_EQ(CADWRITETEXT(fh, h), 0);
    MemPutWString(h, pairAtCut);
    EXPECT_EQ(CADWRITETEXT(fh, h), 0);
    CadFileDetach(fh);
  }
  const std::vector<uint8_t> bytes = StreamFiles::Bytes(path);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 1023);
  EXPECT_EQ(bytes.size(), 4u + 2 * 1023 + 4u + 2 * 1022);
  CadFile in(path, "rb");
  in.SetFormat(1, 2203);
  int32_t h = 0;
  ReadKernelText(in, h);
  EXPECT_EQ(MemGetString(h), longText.substr(0, 1023));
  ReadKernelText(in, h);
  EXPECT_EQ(MemGetString(h), std::u16string(1022, u'x'));
}

TEST_F(KernelTextTest, DamagedTextRecordsGiveMinusOne) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> v;
    PutI32(v, -4);
    cases.push_back({"negative count", v});
  }
  {
    std::vector<uint8_t> v;
    PutI32(v, 1000000);
    PutI16(v, 'a');
    cases.push_back({"count beyond the file", v});
  }
  {
    std::vector<uint8_t> v = {1, 0};
    cases.push_back({"truncated count", v});
  }
  for (const Case& c : cases) {
    const auto path = files.Write("bad.3d", c.bytes);
    CadFile in(path, "rb");
    in.SetFormat(1, 2203);
    int32_t h = 0;
    ReadKernelText(in, h);
    EXPECT_EQ(h, -1) << c.name;
  }
  int32_t h = 0;
  CADREADTEXT(0, h);  // no stream
  EXPECT_EQ(h, -1);
  EXPECT_EQ(CADWRITETEXT(0, 0), -1);
}

TEST_F(KernelTextTest, RandomRecordsAreReadOrRefusedWithoutFault) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> v;
    const int32_t n = static_cast<int32_t>(next() % 40) - 8;
    const int32_t count = round % 3 == 0 ? static_cast<int32_t>(next() << 8) : n;
    PutI32(v, count);
    const std::size_t extra = next() % 64;
    for (std::size_t i = 0; i < extra; ++i) v.push_back(static_cast<uint8_t>(next()));
    const auto path = files.Write("random.3d", v);
    CadFile in(path, "rb");
    in.SetFormat(1, round % 2 ? 2203 : 1800);
    int32_t h = 7;
    ReadKernelText(in, h);
    ASSERT_GE(h, -1);
    if (h > 0) {
      EXPECT_LE(MemGetString(h).size(), static_cast<std::size_t>(count));
    }
  }
}

TEST_F(KernelTextTest, OlderDrawingsReadTheirTextsInTheAnsiCodePage) {
  std::vector<uint8_t> v;
  PutI32(v, 4);
  PutBytes(v, {'W', 0xC4, 'n', ' '});
  const auto path = files.Write("ansi.3d", v);
  CadFile in(path, "rb");
  in.SetFormat(1, 1800);
  int32_t h = 0;
  ReadKernelText(in, h);
  EXPECT_EQ(MemGetString(h), u"W\u00C4n");
}

TEST(KernelCharStrings, ConvertBetweenBlankPaddedAnsiAndWideTexts) {
  char16_t wide[16];
  EXPECT_EQ(FStrToWide("AB  ", 4, wide, 16), 2);
  EXPECT_EQ(std::u16string(wide), u"AB");
  const char umlauts[] = {'\xC4', '\xF6', '\x80', ' '};
  FSTRTOW(umlauts, 4, wide, 16);
  EXPECT_EQ(std::u16string(wide), u"\u00C4\u00F6\u20AC");
  EXPECT_EQ(FStrToWide("ABCDEF", 6, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide), u"ABC");

  char chars[6] = {'#', '#', '#', '#', '#', '#'};
  WideToFStr(u"AB", chars, 5);
  EXPECT_EQ(std::string(chars, 6), "AB   #");
  WideToFStr(u"\u00C4\U0001F600xyzw", chars, 5);
  EXPECT_EQ(std::string(chars, 5), "\xC4?xyz");

  // Longer than any static buffer: neither conversion cuts what fits.
  std::string longChars(5000, 'q');
  std::vector<char16_t> longWide(6000);
  EXPECT_EQ(FStrToWide(longChars.data(), 5000, longWide.data(), 6000), 5000);
  std::vector<char> back(5000);
  WideToFStr(std::u16string(longWide.data()), back.data(), 5000);
  EXPECT_EQ(std::string(back.begin(), back.end()), longChars);

  char16_t under[] = u"a_b_c_d";
  UNDERSCORETOBLANK(under, 4);
  EXPECT_EQ(std::u16string(under), u"a b c_d");
}

}  // namespace
