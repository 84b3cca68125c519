#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/formattedtext/TirkEditDocument.h"

struct CadGlyphOutline;

// The layout engine: a text model becomes runs of shaped glyphs with
// absolute positions, line by line, in 1/100 mm with y upwards (the first
// line's top at 0, later lines at negative y). Scripts and directions are
// found with ICU, glyphs shaped with HarfBuzz on the font's design units
// (every face is measured at its em square, so shaping is exact in font
// units) and each character format carries the factor from font units to
// the text's unit.
//
// Two modes: paragraph mode (LayoutText: the lines the model's LineStart
// flags give, tab stops, alignment, justification, line spacing, bullets
// and numbers) and single-line mode (LayoutSingleLine: the whole text as
// one line, with extra spacing between characters or a fixed cell per
// character, for the single-line texts of the drawing in TrueType fonts).
//
// All layout state exists once and is overwritten by every layout; a
// paragraph layout uses the document as its working copy and changes it
// (capitals, soft hyphens, trailing spaces), so callers store a text before
// they lay it out and load it again before the next layout.

// The script and direction of a run.
struct ScriptAnalysis {
  uint16_t script = 0;  // ICU script code; 0 common (undefined)
  uint8_t bidiLevel = 0;
  bool noGlyphIndex = false;
  bool RightToLeft() const { return (bidiLevel & 1) != 0; }
};

struct TirkEditRun {
  // flags: bits 0..1 the kind, bit 2 the run begins with a tab, bit 3 the
  // first run of a line, bit 4 of a paragraph's first line, bits 5..7 the
  // classes of its glyphs (set by the drawing).
  static constexpr uint8_t kKindMask = 0x03;
  static constexpr uint8_t kText = 0, kBulletString = 1, kNumber = 2, kNumberString = 3;
  static constexpr uint8_t kTab = 0x04;
  static constexpr uint8_t kLineStart = 0x08;
  static constexpr uint8_t kParagraphStart = 0x10;
  static constexpr uint8_t kClassMask = 0xE0;

  int16_t first = 0;
  // The last character; for bullet and numbering strings the start (low
  // byte) and end (high byte) of the run's part of the string; for a
  // number the paragraph number.
  int16_t last = 0;
  int16_t firstGlyph = 0;
  int16_t glyphCount = 0;
  int32_t abcA = 0, abcB = 0, abcC = 0;  // font units; their sum is the advance
  int32_t x = 0;
  int32_t baseline = 0;
  int32_t top = 0, bottom = 0;
  ScriptAnalysis analysis;
  uint8_t flags = 0;
  uint8_t flags2 = 0;  // bit 0: a fallback face was tried
  int Kind() const { return flags & kKindMask; }
};

// The metrics of a character format, in font units.
struct TirkEditFormatMetrics {
  double scale = -1.0;  // 1/100 mm per font unit; negative until computed
  int16_t baselineShift = 0;
  int16_t fontSlot = -1;
  int16_t underscorePosition = 0, underscoreSize = 0, strikeoutPosition = 0, strikeoutSize = 0;
  int16_t cellHeight = 0, ascent = 0, descent = 0, zero = 0, internalLeading = 0, maxCharWidth = 0,
          aveCharWidth = 0;
  uint8_t drawFlags = 0;  // bit 0 outline glyphs, bit 1 device glyphs (the drawing's)
};

// What the engine measures of a face at its design size (the fields of the
// outline text metrics it uses), in font units.
struct TirkEditFontMetrics {
  int16_t emSquare = 2048;
  int16_t cellHeight = 0, ascent = 0, descent = 0, internalLeading = 0;
  int16_t maxCharWidth = 0, aveCharWidth = 0;
  int16_t underscorePosition = 0, underscoreSize = 0, strikeoutPosition = 0, strikeoutSize = 0;
  int16_t subscriptOffset = 0;
};

class EngineFace;

// One per (font, bold, italic) of a layout's character formats.
struct TirkEditFont {
  int16_t font = 0;
  uint8_t style = 0;  // bit 0 italic, bit 1 bold
  TirkEditFontMetrics metrics;
  EngineFace* face = nullptr;  // null until selected
};

// A face that the layout found for a script the chosen font lacks.
struct TirkEditFallbackFont {
  char16_t face[32] = {};
  uint8_t charset = 1;
  uint8_t pitchAndFamily = 0;
  int16_t designHeight = -1;
};

struct TextLayoutState {
  static constexpr int32_t kMaxRuns = 32767;
  static constexpr int32_t kMaxGlyphs = 65534;
  // Visual attributes of a glyph: the cluster start, the marks of the
  // single-line spacing and the glyph's drawing class (bits 10..12).
  static constexpr uint16_t kClusterStart = 0x0010;
  static constexpr uint16_t kJustifyCharacter = 0x0002;
  static constexpr uint16_t kSpacingMark = 0x0080;
  static constexpr int kClassShift = 10;
  // Logical attributes of a character.
  static constexpr uint8_t kWhiteSpace = 0x01;
  static constexpr uint8_t kCharStop = 0x02;
  static constexpr uint8_t kSoftBreak = 0x04;

  TextLayoutState();

  int32_t runCount = 0;
  std::unique_ptr<TirkEditRun[]> runs;
  int32_t glyphCount = 0;
  std::unique_ptr<uint16_t[]> glyphs;
  std::unique_ptr<uint16_t[]> visualAttrs;
  std::unique_ptr<int32_t[]> advances;
  std::unique_ptr<int32_t[]> positions;  // x, y pairs: offsets while shaping, absolute after placement
  std::unique_ptr<int16_t[]> glyphChars;
  std::unique_ptr<uint16_t[]> clusterMap;  // per character
  std::unique_ptr<uint8_t[]> logicalAttrs;
  std::unique_ptr<TirkEditFormatMetrics[]> metrics;  // per character format
  std::vector<std::unique_ptr<TirkEditFont>> fonts;
  int32_t cursorY = 0;
  int32_t firstBaseline = 0;
  bool measureGlyphs = false;
  int32_t paragraphNumber = 0;
  std::unique_ptr<uint8_t[]> runLevels;
  std::unique_ptr<int32_t[]> visualOrder;
  // TextBounds' cache: left, top, right, bottom.
  int32_t bounds[4] = {32000, -32000, -32000, 32000};
};
TextLayoutState& Layout();

// Paragraph mode: 0 for an empty text, else 1. The font records stay for
// the caller's drawing; it calls FreeFonts when done.
int32_t LayoutText(TirkEditDocument& document, bool measureGlyphs);
// Single-line mode; the document's width becomes the line's length.
int32_t LayoutSingleLine(TirkEditDocument& document, double spacing, int32_t cellWidth);
// Walks lines: false when first is not below the run count, else end is
// the first run after first that begins a line or a paragraph.
bool NextLine(int32_t& first, int32_t& end);
int32_t RunFormat(const TirkEditDocument& document, int32_t run);
int32_t RunWidth(const TirkEditDocument& document, int32_t run);
// The box of a run (left, top, right, bottom; top above bottom); false for
// a run without glyphs or advance, or a tab run that is neither underlined
// nor struck out.
bool RunBox(const TirkEditDocument& document, int32_t run, int32_t rect[4], bool fullCell);
// With recompute: lays the text out, frees the fonts and unites the runs'
// full-cell boxes into the cache; the cached box into rect. True when it is
// not empty (left < right, bottom < top).
bool TextBounds(TirkEditDocument& document, bool recompute, int32_t rect[4], bool measureGlyphs);

void BuildFontTable(TirkEditDocument& document);
int32_t AddFont(int16_t font, uint8_t style);
TirkEditFont* GetFont(int32_t index);
int32_t FreeFonts(int32_t value = 0);
// Opens the record's face at its design size; with metrics its measures go
// into the record. False when no face can be had.
bool SelectDesignFont(TirkEditFont& font, bool wantMetrics);
void ComputeFormatMetrics(const TirkEditDocument& document, int32_t format);

int32_t ToDesignUnits(const TirkEditFormatMetrics& m, double v);
int32_t ToTextUnits(const TirkEditFormatMetrics& m, double v);
int32_t AscentUnits(const TirkEditFormatMetrics& m);
int32_t DescentUnits(const TirkEditFormatMetrics& m);
int32_t BaselineShiftUnits(const TirkEditFormatMetrics& m);
int32_t CellHeightUnits(const TirkEditFormatMetrics& m);
int32_t InternalLeadingUnits(const TirkEditFormatMetrics& m);

// The automatic line starts of the document at its width: each paragraph's
// lines are broken at the last break opportunity (Unicode line breaking)
// whose text, trailing blanks left out, fits between the paragraph's
// indents; a word wider than the line is broken between characters.
void RewrapText(TirkEditDocument& document);
// Gives a run whose font lacks the run's script a character format with a
// face of the system that has it (found with fontconfig).
bool FindFallbackFont(TirkEditDocument& document, int32_t run);
// The fallback face found for a script, or none.
const TirkEditFallbackFont* FallbackFontOf(int32_t script);

// The outline of a glyph of a font record's face in font units (16.16
// fixed point), kept with the face; null when it has none.
const CadGlyphOutline* DesignGlyphOutline(int32_t fontSlot, uint16_t glyph);
// Whether the glyph of a font record's face is what the face maps the
// character to (a character a device could write itself).
bool GlyphIsCharacter(int32_t fontSlot, uint16_t glyph, char32_t character);
// A stable key of a font record's face, for caches of glyph pictures.
uintptr_t FaceKey(int32_t fontSlot);

// Line placement (after shaping): one line of runs in visual order from
// first; the run after it.
int32_t LayoutLine(TirkEditDocument& document, int32_t first, int32_t paragraph, int32_t left, int32_t right);
void PlaceSingleLine(TirkEditDocument& document, double spacing, int32_t cellWidth);
void PlaceLines(TirkEditDocument& document);

// A program font whose face the system lacks is drawn in the face
// fontconfig gives for it; the reporter hears of each such font once (the
// program's name, the face used). Null: nothing is reported.
using FontSubstituteReporter = void (*)(const std::u16string& wanted, const std::u16string& used);
FontSubstituteReporter SetFontSubstituteReporter(FontSubstituteReporter reporter);
// Forgets the faces and fallbacks (and which substitutes were reported).
void FreeTextEngineFaces();
// Counts the forgettings: pictures kept by FaceKey hold while it stays.
int32_t TextEngineFaceGeneration();
