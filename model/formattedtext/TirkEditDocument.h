#pragma once

#include <cstdint>
#include <memory>

// The text model of a formatted text: characters with a record each
// (character format, paragraph format, colour, effects and line flags), the
// table of character formats, the table of paragraph formats and the width
// the text is wrapped at. Lengths are in 1/100 mm. The model has a fixed
// capacity and allocates nothing while it is used; a document is large, so
// the program keeps two of them (EngineDocument, EditorDocument) for its
// whole run and works on those.
//
// Character codes with a meaning: 13 ends a paragraph, 11 breaks a line
// inside one, 9 is a tab and 173 a soft hyphen (shown only where a line
// wraps after it).

// One record per character.
struct TirkEditCharInfo {
  static constexpr uint8_t kStrikeout = 0x01;
  static constexpr uint8_t kUnderline = 0x02;
  // Stored and read back, set by no conversion and drawn by nothing.
  static constexpr uint8_t kSpareEffect = 0x04;
  static constexpr uint8_t kAllCaps = 0x08;
  static constexpr uint8_t kEffects = 0x0F;
  // The character begins a line (after 11 or 13, or where the text wraps).
  static constexpr uint8_t kLineStart = 0x10;
  // The character begins a paragraph (after 13).
  static constexpr uint8_t kParagraphStart = 0x20;

  int16_t format = -1;     // index into charFormats
  int16_t paragraph = -1;  // index into paragraphs
  // Colour index: 0..255 a palette entry, -1 the layer's colour, -3 the
  // default colour.
  int16_t colour = 1;
  uint8_t flags = 0;
};

struct TirkEditCharFormat {
  static constexpr uint8_t kItalic = 0x01;
  static constexpr uint8_t kBold = 0x02;
  static constexpr uint8_t kSubscript = 0x04;
  static constexpr uint8_t kSuperscript = 0x08;

  // 0 or more: program font number - 10 (a TrueType face of the font
  // table); negative: the fallback face the layout found for script
  // -font - 1.
  int16_t font = 0;
  int16_t height = 0;  // 1/100 mm
  uint8_t style = 0;
};

struct TirkEditParaFormat {
  // flags: bits 0..2 alignment, bits 4..7 the line-spacing rule, 8 bullet,
  // 9 numbered.
  static constexpr uint16_t kCentred = 0x001;
  static constexpr uint16_t kRight = 0x002;
  static constexpr uint16_t kJustified = 0x004;
  static constexpr uint16_t kAlignMask = 0x007;
  static constexpr uint16_t kBullet = 0x100;
  static constexpr uint16_t kNumbered = 0x200;
  static constexpr int kMaxTabs = 32;
  // Tab stops: bits 0..23 the position, bits 24..27 the kind.
  static constexpr int32_t kTabPositionMask = 0x00FFFFFF;
  static constexpr int kTabLeft = 0, kTabCentre = 1, kTabRight = 2, kTabDecimal = 3, kTabBar = 4;

  uint16_t flags = 0;
  int32_t startIndent = 0;  // first line, from the left edge
  int32_t rightIndent = 0;
  int32_t offset = 0;  // following lines, relative to the first
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;
  int32_t lineSpacing = 0;  // rules 3 and 4 in 1/100 mm, rule 5 in twentieths of a line
  uint8_t tabCount = 0;
  int32_t tabs[kMaxTabs] = {};

  void Clear() { *this = TirkEditParaFormat(); }
  // Flags, indents, spacings and tab count all zero (the tabs are not compared).
  bool IsDefault() const;
  int LineSpacingRule() const { return (flags >> 4) & 0x0F; }
  static int TabKind(int32_t tab) { return (tab >> 24) & 0x0F; }
  static int32_t TabPosition(int32_t tab) { return tab & kTabPositionMask; }
};

struct TirkEditDocument {
  static constexpr int32_t kTextSlots = 32767;
  // The slot after the last character holds 0.
  static constexpr int32_t kMaxLength = kTextSlots - 1;
  static constexpr int32_t kMaxCharFormats = 5000;
  static constexpr int32_t kMaxParagraphs = 1000;
  static constexpr int32_t kDefaultWidth = 20000;

  // Every record default-constructed, every paragraph format zero, then Clear.
  TirkEditDocument();

  // Empties the text and both tables and puts the width back to 20 cm; the
  // records themselves are not touched.
  void Clear();
  // Appends a character format; the new index, or 4999 when the table is
  // full (nothing added then).
  int32_t AddCharFormat(const TirkEditCharFormat& format);

  // The paragraph format of a paragraph index, the default format for an
  // index the table does not hold (a damaged text's).
  const TirkEditParaFormat& ParaFormatOf(int32_t index) const;
  // The character format of a format index, a zero format for one the
  // table does not hold.
  const TirkEditCharFormat& CharFormatOf(int32_t index) const;

  int32_t length = 0;
  char16_t text[kTextSlots] = {};
  TirkEditCharInfo chars[kTextSlots];
  int32_t charFormatCount = 0;
  TirkEditCharFormat charFormats[kMaxCharFormats];
  int32_t paragraphCount = 0;
  TirkEditParaFormat paragraphs[kMaxParagraphs];
  int32_t width = kDefaultWidth;
};

// The engine's document (layout, drawing, the stored texts) and the
// editor's; both exist for the whole run.
TirkEditDocument& EngineDocument();
TirkEditDocument& EditorDocument();
