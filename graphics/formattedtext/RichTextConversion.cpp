#include "graphics/formattedtext/RichTextConversion.h"

#include <algorithm>
#include <cmath>

#include "graphics/formattedtext/TextEngine.h"

namespace {

constexpr ColourRef kPaletteColourZero = 0x01000000;
// The window's colour: a text in it counts as automatic colour outside.
constexpr ColourRef kWindowColour = 0x00FFFFFF;
constexpr uint8_t kFlagStrikeout = 0x01;
constexpr uint8_t kFlagUnderline = 0x02;
constexpr uint8_t kFlagAllCaps = 0x08;
constexpr uint8_t kEffectFlags = 0x1F;
constexpr int16_t kStyleItalic = 0x1, kStyleBold = 0x2, kStyleSubscript = 0x4, kStyleSuperscript = 0x8;
constexpr int32_t kMaxHeight = 32767;

bool Has(uint32_t mask, uint32_t bits) { return (mask & bits) != 0; }

bool SameCharFormat(const RichCharFormat& a, const RichCharFormat& b) {
  return a.mask == b.mask && a.effects == b.effects && a.height == b.height && a.offset == b.offset &&
         a.textColour == b.textColour && a.style == b.style && a.backColour == b.backColour &&
         std::equal(a.faceName, a.faceName + 32, b.faceName);
}

const TirkEditParaFormat& ParagraphOf(const TirkEditDocument& d, int32_t index) {
  // A character of paragraph -1 (a full paragraph table) takes the first.
  return d.ParaFormatOf(index < 0 ? 0 : index);
}

void PutInt16(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

int16_t GetInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

int32_t GetInt32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
}

constexpr std::size_t kCharRecord = 8;
constexpr std::size_t kParagraphRecord = 27;

}  // namespace

int16_t FindCharFormat(const TirkEditDocument& d, const TirkEditCharFormat& f) {
  for (int32_t i = 0; i < d.charFormatCount; ++i) {
    const TirkEditCharFormat& e = d.charFormats[i];
    if (e.font == f.font && e.height == f.height && (e.style & 0x0F) == (f.style & 0x0F))
      return static_cast<int16_t>(i);
  }
  return -1;
}

bool AppendChar(TirkEditDocument& d, char16_t c, const RichCharFormat& format, bool afterParagraphEnd) {
  if (d.length < TirkEditDocument::kMaxLength) {
    d.text[d.length] = c;
    TirkEditCharInfo& info = d.chars[d.length];
    CharFormatToRun(info, d, format, false);
    info.paragraph = static_cast<int16_t>(TextEngine().currentParagraph);
    info.flags &= static_cast<uint8_t>(~TirkEditCharInfo::kParagraphStart);
    if (d.length > 0 && afterParagraphEnd) info.flags |= TirkEditCharInfo::kParagraphStart;
    ++d.length;
  }
  return c == 13;
}

void CharFormatToRun(TirkEditCharInfo& info, TirkEditDocument& d, const RichCharFormat& f, bool foreign) {
  info.colour = static_cast<int16_t>(DefaultColourIndex());
  info.flags &= static_cast<uint8_t>(~kEffectFlags);
  const uint32_t m = f.mask, e = f.effects;
  if (Has(m, RichCharFormat::kMaskStrikeout) && Has(e, RichCharFormat::kStrikeout)) info.flags |= kFlagStrikeout;
  if (Has(m, RichCharFormat::kMaskUnderline) && Has(e, RichCharFormat::kUnderline)) info.flags |= kFlagUnderline;
  if (Has(m, RichCharFormat::kMaskAllCaps) && Has(e, RichCharFormat::kAllCaps)) info.flags |= kFlagAllCaps;
  if (Has(m, RichCharFormat::kMaskColour)) {
    if (!foreign)
      info.colour = static_cast<int16_t>(ColorToPaletteIndex(f.textColour));
    else if (!Has(e, RichCharFormat::kAutoColour))
      info.colour = static_cast<int16_t>(NearestPaletteIndex(f.textColour));
  }
  TirkEditCharFormat format;
  format.height = 0;
  if (Has(m, RichCharFormat::kMaskSize)) {
    if (!foreign) {
      format.height = static_cast<int16_t>(f.height);
    } else {
      const double h = std::trunc(f.height * 2540.0 / 1440.0 + 0.5);
      format.height = static_cast<int16_t>(h > kMaxHeight ? kMaxHeight : h);
    }
  }
  int16_t style = 0;
  if (Has(m, RichCharFormat::kMaskOffset)) {
    if (f.offset > 0) style |= kStyleSuperscript;
    if (f.offset < 0) style |= kStyleSubscript;
  }
  if (Has(m, RichCharFormat::kMaskBold) && Has(e, RichCharFormat::kBold)) style |= kStyleBold;
  if (Has(m, RichCharFormat::kMaskItalic) && Has(e, RichCharFormat::kItalic)) style |= kStyleItalic;
  if (Has(m, RichCharFormat::kMaskSuperscript)) {
    if (Has(e, RichCharFormat::kSubscript)) style |= kStyleSubscript;
    if (Has(e, RichCharFormat::kSuperscript)) style |= kStyleSuperscript;
  }
  if ((style & kStyleSubscript) && (style & kStyleSuperscript)) style &= ~kStyleSuperscript;
  format.style = style;
  format.font = DefaultFontIndex();
  if (foreign) {
    if (Has(m, RichCharFormat::kMaskFace)) format.font = FontIndexFromFace(f.faceName);
  } else if (Has(m, RichCharFormat::kMaskStyle)) {
    format.font = f.style;
  }
  int32_t index = FindCharFormat(d, format);
  if (index < 0) index = d.AddCharFormat(format);
  info.format = static_cast<int16_t>(index);
}

void RunToCharFormat(const TirkEditCharInfo& info, const TirkEditDocument& d, RichCharFormat& f, bool clear,
                     bool foreign) {
  if (clear) f = RichCharFormat();
  f.mask = RichCharFormat::kMaskWritten;
  if (info.flags & kFlagStrikeout) f.effects |= RichCharFormat::kStrikeout;
  if (info.flags & kFlagUnderline) f.effects |= RichCharFormat::kUnderline;
  if (info.flags & kFlagAllCaps) f.effects |= RichCharFormat::kAllCaps;
  f.textColour = PaletteIndexToColor(info.colour);
  const TirkEditCharFormat& c = d.CharFormatOf(info.format);
  f.height = foreign ? static_cast<int32_t>(std::trunc(c.height / 2540.0 * 1440.0 + 0.5)) : c.height;
  if (c.style & kStyleBold) f.effects |= RichCharFormat::kBold;
  if (c.style & kStyleItalic) f.effects |= RichCharFormat::kItalic;
  if (c.style & kStyleSubscript) f.effects |= RichCharFormat::kSubscript;
  if (c.style & kStyleSuperscript) f.effects |= RichCharFormat::kSuperscript;
  if (!foreign) {
    f.backColour = kPaletteColourZero;
    f.style = c.font;
    f.mask |= RichCharFormat::kMaskStyle;
  } else {
    if (PlainColour(f.textColour) == kWindowColour) f.effects |= RichCharFormat::kAutoColour;
    f.effects |= RichCharFormat::kAutoBackColour;
  }
  FontIndexToCharFormat(c.font, f);
}

void MarkLineStart(TirkEditDocument& d, int32_t position) {
  if (position >= 0 && position < d.length) d.chars[position].flags |= TirkEditCharInfo::kLineStart;
}

void ReadFromControl(RichEditControl& control, TirkEditDocument& d, bool normalize, bool selectionOnly) {
  d.Clear();
  const std::u16string text = control.GetTextEx(selectionOnly, TirkEditDocument::kMaxLength);
  const int32_t n = static_cast<int32_t>(text.size());
  if (n == 0) {
    d.text[0] = 0;
    return;
  }
  int32_t start = 0, end = 0;
  if (selectionOnly) control.GetSel(start, end);
  bool afterParagraphEnd = true;
  for (int32_t i = 0; i < n; ++i) {
    control.SetSel(start + i, start + i + 1);
    if (afterParagraphEnd) {
      RichParaFormat pf;
      pf.mask = RichParaFormat::kMaskAll;
      control.GetParaFormat(pf);
      ParaFormatFromRichEdit(d, pf, normalize);
    }
    RichCharFormat cf;
    cf.mask = RichCharFormat::kMaskRead;
    control.GetCharFormat(cf);
    char16_t c = text[static_cast<std::size_t>(i)];
    if (normalize) {
      TirkEditCharInfo info;
      CharFormatToRun(info, d, cf, true);
      RunToCharFormat(info, d, cf, true, false);
      if (c == 12) c = 13;
    }
    afterParagraphEnd = AppendChar(d, c, cf, afterParagraphEnd);
  }
  d.text[d.length] = 0;
  if (!selectionOnly) {
    const int32_t lines = control.GetLineCount();
    for (int32_t l = 0; l < lines; ++l) MarkLineStart(d, control.LineIndex(l));
  }
}

void WriteToControl(RichEditControl& control, const TirkEditDocument& d, bool foreign, bool atSelection,
                    bool paragraphsAtEnds) {
  int32_t start = 0, end = 0;
  if (atSelection) control.GetSel(start, end);
  if (d.length > 0 && !atSelection) {
    RichCharFormat last;
    RunToCharFormat(d.chars[d.length - 1], d, last, true, foreign);
    control.SetCharFormat(last, RichEditControl::kDefault);
  }
  control.SetTextEx(std::u16string(d.text, d.text + d.length), atSelection);
  // Characters of one format go to the control as one run: the same result
  // as one character at a time, with far fewer messages.
  int32_t runStart = 0;
  RichCharFormat run;
  for (int32_t i = 0; i <= d.length; ++i) {
    RichCharFormat f;
    if (i < d.length) RunToCharFormat(d.chars[i], d, f, true, foreign);
    if (i > runStart && (i == d.length || !SameCharFormat(f, run))) {
      control.SetSel(start + runStart, start + i);
      control.SetCharFormat(run, RichEditControl::kSelection);
      runStart = i;
    }
    if (i == runStart) run = f;
  }
  for (int32_t i = 0; i < d.length; ++i) {
    const bool at = paragraphsAtEnds ? d.text[i] == 13 : (i == 0 || d.text[i - 1] == 13);
    if (!at) continue;
    RichParaFormat pf;
    ParaFormatToRichEdit(ParagraphOf(d, d.chars[i].paragraph), pf, true, foreign);
    control.SetSel(start + i, start + i + 1);
    control.SetParaFormat(pf);
  }
  control.SetSel(start + d.length, start + d.length);
}

std::vector<uint8_t> WriteEditClipFormat(const TirkEditDocument& d) {
  std::vector<uint8_t> block;
  if (d.length <= 0) return block;
  std::size_t size = 6 + kCharRecord * static_cast<std::size_t>(d.length);
  for (int32_t p = 0; p < d.paragraphCount; ++p) size += kParagraphRecord + 4u * d.paragraphs[p].tabCount;
  block.reserve(size);
  PutInt16(block, 1);
  PutInt16(block, d.length);
  for (int32_t i = 0; i < d.length; ++i) {
    const TirkEditCharInfo& c = d.chars[i];
    const TirkEditCharFormat& f = d.CharFormatOf(c.format);
    PutInt16(block, f.height);
    PutInt16(block, f.font);
    PutInt16(block, c.colour);
    PutInt16(block, c.paragraph);
  }
  PutInt16(block, d.paragraphCount);
  for (int32_t p = 0; p < d.paragraphCount; ++p) {
    const TirkEditParaFormat& f = d.paragraphs[p];
    PutInt16(block, f.flags);
    for (const int32_t v : {f.startIndent, f.rightIndent, f.offset, f.spaceBefore, f.spaceAfter, f.lineSpacing})
      PutInt32(block, v);
    block.push_back(f.tabCount);
    for (int t = 0; t < f.tabCount; ++t) PutInt32(block, f.tabs[t]);
  }
  return block;
}

int ReadEditClipFormat(const uint8_t* data, std::size_t size, RichEditControl& control, TirkEditDocument& d) {
  if (!data || size < 6 || GetInt16(data) != 1) return 1;
  const int32_t n = GetInt16(data + 2);
  if (n < 0 || n > TirkEditDocument::kMaxLength) return 1;
  const std::size_t paragraphsAt = 4 + kCharRecord * static_cast<std::size_t>(n);
  if (size < paragraphsAt + 2) return 1;
  const int32_t m = GetInt16(data + paragraphsAt);
  if (m < 0 || m > TirkEditDocument::kMaxParagraphs) return 1;
  // Every paragraph record must be there before anything is applied.
  std::size_t at = paragraphsAt + 2;
  for (int32_t p = 0; p < m; ++p) {
    if (size < at + kParagraphRecord) return 1;
    const uint8_t tabs = data[at + 26];
    if (tabs > TirkEditParaFormat::kMaxTabs || size < at + kParagraphRecord + 4u * tabs) return 1;
    at += kParagraphRecord + 4u * tabs;
  }
  // The counts account for every byte: a block that holds more is not one
  // the program wrote.
  if (at != size) return 1;

  d.length = n;
  RichCharFormat f;
  for (int32_t e = 0; e < n; ++e) {
    const uint8_t* r = data + 4 + kCharRecord * static_cast<std::size_t>(e);
    f.height = GetInt16(r);
    f.style = GetInt16(r + 2);
    f.textColour = PaletteIndexToColor(GetInt16(r + 4));
    d.chars[e].paragraph = GetInt16(r + 6);
    control.SetSel(e, e + 1);
    FontIndexToCharFormat(f.style, f);
    f.mask = RichCharFormat::kMaskSize | RichCharFormat::kMaskColour | RichCharFormat::kMaskFace |
             RichCharFormat::kMaskCharset | RichCharFormat::kMaskStyle;
    f.effects = 0;
    control.SetCharFormat(f, RichEditControl::kSelection);
  }
  d.paragraphCount = m;
  at = paragraphsAt + 2;
  for (int32_t p = 0; p < m; ++p) {
    TirkEditParaFormat& pf = d.paragraphs[p];
    const uint8_t* r = data + at;
    pf.flags = static_cast<uint16_t>(GetInt16(r));
    pf.startIndent = GetInt32(r + 2);
    pf.rightIndent = GetInt32(r + 6);
    pf.offset = GetInt32(r + 10);
    pf.spaceBefore = GetInt32(r + 14);
    pf.spaceAfter = GetInt32(r + 18);
    pf.lineSpacing = GetInt32(r + 22);
    pf.tabCount = r[26];
    for (int t = 0; t < pf.tabCount; ++t) pf.tabs[t] = GetInt32(r + 27 + 4 * t);
    at += kParagraphRecord + 4u * pf.tabCount;
  }
  // The paragraph formats by runs of characters of one paragraph record.
  int32_t runStart = 0;
  for (int32_t e = 1; e <= n; ++e) {
    if (e < n && d.chars[e].paragraph == d.chars[runStart].paragraph) continue;
    const int32_t r = d.chars[runStart].paragraph;
    if (r >= 0 && r < m) {
      RichParaFormat pf;
      ParaFormatToRichEdit(d.paragraphs[r], pf, true, false);
      control.SetSel(runStart, e - 1);
      control.SetParaFormat(pf);
    }
    runStart = e;
  }
  return 0;
}
