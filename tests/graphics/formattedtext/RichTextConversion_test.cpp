// The text model through a rich-text control and back: characters with
// their formats, colours, effects and paragraphs; the control's line starts;
// foreign formats taken into the editor's convention; and the editor's own
// clipboard block.
#include "graphics/formattedtext/RichTextConversion.h"

#include "FakeRichEdit.h"
#include "TextFixture.h"

namespace {

class RichTextConversionTest : public TextEngineTest {
 protected:
  // A foreign character: twips, a face name, a plain colour.
  RichCharFormat Foreign(int32_t twips, uint32_t effects = 0) {
    RichCharFormat f;
    f.mask = RichCharFormat::kMaskSize | RichCharFormat::kMaskFace | RichCharFormat::kMaskColour |
             RichCharFormat::kMaskBold | RichCharFormat::kMaskItalic | RichCharFormat::kMaskSuperscript |
             RichCharFormat::kMaskUnderline;
    f.height = twips;
    f.effects = effects;
    f.textColour = RgbColour(255, 0, 0);
    const char16_t face[] = u"DejaVu Sans";
    std::copy(face, face + 12, f.faceName);
    return f;
  }
};

// A document with two paragraphs of their own alignment, effects and a
// colour goes into the control and comes back the same; the control's
// wrapped line gives a line start, its paragraph starts stay marked.
TEST_F(RichTextConversionTest, DocumentRoundTripsThroughTheControl) {
  auto d = Document(u"Erste Zeile\rzweite");
  d->AddCharFormat({dejaVu, 500, 0x2});
  d->paragraphCount = 2;
  d->paragraphs[1].flags = TirkEditParaFormat::kCentred;
  d->paragraphs[1].startIndent = 250;
  d->paragraphs[1].tabCount = 1;
  d->paragraphs[1].tabs[0] = 1500 | (TirkEditParaFormat::kTabRight << 24);
  for (int32_t i = 12; i < d->length; ++i) d->chars[i].paragraph = 1;
  d->chars[3] = {1, 0, 7, TirkEditCharInfo::kUnderline};
  FakeRichEdit control;
  control.wrapAt = 8;
  WriteToControl(control, *d, false, false, false);
  EXPECT_EQ(control.text, u"Erste Zeile\rzweite");
  EXPECT_EQ(control.selStart, d->length);

  TirkEditDocument back;
  ReadFromControl(control, back, false, false);
  ASSERT_EQ(back.length, d->length);
  EXPECT_EQ(std::u16string(back.text, back.text + back.length), u"Erste Zeile\rzweite");
  EXPECT_EQ(back.CharFormatOf(back.chars[3].format).height, 500);
  EXPECT_EQ(back.CharFormatOf(back.chars[3].format).style, 0x2);
  EXPECT_EQ(back.chars[3].colour, 7);
  EXPECT_TRUE(back.chars[3].flags & TirkEditCharInfo::kUnderline);
  EXPECT_EQ(back.CharFormatOf(back.chars[4].format).height, 1000);
  EXPECT_NE(back.chars[0].paragraph, back.chars[12].paragraph);
  const TirkEditParaFormat& second = back.ParaFormatOf(back.chars[12].paragraph);
  EXPECT_EQ(second.flags & TirkEditParaFormat::kAlignMask, TirkEditParaFormat::kCentred);
  EXPECT_EQ(second.startIndent, 250);
  ASSERT_EQ(second.tabCount, 1);
  EXPECT_EQ(second.tabs[0], d->paragraphs[1].tabs[0]);
  EXPECT_TRUE(back.chars[12].flags & TirkEditCharInfo::kParagraphStart);
  EXPECT_FALSE(back.chars[0].flags & TirkEditCharInfo::kParagraphStart);
  // Lines: 0, the wrap at 8, the paragraph start at 12, the wrap at 20.
  for (const int32_t start : {8, 12}) EXPECT_TRUE(back.chars[start].flags & TirkEditCharInfo::kLineStart) << start;
  EXPECT_FALSE(back.chars[9].flags & TirkEditCharInfo::kLineStart);
  // Only the selection: no line starts at all.
  control.SetSel(2, 15);
  TirkEditDocument part;
  ReadFromControl(control, part, false, true);
  EXPECT_EQ(part.length, 13);
  for (int32_t i = 0; i < part.length; ++i) EXPECT_FALSE(part.chars[i].flags & TirkEditCharInfo::kLineStart) << i;
  // Writing the whole text made the last character's format the default.
  EXPECT_EQ(control.defaultFormat.height, 1000);
  EXPECT_EQ(control.defaultFormat.style, dejaVu);
}

// Foreign text: 240 twips become 423, a form feed a paragraph end, the face
// gives the font index, red the nearest palette entry; subscript wins over
// superscript. An empty control gives an empty document.
TEST_F(RichTextConversionTest, ForeignFormatsAreNormalized) {
  FakeRichEdit control;
  control.defaultFormat = Foreign(240);
  control.Type(u"a\fb");
  control.chars[2] = Foreign(240, RichCharFormat::kSubscript | RichCharFormat::kSuperscript | RichCharFormat::kBold);
  TirkEditDocument d;
  ReadFromControl(control, d, true, false);
  ASSERT_EQ(d.length, 3);
  EXPECT_EQ(d.text[1], 13);
  const TirkEditCharFormat& a = d.CharFormatOf(d.chars[0].format);
  EXPECT_EQ(a.height, 423);
  EXPECT_EQ(a.font, dejaVu);
  EXPECT_EQ(d.chars[0].colour, NearestPaletteIndex(RgbColour(255, 0, 0)));
  EXPECT_EQ(d.CharFormatOf(d.chars[2].format).style, 0x4 | 0x2);
  EXPECT_TRUE(d.chars[2].flags & TirkEditCharInfo::kParagraphStart);

  FakeRichEdit empty;
  TirkEditDocument none;
  ReadFromControl(empty, none, true, false);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(none.text[0], 0);
}

// Three characters written at the selection replace it and leave the caret
// behind them; the paragraph of the insertion point keeps its format.
TEST_F(RichTextConversionTest, InsertionReplacesTheSelection) {
  FakeRichEdit control;
  control.defaultFormat.mask = RichCharFormat::kMaskSize;
  control.defaultFormat.height = 300;
  control.Type(u"abcdef");
  control.SetSel(2, 4);
  auto d = Document(u"XYZ");
  WriteToControl(control, *d, false, true, true);
  EXPECT_EQ(control.text, u"abXYZef");
  EXPECT_EQ(control.selStart, 5);
  EXPECT_EQ(control.selEnd, 5);
  EXPECT_EQ(control.chars[2].height, 1000);
  EXPECT_EQ(control.chars[5].height, 300);
  // One run of one format is one call.
  EXPECT_EQ(control.setCharCalls, 1);
}

// The clipboard block: three characters, the second red, make a block of
// 6 + 24 + one paragraph record; read back onto a control it gives the
// heights, fonts and colours again. A block of another version or a cut one
// is refused.
TEST_F(RichTextConversionTest, ClipboardBlockCarriesFormatsAndParagraphs) {
  auto d = Document(u"abc");
  d->paragraphs[0].tabCount = 2;
  d->paragraphs[0].tabs[0] = 500;
  d->paragraphs[0].tabs[1] = 900 | (1 << 24);
  d->chars[1].colour = 12;
  const std::vector<uint8_t> block = WriteEditClipFormat(*d);
  ASSERT_EQ(block.size(), 6u + 24u + 27u + 8u);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 3);
  EXPECT_EQ(block[4 + 8 + 4], 12);  // the second character's colour
  EXPECT_TRUE(WriteEditClipFormat(TirkEditDocument()).empty());

  FakeRichEdit control;
  control.Type(u"abc");
  TirkEditDocument target;
  ASSERT_EQ(ReadEditClipFormat(block.data(), block.size(), control, target), 0);
  EXPECT_EQ(control.chars[0].height, 1000);
  EXPECT_EQ(control.chars[0].style, dejaVu);
  EXPECT_EQ(ColorToPaletteIndex(control.chars[1].textColour), 12);
  EXPECT_EQ(control.paragraphs[0].tabCount, 2);
  EXPECT_EQ(target.paragraphCount, 1);
  EXPECT_EQ(target.paragraphs[0].tabs[1], 900 | (1 << 24));
  TirkEditDocument back;
  ReadFromControl(control, back, false, false);
  EXPECT_EQ(back.chars[1].colour, 12);
  EXPECT_EQ(back.CharFormatOf(back.chars[2].format).height, 1000);

  std::vector<uint8_t> other = block;
  other[0] = 2;
  EXPECT_EQ(ReadEditClipFormat(other.data(), other.size(), control, target), 1);
  for (const std::size_t cut : {std::size_t{3}, std::size_t{20}, block.size() - 1})
    EXPECT_EQ(ReadEditClipFormat(block.data(), cut, control, target), 1) << cut;
}

// A block whose counts say more than it holds, or more than the editor
// takes, is refused before anything is applied.
TEST_F(RichTextConversionTest, ClipboardBlockWithWrongCountsIsRefused) {
  auto d = Document(u"ab");
  d->paragraphs[0].tabCount = 1;
  const std::vector<uint8_t> good = WriteEditClipFormat(*d);
  ASSERT_EQ(good.size(), 6u + 16u + 27u + 4u);
  const std::size_t m = 4 + 16, t = m + 2 + 26;
  struct Case {
    const char* name;
    std::size_t at;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"N beyond the block", 2, {3, 0}},
      {"N negative", 2, {0xFF, 0xFF}},
      {"N beyond the editor", 2, {0xFF, 0x7F}},
      {"M beyond the block", m, {2, 0}},
      {"M negative", m, {0x00, 0x80}},
      {"T beyond the block", t, {2}},
      {"T beyond 32", t, {33}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block = good;
    std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(c.at));
    FakeRichEdit control;
    control.Type(u"ab");
    TirkEditDocument target;
    target.paragraphCount = 7;
    EXPECT_EQ(ReadEditClipFormat(block.data(), block.size(), control, target), 1) << c.name;
    EXPECT_EQ(control.setCharCalls, 0) << c.name;
    EXPECT_EQ(target.paragraphCount, 7) << c.name;
  }
}

}  // namespace
