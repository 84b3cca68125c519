#pragma once

#include <cstdint>

// The character and paragraph format records the editor's rich-text control
// and the conversions of the text model exchange: the field sets of the
// rich-edit control's CHARFORMAT2 and PARAFORMAT2, with their mask and
// effect bits. Lengths are twips where the foreign convention applies and
// the program's 1/100 mm in the editor convention (see RichTextConversion.h).

using ColourRef = uint32_t;  // 0x00BBGGRR; 0x01000000 | index a palette entry

inline constexpr ColourRef RgbColour(uint8_t r, uint8_t g, uint8_t b) {
  return ColourRef{r} | (ColourRef{g} << 8) | (ColourRef{b} << 16);
}

struct RichCharFormat {
  // dwMask bits.
  static constexpr uint32_t kMaskBold = 0x00000001;
  static constexpr uint32_t kMaskItalic = 0x00000002;
  static constexpr uint32_t kMaskUnderline = 0x00000004;
  static constexpr uint32_t kMaskStrikeout = 0x00000008;
  static constexpr uint32_t kMaskAllCaps = 0x00000080;
  static constexpr uint32_t kMaskHidden = 0x00000100;
  static constexpr uint32_t kMaskSuperscript = 0x00030000;  // also the subscript mask
  static constexpr uint32_t kMaskStyle = 0x00080000;
  static constexpr uint32_t kMaskBackColour = 0x04000000;
  static constexpr uint32_t kMaskCharset = 0x08000000;
  static constexpr uint32_t kMaskOffset = 0x10000000;
  static constexpr uint32_t kMaskFace = 0x20000000;
  static constexpr uint32_t kMaskColour = 0x40000000;
  static constexpr uint32_t kMaskSize = 0x80000000;
  static constexpr uint32_t kMaskRead = 0xFEFFFFFF;
  static constexpr uint32_t kMaskWritten = 0xEC03008F;
  // dwEffects bits.
  static constexpr uint32_t kBold = 0x00000001;
  static constexpr uint32_t kItalic = 0x00000002;
  static constexpr uint32_t kUnderline = 0x00000004;
  static constexpr uint32_t kStrikeout = 0x00000008;
  static constexpr uint32_t kAllCaps = 0x00000080;
  static constexpr uint32_t kHidden = 0x00000100;
  static constexpr uint32_t kSubscript = 0x00010000;
  static constexpr uint32_t kSuperscript = 0x00020000;
  static constexpr uint32_t kAutoBackColour = 0x04000000;
  static constexpr uint32_t kAutoColour = 0x40000000;

  uint32_t mask = 0;
  uint32_t effects = 0;
  int32_t height = 0;  // yHeight
  int32_t offset = 0;  // yOffset
  ColourRef textColour = 0;
  uint8_t charset = 0;
  uint8_t pitchAndFamily = 0;
  char16_t faceName[32] = {};
  int16_t style = 0;  // sStyle: the program's font index in the editor convention
  ColourRef backColour = 0;
};

struct RichParaFormat {
  static constexpr uint32_t kMaskStartIndent = 0x0001;
  static constexpr uint32_t kMaskRightIndent = 0x0002;
  static constexpr uint32_t kMaskOffset = 0x0004;
  static constexpr uint32_t kMaskAlignment = 0x0008;
  static constexpr uint32_t kMaskTabStops = 0x0010;
  static constexpr uint32_t kMaskNumbering = 0x0020;
  static constexpr uint32_t kMaskSpaceBefore = 0x0040;
  static constexpr uint32_t kMaskSpaceAfter = 0x0080;
  static constexpr uint32_t kMaskLineSpacing = 0x0100;
  static constexpr uint32_t kMaskStyle = 0x0400;
  static constexpr uint32_t kMaskNumberingStyle = 0x2000;
  static constexpr uint32_t kMaskNumberingTab = 0x4000;
  static constexpr uint32_t kMaskNumberingStart = 0x8000;
  static constexpr uint32_t kMaskAll = 0xE1FF;
  static constexpr uint16_t kLeft = 1, kRight = 2, kCentre = 3, kJustify = 4;
  static constexpr uint16_t kBullet = 1, kArabic = 2;
  static constexpr uint16_t kNoNumber = 0x400;
  static constexpr int kMaxTabs = 32;

  uint32_t mask = 0;
  uint16_t numbering = 0;
  int32_t startIndent = 0;
  int32_t rightIndent = 0;
  int32_t offset = 0;
  uint16_t alignment = 0;
  int16_t tabCount = 0;
  int32_t tabs[kMaxTabs] = {};
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int32_t lineSpacing = 0;
  uint8_t lineSpacingRule = 0;
  uint16_t numberingStart = 0;
  uint16_t numberingStyle = 0;
  uint16_t numberingTab = 0;
};
