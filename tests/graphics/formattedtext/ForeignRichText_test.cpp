// Rich text of other programs, RTF and HTML: what the editor writes for
// them reads back with its formats; what they write is read in its common
// part, unknown tags and control words passed over, cut and hostile input
// ended cleanly; the key rule of a drop.
#include "graphics/formattedtext/ForeignRichText.h"

#include <string>

#include "FakeRichEdit.h"
#include "TextFixture.h"

namespace {

constexpr ColourRef kRed = RgbColour(255, 0, 0);

class ForeignRichTextTest : public TextEngineTest {
 protected:
  // "Rot fett" centred, its first word bold and red in 12 pt DejaVu Sans
  // (423 hundredths of a millimetre), then a left-aligned paragraph with an
  // italic, underlined "<&>".
  std::unique_ptr<TirkEditDocument> Sample() {
    auto d = Document(u"Rot fett\rzwei <&>", 423);
    const int16_t bold = d->AddCharFormat({dejaVu, 423, 0x2});
    const int16_t italic = d->AddCharFormat({dejaVu, 423, 0x1});
    d->paragraphCount = 2;
    d->paragraphs[0].flags = TirkEditParaFormat::kCentred;
    for (int32_t i = 0; i < 3; ++i) {
      d->chars[i].format = bold;
      d->chars[i].colour = static_cast<int16_t>(NearestPaletteIndex(kRed));
    }
    for (int32_t i = 9; i < d->length; ++i) d->chars[i].paragraph = 1;
    for (int32_t i = 14; i < d->length; ++i) {
      d->chars[i].format = italic;
      d->chars[i].flags |= TirkEditCharInfo::kUnderline;
    }
    return d;
  }
  static const RichCharFormat& At(const ForeignText& t, int32_t i) {
    std::size_t r = 0;
    while (r + 1 < t.runs.size() && t.runs[r + 1].start <= i) ++r;
    return t.runs[r].format;
  }
  static bool Has(const RichCharFormat& f, uint32_t effect) { return (f.effects & effect) != 0; }
  static std::u16string Face(const RichCharFormat& f) { return f.faceName; }
};

// Both writers' output, read back by the reader of its format: text,
// bold, italic, underline, colour, face, size and alignment survive.
TEST_F(ForeignRichTextTest, WrittenRichTextReadsBackWithItsFormats) {
  const auto d = Sample();
  const std::u16string face = [&] {
    RichCharFormat f;
    FontIndexToCharFormat(dejaVu, f);
    return std::u16string(f.faceName);
  }();
  ASSERT_FALSE(face.empty());
  for (const bool rtf : {true, false}) {
    SCOPED_TRACE(rtf ? "RTF" : "HTML");
    const std::string bytes = rtf ? WriteRtf(*d) : WriteHtml(*d);
    ForeignText t;
    ASSERT_TRUE(rtf ? ReadRtf(bytes.data(), bytes.size(), t) : ReadHtml(bytes.data(), bytes.size(), t)) << bytes;
    EXPECT_EQ(t.text, u"Rot fett\rzwei <&>") << bytes;
    const RichCharFormat& red = At(t, 0);
    EXPECT_TRUE(Has(red, RichCharFormat::kBold));
    EXPECT_FALSE(Has(red, RichCharFormat::kAutoColour));
    EXPECT_EQ(red.textColour, PlainColour(PaletteIndexToColor(NearestPaletteIndex(kRed))));
    EXPECT_EQ(Face(red), face);
    EXPECT_NEAR(red.height, 240, 2);  // twips of 12 pt
    EXPECT_FALSE(Has(At(t, 4), RichCharFormat::kBold));
    EXPECT_TRUE(Has(At(t, 15), RichCharFormat::kItalic));
    EXPECT_TRUE(Has(At(t, 15), RichCharFormat::kUnderline));
    EXPECT_FALSE(Has(At(t, 10), RichCharFormat::kItalic));
    ASSERT_EQ(t.paragraphs.size(), 2u);
    EXPECT_EQ(t.paragraphs[0].alignment, RichParaFormat::kCentre);
    EXPECT_EQ(t.paragraphs[1].alignment, RichParaFormat::kLeft);
  }
  EXPECT_TRUE(WriteRtf(TirkEditDocument()).empty());
  EXPECT_TRUE(WriteHtml(TirkEditDocument()).empty());
}

// What other programs write: the common part is read, the rest passed over.
TEST_F(ForeignRichTextTest, ForeignRichTextIsReadInItsCommonPart) {
  struct Case {
    const char* name;
    bool rtf;
    std::string input;
    std::u16string text;
    int32_t at;  // a character whose format is checked
    uint32_t effects;
    bool red;
    int32_t twips;
    const char16_t* face;
    uint16_t firstAlignment;
  };
  const Case cases[] = {
      {"bold centred red word", false,
       "<html><head><title>x</title><style>p{color:blue}</style></head><body>"
       "<p align=center><b><font color=\"#FF0000\" size=5 face=\"DejaVu Sans, Arial\">Rot</font></b> rest</p>"
       "</body></html>",
       u"Rot rest", 1, RichCharFormat::kBold, true, 360, u"DejaVu Sans", RichParaFormat::kCentre},
      {"styles, entities, unknown tags", false,
       "<div style='text-align:right'><blink>x</blink><span style=\"font-weight:700; color:rgb(255,0,0);"
       "font-size:10pt; text-decoration:underline\">a&amp;b&#228;&auml;&unknown;</span><!-- <b>not</b> -->"
       "<script>document.write('<b>no</b>')</script></div>",
       u"xa&b\u00e4\u00e4&unknown;", 2, RichCharFormat::kBold | RichCharFormat::kUnderline, true, 200, u"",
       RichParaFormat::kRight},
      {"spaces and blocks", false, "  <p>eins\n   zwei</p><p>drei<br>vier</p><h1>Titel</h1>",
       u"eins zwei\rdrei\vvier\rTitel", 20, RichCharFormat::kBold, false, 480, u"", RichParaFormat::kLeft},
      {"cut tag", false, "<i>schr\xc3\xa4g<b", u"schr\u00e4g", 0, RichCharFormat::kItalic, false, 240, u"",
       RichParaFormat::kLeft},
      {"bold centred red word", true,
       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss{\\*\\panose 0}DejaVu Sans;}}"
       "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}{\\info{\\title t}}"
       "\\pard\\qc\\f1\\fs28\\cf1\\b Rot\\b0\\cf0  rest\\par\\pard zwei}",
       u"Rot rest\rzwei", 1, RichCharFormat::kBold, true, 280, u"DejaVu Sans", RichParaFormat::kCentre},
      {"unicode, hex, unknown words", true,
       "{\\rtf1{\\fonttbl\\f0\\fnil Arial;}\\uc1\\u8364?\\'e4\\foo123 \\i x\\i0{\\*\\unknown skip}"
       "{\\pict\\pngblip 89504e47}\\tab y\\line z\\~\\{\\}}",
       u"\u20ac\u00e4x\ty\vz\u00a0{}", 2, RichCharFormat::kItalic, false, 240, u"Arial", RichParaFormat::kLeft},
      {"cut group", true, "{\\rtf1 {\\ul unter", u"unter", 0, RichCharFormat::kUnderline, false, 240, u"",
       RichParaFormat::kLeft},
      {"binary data with braces, bytes after the end", true, "{\\rtf1 a{\\bin4 }}{}b}}nach", u"ab", 1, 0, false,
       240, u"", RichParaFormat::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rtf ? "RTF: " : "HTML: ") + c.name);
    ForeignText t;
    ASSERT_TRUE(c.rtf ? ReadRtf(c.input.data(), c.input.size(), t) : ReadHtml(c.input.data(), c.input.size(), t));
    EXPECT_EQ(t.text, c.text);
    ASSERT_FALSE(t.runs.empty());
    const RichCharFormat& f = At(t, c.at);
    for (const uint32_t e : {RichCharFormat::kBold, RichCharFormat::kItalic, RichCharFormat::kUnderline})
      EXPECT_EQ(Has(f, e), (c.effects & e) != 0) << e;
    EXPECT_EQ(!Has(f, RichCharFormat::kAutoColour) && f.textColour == kRed, c.red);
    EXPECT_EQ(f.height, c.twips);
    EXPECT_EQ(Face(f), c.face);
    ASSERT_FALSE(t.paragraphs.empty());
    EXPECT_EQ(t.paragraphs[0].alignment, c.firstAlignment);
    EXPECT_FALSE(t.full);
  }
}

// Input that is not of the format, more text than the editor holds, and
// nesting far beyond any real text.
TEST_F(ForeignRichTextTest, OverlongAndDeepInputEndsWithinTheEditorsLimits) {
  ForeignText t;
  EXPECT_FALSE(ReadRtf("{\\rt", 4, t));
  EXPECT_FALSE(ReadRtf("<p>x</p>", 8, t));

  const std::string longHtml = "<p>" + std::string(40000, 'a') + "</p>";
  ASSERT_TRUE(ReadHtml(longHtml.data(), longHtml.size(), t));
  EXPECT_EQ(t.text.size(), static_cast<std::size_t>(TirkEditDocument::kMaxLength));
  EXPECT_TRUE(t.full);
  const std::string longRtf = "{\\rtf1 " + std::string(40000, 'a') + "}";
  ASSERT_TRUE(ReadRtf(longRtf.data(), longRtf.size(), t));
  EXPECT_EQ(t.text.size(), static_cast<std::size_t>(TirkEditDocument::kMaxLength));
  EXPECT_TRUE(t.full);

  // RTF groups nested beyond the depth are passed over; what follows their
  // end is read again.
  const std::string deepRtf = "{\\rtf1 a" + std::string(100000, '{') + "tief\\b" + std::string(100000, '}') + "b}";
  ASSERT_TRUE(ReadRtf(deepRtf.data(), deepRtf.size(), t));
  EXPECT_EQ(t.text.substr(0, 1), u"a");
  EXPECT_EQ(t.text.back(), u'b');
  EXPECT_EQ(t.text.find(u"tief"), std::u16string::npos);
  EXPECT_FALSE(Has(At(t, static_cast<int32_t>(t.text.size()) - 1), RichCharFormat::kBold));
  // HTML elements that deep keep their text; closing them all ends the bold.
  std::string deepHtml;
  for (int i = 0; i < 20000; ++i) deepHtml += "<b>";
  deepHtml += "fett";
  for (int i = 0; i < 20000; ++i) deepHtml += "</b>";
  deepHtml += "mager";
  ASSERT_TRUE(ReadHtml(deepHtml.data(), deepHtml.size(), t));
  EXPECT_EQ(t.text, u"fettmager");
  EXPECT_TRUE(Has(At(t, 0), RichCharFormat::kBold));
  EXPECT_FALSE(Has(At(t, 5), RichCharFormat::kBold));
}

// A read text put into a control as a paste puts it, and taken from it into
// the editor's convention: heights in 1/100 mm, a palette colour, the font
// by its face, bold and centre kept.
TEST_F(ForeignRichTextTest, ReadTextComesIntoTheEditorsConvention) {
  const std::string html = "<p style=\"text-align:center\"><b style=\"color:#ff0000;font-size:12pt;"
                           "font-family:'DejaVu Sans'\">Rot</b> x</p>";
  ForeignText t;
  ASSERT_TRUE(ReadHtml(html.data(), html.size(), t));
  FakeRichEdit control;
  PutForeignText(t, control);
  EXPECT_EQ(control.text, u"Rot x");
  TirkEditDocument d;
  ReadFromControl(control, d, true, false);
  ASSERT_EQ(d.length, 5);
  const TirkEditCharFormat& red = d.CharFormatOf(d.chars[0].format);
  EXPECT_EQ(red.height, 423);
  EXPECT_EQ(red.font, dejaVu);
  EXPECT_EQ(red.style & 0x2, 0x2);
  EXPECT_EQ(d.chars[0].colour, NearestPaletteIndex(kRed));
  EXPECT_EQ(d.CharFormatOf(d.chars[4].format).style & 0x2, 0);
  EXPECT_EQ(d.ParaFormatOf(d.chars[0].paragraph).flags & TirkEditParaFormat::kAlignMask,
            TirkEditParaFormat::kCentred);
}

// Link with Shift and Ctrl, copy with Ctrl, else move; what the source does
// not allow leaves the effect as it came.
TEST(DropEffect, KeysChooseTheEffectTheSourceAllows) {
  struct Case {
    bool shift, control;
    uint32_t allowed, in, out;
  };
  const uint32_t all = kDropCopy | kDropMove | kDropLink;
  const Case cases[] = {
      {false, false, all, kDropCopy, kDropMove},           {false, true, all, kDropMove, kDropCopy},
      {true, true, all, kDropMove, kDropLink},             {true, false, all, kDropCopy, kDropMove},
      {true, true, kDropCopy | kDropMove, kDropMove, kDropMove}, {false, false, kDropCopy, kDropCopy, kDropCopy},
      {false, true, kDropMove, kDropNone, kDropNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DropEffectFor(c.shift, c.control, c.allowed, c.in), c.out)
        << c.shift << c.control << " allowed " << c.allowed << " in " << c.in;
}

}  // namespace
