#include "graphics/formattedtext/TextLayout.h"

#include <gtest/gtest.h>

#include <unicode/ubidi.h>

#include <algorithm>
#include <random>

#include "tests/graphics/formattedtext/TextFixture.h"

namespace {

class TextLayout : public TextEngineTest {
 protected:
  static const TirkEditRun& RunOfChar(int32_t c) {
    const TextLayoutState& s = Layout();
    for (int32_t r = 0; r < s.runCount; ++r)
      if (s.runs[r].Kind() == TirkEditRun::kText && s.runs[r].first <= c && c <= s.runs[r].last) return s.runs[r];
    static TirkEditRun none;
    ADD_FAILURE() << "no run holds character " << c;
    return none;
  }
  // The right end of the last glyph of the run holding character c.
  static int32_t RightOfRun(const TirkEditDocument& d, int32_t c) {
    const TextLayoutState& s = Layout();
    for (int32_t r = 0; r < s.runCount; ++r)
      if (s.runs[r].first <= c && c <= s.runs[r].last) return s.runs[r].x + RunWidth(d, r);
    return 0;
  }
  static std::vector<int32_t> Baselines() {
    std::vector<int32_t> lines;
    int32_t first = 0, end = 0;
    while (NextLine(first, end)) {
      lines.push_back(Layout().runs[first].baseline);
      first = end;
    }
    return lines;
  }
};

TEST_F(TextLayout, TabsGoToTheNextStopOrTheNextTenMillimetres) {
  auto d = Document(u"\tX");
  d->paragraphs[0].startIndent = 2500;
  ASSERT_EQ(LayoutText(*d, false), 1);
  EXPECT_EQ(RunOfChar(1).x, 3000);
  FreeFonts();
  d = Document(u"\tX");
  d->paragraphs[0].startIndent = 3000;
  LayoutText(*d, false);
  EXPECT_EQ(RunOfChar(1).x, 4000);
  FreeFonts();
  // A right tab at 50 mm: the word after it ends there.
  d = Document(u"\tWort");
  d->paragraphs[0].tabCount = 1;
  d->paragraphs[0].tabs[0] = 5000 | (TirkEditParaFormat::kTabRight << 24);
  LayoutText(*d, false);
  EXPECT_NEAR(RightOfRun(*d, 1), 5000, 1);
  FreeFonts();
}

TEST_F(TextLayout, BlanksAtALineEndTakeNoRoomAndRightAlignmentMeetsTheEdge) {
  auto d = Document(u"abc   ");
  d->paragraphs[0].flags = TirkEditParaFormat::kRight;
  LayoutText(*d, false);
  EXPECT_NEAR(RightOfRun(*d, 0), d->width, 1);
  FreeFonts();
}

TEST_F(TextLayout, JustifiedLinesReachTheRightEdgeButNotTheLastOne) {
  auto d = Document(u"eins zwei drei vier fuenf sechs sieben acht neun zehn", 500, 5000);
  d->paragraphs[0].flags = TirkEditParaFormat::kJustified;
  RewrapText(*d);
  const std::vector<int32_t> starts = LineStarts(*d);
  ASSERT_GE(starts.size(), 2u);
  // Laid out on a copy: the layout uses the document as its working copy.
  auto work = std::make_unique<TirkEditDocument>(*d);
  LayoutText(*work, false);
  const TextLayoutState& s = Layout();
  int32_t first = 0, end = 0, line = 0;
  std::vector<int32_t> rights;
  while (NextLine(first, end)) {
    int32_t right = 0;
    for (int32_t r = first; r < end; ++r) right = std::max(right, s.runs[r].x + RunWidth(*work, r));
    rights.push_back(right);
    first = end;
    ++line;
  }
  ASSERT_EQ(rights.size(), starts.size() + 1);
  for (std::size_t i = 0; i + 1 < rights.size(); ++i) EXPECT_NEAR(rights[i], 5000, starts.size() + 2) << i;
  EXPECT_LT(rights.back(), 4500);
  FreeFonts();
}

TEST_F(TextLayout, LineSpacingRules) {
  auto d = Document(u"a\rb");
  LayoutText(*d, false);
  std::vector<int32_t> lines = Baselines();
  ASSERT_EQ(lines.size(), 2u);
  const int32_t natural = lines[0] - lines[1];
  FreeFonts();
  d = Document(u"a\rb");
  d->paragraphs[0].flags = 5 << 4;
  d->paragraphs[0].lineSpacing = 40;
  LayoutText(*d, false);
  lines = Baselines();
  EXPECT_NEAR(lines[0] - lines[1], 2 * natural, 1);
  FreeFonts();
  // Exactly a height below the natural one: the baseline stays a descent
  // above the line's bottom.
  d = Document(u"a\rb");
  d->paragraphs[0].flags = 4 << 4;
  d->paragraphs[0].lineSpacing = natural / 2;
  LayoutText(*d, false);
  EXPECT_EQ(Layout().cursorY, -natural);
  FreeFonts();
}

TEST_F(TextLayout, SoftHyphenShowsOnlyWhereTheLineWraps) {
  auto d = Document(u"Silben\u00ADtrennung und ab\u00ADc", 1000, 6000);
  RewrapText(*d);
  ASSERT_FALSE(LineStarts(*d).empty());
  EXPECT_EQ(LineStarts(*d)[0], 7) << ::testing::PrintToString(LineStarts(*d));  // after the soft hyphen
  auto work = std::make_unique<TirkEditDocument>(*d);
  LayoutText(*work, false);
  // The first line ends with a hyphen; the second soft hyphen is gone.
  EXPECT_EQ(work->text[6], u'-');
  int32_t hyphens = 0, soft = 0;
  const TextLayoutState& s = Layout();
  for (int32_t r = 0; r < s.runCount; ++r)
    for (int32_t c = s.runs[r].first; s.runs[r].Kind() == 0 && c <= s.runs[r].last; ++c) {
      hyphens += work->text[c] == u'-';
      soft += work->text[c] == 0xAD;
    }
  EXPECT_EQ(hyphens, 1);
  EXPECT_EQ(soft, 0);
  FreeFonts();
}

TEST_F(TextLayout, BulletsBeforeTheFirstLineAndNumbersThatRestart) {
  auto d = Document(u"eins\rzwei\rdrei\rvier");
  d->paragraphCount = 2;
  d->paragraphs[0].flags = TirkEditParaFormat::kNumbered;
  d->paragraphs[1].Clear();
  d->paragraphs[1].flags = TirkEditParaFormat::kNumbered | 0x10;  // another format, numbered too
  for (int32_t i = 10; i <= 14; ++i) d->chars[i].paragraph = 1;  // "drei" in another format
  LayoutText(*d, false);
  std::vector<int32_t> numbers;
  const TextLayoutState& s = Layout();
  for (int32_t r = 0; r < s.runCount; ++r)
    if (s.runs[r].Kind() == TirkEditRun::kNumber) numbers.push_back(s.runs[r].last);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 1, 1}));
  FreeFonts();
  d = Document(u"ein langer Absatz mit Aufzaehlung", 1000, 6000);
  d->paragraphs[0].flags = TirkEditParaFormat::kBullet;
  RewrapText(*d);
  ASSERT_FALSE(LineStarts(*d).empty());
  LayoutText(*d, false);
  int32_t bullets = 0;
  for (int32_t r = 0; r < Layout().runCount; ++r) bullets += Layout().runs[r].Kind() == TirkEditRun::kBulletString;
  EXPECT_EQ(bullets, 1);
  FreeFonts();
}

TEST_F(TextLayout, SubscriptIsTwoThirdsAndSuperscriptRaised) {
  auto d = Document(u"x2y");
  d->AddCharFormat({dejaVu, 1000, TirkEditCharFormat::kSubscript});
  d->AddCharFormat({dejaVu, 1000, TirkEditCharFormat::kSuperscript});
  d->chars[1].format = 1;
  d->chars[2].format = 2;
  LayoutText(*d, false);
  const TextLayoutState& s = Layout();
  EXPECT_NEAR(s.metrics[1].scale / s.metrics[0].scale, 2.0 / 3.0, 1e-9);
  EXPECT_LT(BaselineShiftUnits(s.metrics[1]), 0);
  EXPECT_NEAR(BaselineShiftUnits(s.metrics[2]), s.metrics[0].cellHeight * 0.25 * s.metrics[0].scale, 2);
  FreeFonts();
}

TEST_F(TextLayout, SingleLineSpacingAndCells) {
  auto d = Document(u"abc");
  LayoutSingleLine(*d, 0, 0);
  const int32_t plain = d->width;
  FreeFonts();
  d = Document(u"abc");
  LayoutSingleLine(*d, 0.1, 0);
  EXPECT_NEAR(d->width - plain, 2 * 100, 3);  // after every cluster but the last
  FreeFonts();
  // Fixed cells: every character centred in a cell of 800.
  d = Document(u"il");
  LayoutSingleLine(*d, 0, 800);
  EXPECT_NEAR(d->width, 1600, 2);
  FreeFonts();
}

TEST_F(TextLayout, ACharacterTheFaceLacksTakesAFallbackFace) {
  const int32_t serif = CadFontFind(u"DejaVu Serif", 0, 0);
  if (serif <= kCadFontVectorCount) GTEST_SKIP() << "DejaVu Serif is not installed";
  auto d = Document(u"a\u0628b");  // an Arabic letter, which DejaVu Serif lacks
  d->charFormats[0].font = static_cast<int16_t>(FontNumberToIndex(serif));
  LayoutText(*d, false);
  const TextLayoutState& s = Layout();
  const TirkEditRun& arabic = RunOfChar(1);
  EXPECT_LT(d->charFormats[d->chars[1].format].font, 0);
  ASSERT_GT(arabic.glyphCount, 0);
  EXPECT_NE(s.glyphs[arabic.firstGlyph], 0);
  FreeFonts();
}

TEST_F(TextLayout, EmptyTextLaysOutNothing) {
  auto d = Document(u"");
  EXPECT_EQ(LayoutText(*d, false), 0);
  int32_t rect[4];
  EXPECT_FALSE(TextBounds(*d, true, rect, false));
}

// Each character's run has the direction level ICU's bidi algorithm gives
// the character in a left-to-right paragraph: left-to-right letters with
// numbers, neutrals, marks and dashes stay at 0; right-to-left and Arabic
// letters, Arabic numbers, marks of direction and isolates raise theirs;
// pairs of surrogates and lone ones alike.
TEST_F(TextLayout, RunsHoldTheLevelsOfTheBidiAlgorithm) {
  const char16_t pool[] = {u'a',    u'Z',    u'5',    u' ',    u',',    u'.',    u'-',    u'(',    u')',
                           u'\u00FC', u'\u00B2', u'\u2014', u'\u0301', u'\u00A0', u'\u05D0', u'\u05D1', u'\u0628', u'\u0661',
                           u'\u200F', u'\u200E', u'\u2066', u'\u2069', u'\u202B', u'\u202C', u'\xD83D', u'\xDE00'};
  std::vector<std::u16string> texts = {u"Wohnküche 24,5 m² — Fenster", u"Raum (12) \u05D0\u05D1\u05D2 3,5 m",
                                       u"\u0628\u0629 \u0661\u0662 abc", u"a\u200Fb", u"x \xD83D\xDE00 y", u"\xDE00" u"a"};
  std::mt19937 rng(7);
  for (int k = 0; k < 300; ++k) {
    std::u16string t;
    const int n = 1 + static_cast<int>(rng() % 12);
    // Half of them from the left-to-right part of the pool only.
    const std::size_t span = k % 2 ? 14 : sizeof pool / sizeof pool[0];
    for (int i = 0; i < n; ++i) t += pool[rng() % span];
    texts.push_back(t);
  }
  std::size_t seen = 0, all = 0;
  for (const std::u16string& t : texts) {
    SCOPED_TRACE(testing::Message() << "text of " << t.size() << " units, first " << static_cast<int>(t[0]));
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(t.size()), 0, &status);
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(t.data()), static_cast<int32_t>(t.size()), 0, nullptr, &status);
    const UBiDiLevel* levels = ubidi_getLevels(bidi, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    auto d = Document(t);
    ASSERT_EQ(LayoutText(*d, false), 1);
    const TextLayoutState& s = Layout();
    all += t.size();
    for (int32_t r = 0; r < s.runCount; ++r) {
      const TirkEditRun& run = s.runs[r];
      if (run.Kind() != TirkEditRun::kText) continue;
      for (int32_t c = run.first; c <= run.last && c < d->length; ++c, ++seen)
        EXPECT_EQ(run.analysis.bidiLevel, levels[c]) << "character " << c;
    }
    ubidi_close(bidi);
    FreeFonts();
  }
  // White space alone at a line's end has no run.
  EXPECT_GT(seen, all * 9 / 10);
}

}  // namespace
