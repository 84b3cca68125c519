#pragma once

// A rich-text control kept in memory: the text, every character's full
// format, every paragraph's format, the default format for new text, and
// lines that wrap after a fixed number of characters. Properties a format
// sets are merged into what the characters hold, as the real control does.
#include <algorithm>
#include <string>
#include <vector>

#include "graphics/formattedtext/RichTextConversion.h"

class FakeRichEdit : public RichEditControl {
 public:
  std::u16string text;
  std::vector<RichCharFormat> chars;
  std::vector<RichParaFormat> paragraphs;  // one per character: its paragraph's
  RichCharFormat defaultFormat;
  int32_t selStart = 0, selEnd = 0;
  int32_t wrapAt = 1000;
  int setCharCalls = 0;

  std::u16string GetTextEx(bool selectionOnly, std::size_t maxUnits) override {
    std::u16string t = selectionOnly ? text.substr(selStart, selEnd - selStart) : text;
    if (t.size() > maxUnits) t.resize(maxUnits);
    return t;
  }
  int32_t GetTextLength() override { return static_cast<int32_t>(text.size()); }
  void GetSel(int32_t& s, int32_t& e) override {
    s = selStart;
    e = selEnd;
  }
  void SetSel(int32_t s, int32_t e) override {
    const int32_t n = GetTextLength();
    if (e < 0) e = n;
    selStart = std::clamp(s, 0, n);
    selEnd = std::clamp(e, selStart, n);
  }
  void GetCharFormat(RichCharFormat& f) override {
    const uint32_t wanted = f.mask;
    if (selStart == selEnd) {
      f = selStart > 0 ? chars[selStart - 1] : defaultFormat;
      f.mask &= wanted;
      return;
    }
    f = chars[selStart];
    uint32_t mask = f.mask & wanted;
    for (int32_t i = selStart + 1; i < selEnd; ++i) {
      const RichCharFormat& c = chars[i];
      if (c.height != f.height) mask &= ~RichCharFormat::kMaskSize;
      if (c.textColour != f.textColour) mask &= ~RichCharFormat::kMaskColour;
      if (c.style != f.style) mask &= ~RichCharFormat::kMaskStyle;
      if ((c.effects ^ f.effects) & RichCharFormat::kBold) mask &= ~RichCharFormat::kMaskBold;
      if ((c.effects ^ f.effects) & RichCharFormat::kItalic) mask &= ~RichCharFormat::kMaskItalic;
    }
    f.mask = mask;
  }
  void SetCharFormat(const RichCharFormat& f, Scope scope) override {
    ++setCharCalls;
    if (scope == kDefault) {
      Merge(defaultFormat, f);
      return;
    }
    const int32_t s = scope == kAll ? 0 : selStart, e = scope == kAll ? GetTextLength() : selEnd;
    for (int32_t i = s; i < e; ++i) Merge(chars[i], f);
  }
  void GetParaFormat(RichParaFormat& f) override {
    const uint32_t wanted = f.mask;
    f = paragraphs.empty() ? RichParaFormat() : paragraphs[std::min<std::size_t>(selStart, paragraphs.size() - 1)];
    f.mask = wanted;
  }
  void SetParaFormat(const RichParaFormat& f) override {
    if (text.empty()) return;
    // Every paragraph the selection touches.
    int32_t s = selStart, e = std::max(selEnd, selStart + 1);
    while (s > 0 && text[s - 1] != 13) --s;
    while (e < GetTextLength() && text[e - 1] != 13) ++e;
    for (int32_t i = s; i < e && i < GetTextLength(); ++i) paragraphs[i] = f;
  }
  void SetTextEx(const std::u16string& t, bool atSelection) override {
    if (!atSelection) {
      text = t;
      chars.assign(t.size(), defaultFormat);
      paragraphs.assign(t.size(), RichParaFormat());
      selStart = selEnd = 0;
      return;
    }
    const RichCharFormat f = selStart > 0 ? chars[selStart - 1] : defaultFormat;
    const RichParaFormat p = paragraphs.empty() ? RichParaFormat() : paragraphs[std::min<std::size_t>(selStart, paragraphs.size() - 1)];
    text.replace(selStart, selEnd - selStart, t);
    chars.erase(chars.begin() + selStart, chars.begin() + selEnd);
    chars.insert(chars.begin() + selStart, t.size(), f);
    paragraphs.erase(paragraphs.begin() + selStart, paragraphs.begin() + selEnd);
    paragraphs.insert(paragraphs.begin() + selStart, t.size(), p);
    selEnd = selStart;
  }
  int32_t GetLineCount() override { return static_cast<int32_t>(LineStarts().size()); }
  int32_t LineIndex(int32_t line) override { return LineStarts()[static_cast<std::size_t>(line)]; }

  // Text typed in the default format.
  void Type(const std::u16string& t) {
    text += t;
    chars.insert(chars.end(), t.size(), defaultFormat);
    paragraphs.insert(paragraphs.end(), t.size(), RichParaFormat());
  }

 private:
  std::vector<int32_t> LineStarts() const {
    std::vector<int32_t> starts{0};
    int32_t column = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
      ++column;
      if (text[i] == 13 || text[i] == 11 || column == wrapAt) {
        if (i + 1 < static_cast<int32_t>(text.size())) starts.push_back(i + 1);
        column = 0;
      }
    }
    return starts;
  }
  static void Merge(RichCharFormat& into, const RichCharFormat& f) {
    const uint32_t m = f.mask;
    const auto effect = [&](uint32_t maskBit, uint32_t effectBits) {
      if (m & maskBit) into.effects = (into.effects & ~effectBits) | (f.effects & effectBits);
    };
    effect(RichCharFormat::kMaskBold, RichCharFormat::kBold);
    effect(RichCharFormat::kMaskItalic, RichCharFormat::kItalic);
    effect(RichCharFormat::kMaskUnderline, RichCharFormat::kUnderline);
    effect(RichCharFormat::kMaskStrikeout, RichCharFormat::kStrikeout);
    effect(RichCharFormat::kMaskAllCaps, RichCharFormat::kAllCaps);
    effect(RichCharFormat::kMaskSuperscript, RichCharFormat::kSuperscript | RichCharFormat::kSubscript);
    if (m & RichCharFormat::kMaskSize) into.height = f.height;
    if (m & RichCharFormat::kMaskColour) into.textColour = f.textColour;
    if (m & RichCharFormat::kMaskStyle) into.style = f.style;
    if (m & RichCharFormat::kMaskFace) std::copy(f.faceName, f.faceName + 32, into.faceName);
    if (m & RichCharFormat::kMaskOffset) into.offset = f.offset;
    into.mask |= m;
  }
};
