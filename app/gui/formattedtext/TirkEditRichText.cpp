#include "app/gui/formattedtext/TirkEditRichText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "app/gui/WxText.h"
#include "graphics/formattedtext/TextEngine.h"

namespace {

const wxString kCharPrefix = "tirk:";
const wxString kParaPrefix = "tirkp:";
// The control's line break inside a paragraph.
constexpr wchar_t kWxLineBreak = 29;

struct ProgramChar {
  int32_t font = 0;
  int32_t height = 0;
  int32_t colour = 0;
};

bool ParseChar(const wxString& name, ProgramChar& c) {
  if (!name.StartsWith(kCharPrefix)) return false;
  return std::sscanf(name.Mid(kCharPrefix.length()).utf8_str(), "%d:%d:%d", &c.font, &c.height, &c.colour) == 3;
}

wxString CharName(const ProgramChar& c) { return kCharPrefix + wxString::Format("%d:%d:%d", c.font, c.height, c.colour); }

// The fields a paragraph's name holds, in their order, the tab stops after them.
constexpr size_t kParaFields = 13;
template <class Format, class Field>
void ParaFields(Format& f, Field&& field) {
  field(f.numbering);
  field(f.startIndent);
  field(f.rightIndent);
  field(f.offset);
  field(f.alignment);
  field(f.spaceBefore);
  field(f.spaceAfter);
  field(f.lineSpacing);
  field(f.lineSpacingRule);
  field(f.numberingStart);
  field(f.numberingStyle);
  field(f.numberingTab);
  field(f.tabCount);
}

wxString ParaName(const RichParaFormat& f) {
  wxString s = kParaPrefix;
  const char* separator = "";
  ParaFields(f, [&](auto value) { s << std::exchange(separator, ",") << long(value); });
  for (int i = 0; i < f.tabCount && i < RichParaFormat::kMaxTabs; ++i) s << ',' << f.tabs[i];
  return s;
}

bool ParsePara(const wxString& name, RichParaFormat& f) {
  if (!name.StartsWith(kParaPrefix)) return false;
  std::vector<long> v;
  for (const wxString& part : wxSplit(name.Mid(kParaPrefix.length()), ',', 0)) {
    long x = 0;
    if (!part.ToLong(&x)) return false;
    v.push_back(x);
  }
  if (v.size() < kParaFields) return false;
  f = RichParaFormat();
  f.mask = RichParaFormat::kMaskAll;
  size_t next = 0;
  ParaFields(f, [&](auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(v[next++]); });
  f.tabCount = static_cast<int16_t>(std::clamp<long>(v[kParaFields - 1], 0, RichParaFormat::kMaxTabs));
  for (int i = 0; i < f.tabCount && kParaFields + i < v.size(); ++i)
    f.tabs[i] = static_cast<int32_t>(v[kParaFields + i]);
  return true;
}

// The control's point sizes: whole points.
int PointsOf(double points) { return std::max(1, static_cast<int>(std::lround(points))); }

std::u16string FromWx(const wxString& s) {
  std::u16string out;
  out.reserve(s.length());
  for (wxUniChar c : s) {
    const uint32_t v = c.GetValue();
    if (v == '\n')
      out.push_back(13);
    else if (v == static_cast<uint32_t>(kWxLineBreak))
      out.push_back(11);
    else if (v > 0xFFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else
      out.push_back(static_cast<char16_t>(v));
  }
  return out;
}

wxString ToWx(const std::u16string& s) {
  wxString out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == 13)
      out << '\n';
    else if (c == 11)
      out << wxUniChar(kWxLineBreak);
    else if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
      out << wxUniChar(0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00));
    else
      out << wxUniChar(c);
  }
  return out;
}

bool SameChar(const RichCharFormat& a, const RichCharFormat& b, uint32_t bit) {
  switch (bit) {
    case RichCharFormat::kMaskSize:
      return a.height == b.height;
    case RichCharFormat::kMaskColour:
      return a.textColour == b.textColour;
    case RichCharFormat::kMaskStyle:
      return a.style == b.style;
    case RichCharFormat::kMaskFace:
      return std::equal(a.faceName, a.faceName + 32, b.faceName);
    case RichCharFormat::kMaskBold:
      return ((a.effects ^ b.effects) & RichCharFormat::kBold) == 0;
    case RichCharFormat::kMaskItalic:
      return ((a.effects ^ b.effects) & RichCharFormat::kItalic) == 0;
    case RichCharFormat::kMaskUnderline:
      return ((a.effects ^ b.effects) & RichCharFormat::kUnderline) == 0;
    case RichCharFormat::kMaskStrikeout:
      return ((a.effects ^ b.effects) & RichCharFormat::kStrikeout) == 0;
    case RichCharFormat::kMaskAllCaps:
      return ((a.effects ^ b.effects) & RichCharFormat::kAllCaps) == 0;
    case RichCharFormat::kMaskSuperscript:
      return ((a.effects ^ b.effects) & (RichCharFormat::kSuperscript | RichCharFormat::kSubscript)) == 0;
    default:
      return true;
  }
}

constexpr uint32_t kCharBits[] = {RichCharFormat::kMaskSize,      RichCharFormat::kMaskColour,
                                  RichCharFormat::kMaskStyle,     RichCharFormat::kMaskFace,
                                  RichCharFormat::kMaskBold,      RichCharFormat::kMaskItalic,
                                  RichCharFormat::kMaskUnderline, RichCharFormat::kMaskStrikeout,
                                  RichCharFormat::kMaskAllCaps,   RichCharFormat::kMaskSuperscript};

uint32_t DifferingParaBits(const RichParaFormat& a, const RichParaFormat& b) {
  uint32_t bits = 0;
  if (a.startIndent != b.startIndent) bits |= RichParaFormat::kMaskStartIndent;
  if (a.rightIndent != b.rightIndent) bits |= RichParaFormat::kMaskRightIndent;
  if (a.offset != b.offset) bits |= RichParaFormat::kMaskOffset;
  if (a.alignment != b.alignment) bits |= RichParaFormat::kMaskAlignment;
  if (a.tabCount != b.tabCount || !std::equal(a.tabs, a.tabs + a.tabCount, b.tabs))
    bits |= RichParaFormat::kMaskTabStops;
  if (a.numbering != b.numbering) bits |= RichParaFormat::kMaskNumbering;
  if (a.spaceBefore != b.spaceBefore) bits |= RichParaFormat::kMaskSpaceBefore;
  if (a.spaceAfter != b.spaceAfter) bits |= RichParaFormat::kMaskSpaceAfter;
  if (a.lineSpacing != b.lineSpacing || a.lineSpacingRule != b.lineSpacingRule) bits |= RichParaFormat::kMaskLineSpacing;
  if (a.numberingStyle != b.numberingStyle) bits |= RichParaFormat::kMaskNumberingStyle;
  if (a.numberingTab != b.numberingTab) bits |= RichParaFormat::kMaskNumberingTab;
  if (a.numberingStart != b.numberingStart) bits |= RichParaFormat::kMaskNumberingStart;
  return bits;
}

void MergePara(RichParaFormat& into, const RichParaFormat& f) {
  const uint32_t m = f.mask;
  if (m & RichParaFormat::kMaskStartIndent) into.startIndent = f.startIndent;
  if (m & RichParaFormat::kMaskRightIndent) into.rightIndent = f.rightIndent;
  if (m & RichParaFormat::kMaskOffset) into.offset = f.offset;
  if (m & RichParaFormat::kMaskAlignment) into.alignment = f.alignment;
  if (m & RichParaFormat::kMaskTabStops) {
    into.tabCount = f.tabCount;
    std::copy(f.tabs, f.tabs + RichParaFormat::kMaxTabs, into.tabs);
  }
  if (m & RichParaFormat::kMaskNumbering) into.numbering = f.numbering;
  if (m & RichParaFormat::kMaskSpaceBefore) into.spaceBefore = f.spaceBefore;
  if (m & RichParaFormat::kMaskSpaceAfter) into.spaceAfter = f.spaceAfter;
  if (m & RichParaFormat::kMaskLineSpacing) {
    into.lineSpacing = f.lineSpacing;
    into.lineSpacingRule = f.lineSpacingRule;
  }
  if (m & RichParaFormat::kMaskNumberingStyle) into.numberingStyle = f.numberingStyle;
  if (m & RichParaFormat::kMaskNumberingTab) into.numberingTab = f.numberingTab;
  if (m & RichParaFormat::kMaskNumberingStart) into.numberingStart = f.numberingStart;
  into.mask = RichParaFormat::kMaskAll;
}

bool IsWordChar(wxUniChar c) { return wxIsalnum(c) || c == '_' || c.GetValue() > 127; }

}  // namespace

wxColour WxColourOf(ColourRef colour) {
  const ColourRef rgb = PlainColour(colour);
  return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TirkEditRichText::TirkEditRichText() = default;

TirkEditRichText::~TirkEditRichText() = default;

bool TirkEditRichText::Create(long style, const wxRect& rect, wxWindow* parent, int id) {
  if (!CRichEditCtrlEx::Create(style, rect, parent, id)) return false;
  // No style sheet: the names stay with the text and are not looked up.
  GetBuffer().SetStyleSheet(nullptr);
  // Default tab stops every 10 mm, where a paragraph sets none of its own.
  wxRichTextAttr basic = GetBasicStyle();
  wxArrayInt tabs;
  for (int t = 1; t <= 60; ++t) tabs.push_back(t * kDefaultTab / 10);
  basic.SetTabs(tabs);
  SetBasicStyle(basic);
  return true;
}

void TirkEditRichText::ForgetProgramFormats() {
  const long n = GetLastPosition();
  if (n <= 0) return;
  wxRichTextAttr none;
  none.SetCharacterStyleName(wxString());
  none.SetParagraphStyleName(wxString());
  SetStyleEx(wxRichTextRange(0, n), none, wxRICHTEXT_SETSTYLE_NONE);
}

bool TirkEditRichText::HoldsProgramFormats() {
  const long n = GetLastPosition();
  if (n <= 0) return false;
  const std::u16string text = GetTextEx(false, TirkEditDocument::kMaxLength);
  ProgramChar c;
  for (long i = 0; i < n && i < static_cast<long>(text.size()); ++i) {
    if (text[static_cast<std::size_t>(i)] == 13) continue;
    wxRichTextAttr attr;
    if (!GetStyle(i, attr) || !ParseChar(attr.GetCharacterStyleName(), c)) return false;
  }
  return true;
}

std::u16string TirkEditRichText::GetTextEx(bool selectionOnly, std::size_t maxUnits) {
  int32_t s = 0, e = GetTextLength();
  if (selectionOnly) GetSel(s, e);
  std::u16string t = FromWx(GetRange(s, e));
  if (t.size() > maxUnits) t.resize(maxUnits);
  return t;
}

int32_t TirkEditRichText::GetTextLength() { return static_cast<int32_t>(GetLastPosition()); }

void TirkEditRichText::GetSel(int32_t& start, int32_t& end) {
  long s = 0, e = 0;
  GetSelection(&s, &e);
  if (s < 0 || e < 0 || s == e) s = e = GetInsertionPoint();
  start = static_cast<int32_t>(std::min(s, e));
  end = static_cast<int32_t>(std::max(s, e));
}

void TirkEditRichText::SetSel(int32_t start, int32_t end) {
  const int32_t n = GetTextLength();
  if (end < 0) end = n;
  start = std::clamp(start, 0, n);
  end = std::clamp(end, start, n);
  if (start == end) {
    SelectNone();
    SetInsertionPoint(start);
  } else if (!IsShown()) {
    // The hidden control is walked character by character: no caret to
    // place and nothing to redraw.
    SetInternalSelectionRange(wxRichTextRange(start, end - 1));
    SetCaretPosition(end - 1);
  } else {
    SetSelection(start, end);
  }
}

RichCharFormat TirkEditRichText::CharFormatOf(const wxRichTextAttr& a) const {
  RichCharFormat f;
  f.mask = RichCharFormat::kMaskBold | RichCharFormat::kMaskItalic | RichCharFormat::kMaskUnderline |
           RichCharFormat::kMaskStrikeout | RichCharFormat::kMaskAllCaps | RichCharFormat::kMaskSuperscript |
           RichCharFormat::kMaskFace | RichCharFormat::kMaskCharset | RichCharFormat::kMaskSize;
  if (a.HasFontWeight() && a.GetFontWeight() >= wxFONTWEIGHT_SEMIBOLD) f.effects |= RichCharFormat::kBold;
  if (a.HasFontItalic() && a.GetFontStyle() == wxFONTSTYLE_ITALIC) f.effects |= RichCharFormat::kItalic;
  if (a.HasFontUnderlined() && a.GetFontUnderlined()) f.effects |= RichCharFormat::kUnderline;
  const int effects = a.HasTextEffects() ? a.GetTextEffects() : 0;
  if (effects & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) f.effects |= RichCharFormat::kStrikeout;
  if (effects & wxTEXT_ATTR_EFFECT_CAPITALS) f.effects |= RichCharFormat::kAllCaps;
  if (effects & wxTEXT_ATTR_EFFECT_SUPERSCRIPT) f.effects |= RichCharFormat::kSuperscript;
  if (effects & wxTEXT_ATTR_EFFECT_SUBSCRIPT) f.effects |= RichCharFormat::kSubscript;
  const std::u16string face = FromWx(a.GetFontFaceName());
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), 31), f.faceName);
  const double points = a.HasFontSize() ? a.GetFontSize() : 10;
  ProgramChar c;
  if (ParseChar(a.GetCharacterStyleName(), c)) {
    f.mask |= RichCharFormat::kMaskStyle | RichCharFormat::kMaskColour;
    f.style = static_cast<int16_t>(c.font);
    f.height = c.height;
    f.textColour = PaletteIndexToColor(c.colour);
    f.backColour = 0x01000000;
    return f;
  }
  const wxColour colour = a.HasTextColour() ? a.GetTextColour() : wxColour();
  const ColourRef rgb = colour.IsOk() ? RgbColour(colour.Red(), colour.Green(), colour.Blue()) : 0;
  if (m_foreign) {
    f.height = static_cast<int32_t>(std::lround(points * 20.0));
    if (colour.IsOk()) {
      f.mask |= RichCharFormat::kMaskColour;
      f.textColour = rgb;
    }
    return f;
  }
  // Editor lengths, no font index.
  f.mask |= RichCharFormat::kMaskStyle | RichCharFormat::kMaskColour;
  f.style = -1;
  f.height = static_cast<int32_t>(std::lround(points * 2540.0 / 72.0));
  f.textColour = PaletteIndexToColor(colour.IsOk() ? NearestPaletteIndex(rgb) : DefaultColourIndex());
  return f;
}

wxRichTextAttr TirkEditRichText::CharAttrOf(const RichCharFormat& f, const wxRichTextAttr* existing) const {
  wxRichTextAttr a;
  const uint32_t m = f.mask;
  if (m & RichCharFormat::kMaskBold) a.SetFontWeight((f.effects & RichCharFormat::kBold) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  if (m & RichCharFormat::kMaskItalic) a.SetFontStyle((f.effects & RichCharFormat::kItalic) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  if (m & RichCharFormat::kMaskUnderline) a.SetFontUnderlined((f.effects & RichCharFormat::kUnderline) != 0);
  int effects = 0, flags = 0;
  const auto effect = [&](uint32_t maskBit, uint32_t bit, int wxBit) {
    if (!(m & maskBit)) return;
    flags |= wxBit;
    if (f.effects & bit) effects |= wxBit;
  };
  effect(RichCharFormat::kMaskStrikeout, RichCharFormat::kStrikeout, wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
  effect(RichCharFormat::kMaskAllCaps, RichCharFormat::kAllCaps, wxTEXT_ATTR_EFFECT_CAPITALS);
  effect(RichCharFormat::kMaskSuperscript, RichCharFormat::kSuperscript, wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
  effect(RichCharFormat::kMaskSuperscript, RichCharFormat::kSubscript, wxTEXT_ATTR_EFFECT_SUBSCRIPT);
  if (flags != 0) {
    a.SetTextEffects(effects);
    a.SetTextEffectFlags(flags);
  }
  if (m & RichCharFormat::kMaskFace) a.SetFontFaceName(ToWx(std::u16string(f.faceName)));
  const bool program = !m_foreign && (m & (RichCharFormat::kMaskStyle | RichCharFormat::kMaskSize | RichCharFormat::kMaskColour));
  if (m & RichCharFormat::kMaskSize)
    a.SetFontPointSize(PointsOf(m_foreign ? f.height / 20.0 : f.height * 72.0 / 2540.0));
  if ((m & RichCharFormat::kMaskColour) && !(f.effects & RichCharFormat::kAutoColour))
    a.SetTextColour(WxColourOf(f.textColour));
  if (program) {
    ProgramChar c;
    if (!existing || !ParseChar(existing->GetCharacterStyleName(), c)) {
      const RichCharFormat shown = existing ? CharFormatOf(*existing) : RichCharFormat();
      c.font = existing && shown.style >= 0 ? shown.style : DefaultFontIndex();
      c.height = existing ? shown.height : 300;
      c.colour = existing ? ColorToPaletteIndex(shown.textColour) : DefaultColourIndex();
    }
    if (m & RichCharFormat::kMaskStyle) c.font = f.style;
    if (m & RichCharFormat::kMaskSize) c.height = f.height;
    if (m & RichCharFormat::kMaskColour) c.colour = ColorToPaletteIndex(f.textColour);
    a.SetCharacterStyleName(CharName(c));
    if (m & RichCharFormat::kMaskStyle) {
      RichCharFormat face;
      FontIndexToCharFormat(c.font, face);
      a.SetFontFaceName(ToWx(std::u16string(face.faceName)));
    }
  }
  return a;
}

void TirkEditRichText::GetCharFormat(RichCharFormat& format) {
  const uint32_t wanted = format.mask;
  int32_t s = 0, e = 0;
  GetSel(s, e);
  wxRichTextAttr attr;
  if (s == e) {
    // What the next typed character gets.
    if (IsDefaultStyleShowing())
      attr = GetDefaultStyleEx();
    else
      GetStyle(s > 0 ? s - 1 : 0, attr);
    format = CharFormatOf(attr);
    format.mask &= wanted;
    return;
  }
  GetStyle(s, attr);
  format = CharFormatOf(attr);
  uint32_t mask = format.mask & wanted;
  const std::u16string text = GetTextEx(true, TirkEditDocument::kMaxLength);
  for (int32_t i = s + 1; i < e && mask != 0; ++i) {
    if (static_cast<std::size_t>(i - s) < text.size() && text[static_cast<std::size_t>(i - s)] == 13) continue;
    wxRichTextAttr other;
    GetStyle(i, other);
    const RichCharFormat o = CharFormatOf(other);
    for (const uint32_t bit : kCharBits)
      if ((mask & bit) && (!(o.mask & bit) || !SameChar(format, o, bit))) mask &= ~bit;
  }
  format.mask = mask;
}

void TirkEditRichText::WordAt(int32_t position, int32_t& start, int32_t& end) {
  const int32_t n = GetTextLength();
  start = end = position;
  const auto charAt = [&](int32_t i) { return GetRange(i, i + 1)[0]; };
  while (start > 0 && IsWordChar(charAt(start - 1))) --start;
  while (end < n && IsWordChar(charAt(end))) ++end;
}

void TirkEditRichText::SetCharFormat(const RichCharFormat& format, Scope scope) {
  if (scope == kDefault) {
    const wxRichTextAttr current = GetDefaultStyleEx();
    wxRichTextAttr merged = current;
    merged.Apply(CharAttrOf(format, &current));
    SetDefaultStyle(merged);
    return;
  }
  int32_t s = 0, e = GetTextLength();
  if (scope != kAll) GetSel(s, e);
  if (scope == kWord && s == e) WordAt(s, s, e);
  if (s == e) {
    // No word at the caret: the next typed text takes the format.
    wxRichTextAttr current;
    if (IsDefaultStyleShowing())
      current = GetDefaultStyleEx();
    else
      GetStyle(s > 0 ? s - 1 : 0, current);
    wxRichTextAttr merged = current;
    merged.Apply(CharAttrOf(format, &current));
    SetAndShowDefaultStyle(merged);
    return;
  }
  // Runs of characters that carry the same names get the format merged
  // into their own.
  int32_t runStart = s;
  wxRichTextAttr runAttr;
  GetStyle(s, runAttr);
  for (int32_t i = s + 1; i <= e; ++i) {
    wxRichTextAttr a;
    if (i < e) GetStyle(i, a);
    if (i < e && a.GetCharacterStyleName() == runAttr.GetCharacterStyleName()) continue;
    // The control's ranges end behind their last character.
    SetStyleEx(wxRichTextRange(runStart, i), CharAttrOf(format, &runAttr),
               wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    runStart = i;
    runAttr = a;
  }
}

RichParaFormat TirkEditRichText::ParaFormatOf(const wxRichTextAttr& a) const {
  RichParaFormat f;
  if (ParsePara(a.GetParagraphStyleName(), f)) return f;
  f.mask = RichParaFormat::kMaskAll;
  // Tenths of a millimetre into the convention's length.
  const auto length = [&](long tenths) {
    return static_cast<int32_t>(m_foreign ? std::lround(tenths * 1440.0 / 254.0) : tenths * 10);
  };
  switch (a.HasAlignment() ? a.GetAlignment() : wxTEXT_ALIGNMENT_LEFT) {
    case wxTEXT_ALIGNMENT_CENTRE:
      f.alignment = RichParaFormat::kCentre;
      break;
    case wxTEXT_ALIGNMENT_RIGHT:
      f.alignment = RichParaFormat::kRight;
      break;
    case wxTEXT_ALIGNMENT_JUSTIFIED:
      f.alignment = RichParaFormat::kJustify;
      break;
    default:
      f.alignment = RichParaFormat::kLeft;
      break;
  }
  f.startIndent = length(a.GetLeftIndent());
  f.offset = length(a.GetLeftSubIndent());
  f.rightIndent = length(a.GetRightIndent());
  f.spaceBefore = length(a.GetParagraphSpacingBefore());
  f.spaceAfter = length(a.GetParagraphSpacingAfter());
  const int spacing = a.HasLineSpacing() ? a.GetLineSpacing() : 10;
  f.lineSpacingRule = spacing == 10 ? 0 : spacing == 15 ? 1 : spacing == 20 ? 2 : 5;
  f.lineSpacing = f.lineSpacingRule == 5 ? spacing * 2 : 0;
  const wxArrayInt& tabs = a.GetTabs();
  for (std::size_t i = 0; i < tabs.size() && f.tabCount < RichParaFormat::kMaxTabs; ++i)
    f.tabs[f.tabCount++] = length(tabs[i]) & 0x00FFFFFF;
  const int bullet = a.HasBulletStyle() ? a.GetBulletStyle() : 0;
  if (bullet & wxTEXT_ATTR_BULLET_STYLE_ARABIC) {
    f.numbering = RichParaFormat::kArabic;
    f.numberingStart = 1;
    f.numberingStyle = 1;
    f.numberingTab = 360;
  } else if (bullet & (wxTEXT_ATTR_BULLET_STYLE_STANDARD | wxTEXT_ATTR_BULLET_STYLE_SYMBOL)) {
    f.numbering = RichParaFormat::kBullet;
    f.numberingTab = 360;
  }
  return f;
}

wxRichTextAttr TirkEditRichText::ParaAttrOf(const RichParaFormat& f) const {
  wxRichTextAttr a;
  // The convention's length in tenths of a millimetre.
  const auto tenths = [&](int32_t v) {
    return static_cast<int>(m_foreign ? std::lround(v * 254.0 / 1440.0) : std::lround(v / 10.0));
  };
  switch (f.alignment) {
    case RichParaFormat::kCentre:
      a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
      break;
    case RichParaFormat::kRight:
      a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
      break;
    case RichParaFormat::kJustify:
      a.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
      break;
    default:
      a.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
      break;
  }
  const bool numbered = f.numbering != 0 && f.numberingStyle != RichParaFormat::kNoNumber;
  a.SetLeftIndent(tenths(f.startIndent), tenths(f.offset + (numbered ? f.numberingTab : 0)));
  a.SetRightIndent(tenths(f.rightIndent));
  a.SetParagraphSpacingBefore(tenths(f.spaceBefore));
  a.SetParagraphSpacingAfter(tenths(f.spaceAfter));
  switch (f.lineSpacingRule) {
    case 1:
      a.SetLineSpacing(15);
      break;
    case 2:
      a.SetLineSpacing(20);
      break;
    case 5:
      a.SetLineSpacing(std::max(1, f.lineSpacing / 2));
      break;
    default:
      a.SetLineSpacing(10);
      break;
  }
  wxArrayInt tabs;
  for (int i = 0; i < f.tabCount && i < RichParaFormat::kMaxTabs; ++i) tabs.push_back(tenths(f.tabs[i] & 0x00FFFFFF));
  a.SetTabs(tabs);
  if (!numbered) {
    a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_NONE);
  } else if (f.numbering == RichParaFormat::kBullet) {
    a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
    a.SetBulletName("standard/circle");
  } else {
    a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    a.SetBulletNumber(std::max<int>(1, f.numberingStart));
  }
  if (!m_foreign) a.SetParagraphStyleName(ParaName(f));
  return a;
}

std::vector<wxRichTextParagraph*> TirkEditRichText::ParagraphsIn(int32_t start, int32_t end) {
  std::vector<wxRichTextParagraph*> found;
  const long last = std::max<long>(end, start + 1) - 1;
  for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* p = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!p) continue;
    const wxRichTextRange r = p->GetRange();
    if (r.GetEnd() < start) continue;
    if (r.GetStart() > last) break;
    found.push_back(p);
  }
  if (found.empty()) {
    if (wxRichTextParagraph* p = GetBuffer().GetParagraphAtPosition(start)) found.push_back(p);
  }
  return found;
}

void TirkEditRichText::GetParaFormat(RichParaFormat& format) {
  const uint32_t wanted = format.mask;
  int32_t s = 0, e = 0;
  GetSel(s, e);
  const std::vector<wxRichTextParagraph*> paragraphs = ParagraphsIn(s, e);
  if (paragraphs.empty()) {
    format = RichParaFormat();
    format.mask = wanted;
    return;
  }
  format = ParaFormatOf(paragraphs[0]->GetAttributes());
  uint32_t differ = 0;
  for (std::size_t i = 1; i < paragraphs.size(); ++i)
    differ |= DifferingParaBits(format, ParaFormatOf(paragraphs[i]->GetAttributes()));
  format.mask = wanted & ~differ;
}

void TirkEditRichText::SetParaFormat(const RichParaFormat& format) {
  int32_t s = 0, e = 0;
  GetSel(s, e);
  for (wxRichTextParagraph* p : ParagraphsIn(s, e)) {
    RichParaFormat merged = ParaFormatOf(p->GetAttributes());
    MergePara(merged, format);
    const wxRichTextRange r = p->GetRange();
    wxRichTextAttr attr = ParaAttrOf(merged);
    if (m_foreign) attr.SetParagraphStyleName(wxString());
    SetStyleEx(wxRichTextRange(r.GetStart(), std::max(r.GetStart() + 1, r.GetEnd())), attr,
               wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
  }
  RenumberParagraphs();
}

void TirkEditRichText::RenumberParagraphs() {
  int number = 0;
  for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* p = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!p) continue;
    wxRichTextAttr& a = p->GetAttributes();
    if (a.HasBulletStyle() && (a.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_ARABIC)) {
      ++number;
      if (a.GetBulletNumber() != number) {
        a.SetBulletNumber(number);
        p->Invalidate(wxRICHTEXT_ALL);
      }
    } else {
      number = 0;
    }
  }
}

void TirkEditRichText::SetTextEx(const std::u16string& text, bool atSelection) {
  const wxString value = ToWx(text);
  if (!atSelection) {
    const wxRichTextAttr style = GetDefaultStyleEx();
    Clear();
    GetCommandProcessor()->ClearCommands();
    SetDefaultStyle(style);
    if (!value.empty()) WriteText(value);
    SetInsertionPoint(0);
    return;
  }
  int32_t s = 0, e = 0;
  GetSel(s, e);
  BeginBatchUndo(FromUtf8("Einfügen"));
  if (e > s) Delete(wxRichTextRange(s, e));
  SetInsertionPoint(s);
  if (!value.empty()) WriteText(value);
  EndBatchUndo();
}

int32_t TirkEditRichText::GetLineCount() {
  LayoutContent();
  m_lineStarts.clear();
  for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* p = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!p) continue;
    for (const wxRichTextLine* line : p->GetLines())
      m_lineStarts.push_back(static_cast<int32_t>(line->GetAbsoluteRange().GetStart()));
  }
  return static_cast<int32_t>(m_lineStarts.size());
}

int32_t TirkEditRichText::LineIndex(int32_t line) {
  if (line < 0 || static_cast<std::size_t>(line) >= m_lineStarts.size()) return -1;
  return m_lineStarts[static_cast<std::size_t>(line)];
}
