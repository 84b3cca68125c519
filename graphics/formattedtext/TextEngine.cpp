#include "graphics/formattedtext/TextEngine.h"

#include <algorithm>
#include <cmath>

#include "app/Settings.h"
#include "graphics/CadFont.h"
#include "graphics/DcOutput.h"
#include "graphics/DrawServices.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/LayerServices.h"
#include "params/ParamIds.h"

namespace {

constexpr int32_t kPaletteRelative = 0x01000000;
constexpr int32_t kDefaultMarked = 0x02000000;

int32_t g_colourLayerOverride = -1;

// Twips and 1/100 mm: 1440 twips and 2540 of the program's units per inch.
int32_t ToTwips(int32_t v) { return static_cast<int32_t>(v * 1440.0 / 2540.0 + 0.5); }
int32_t FromTwips(int32_t v) { return static_cast<int32_t>(v * 2540.0 / 1440.0 + 0.5); }

bool EqualFolded(const char16_t* a, const char16_t* b) {
  for (int i = 0; i < kCadFontNameUnits; ++i) {
    if (CadFontFoldCase(a[i]) != CadFontFoldCase(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

const RGBQUAD& PaletteEntryOf(int32_t index) {
  RasterCanvas::Palette* palette = DcOutput::AcquireOutputPalette();
  DcOutput::ReleaseOutputPalette();
  return palette->entries[std::clamp(index, 0, 255)];
}

}  // namespace

TextEngineState& TextEngine() {
  static TextEngineState state;
  return state;
}

int16_t StartTextEngine(bool isNT, int32_t colourId, int32_t alignmentId, int32_t verticalAlignmentId,
                        int32_t alignmentReferenceId, int32_t textScaleId, int32_t textAngleId) {
  TextEngineState& e = TextEngine();
  const int32_t ids[6] = {colourId, alignmentId, verticalAlignmentId, alignmentReferenceId, textScaleId, textAngleId};
  std::copy(ids, ids + 6, e.engineParameterIds);
  e.coordinateRange[0] = e.coordinateRange[1] = isNT ? INT32_MIN : -32768;
  e.coordinateRange[2] = e.coordinateRange[3] = isNT ? INT32_MAX : 32767;
  // Arial, or where the system has none the sans faces that stand in for it
  // (the first program font would do badly: it may be a symbol or a maths face).
  static const char16_t* const kDefaults[] = {u"Arial", u"Liberation Sans", u"Arimo", u"DejaVu Sans",
                                              u"Nimbus Sans", u"FreeSans"};
  e.defaultFont = 0;
  bool found = false;
  for (const char16_t* wanted : kDefaults) {
    for (int32_t n = 10; n <= CadFont::GetCount() && !found; ++n) {
      char16_t face[kCadFontNameUnits] = {};
      uint8_t charset = 0, pitch = 0;
      CadFontGetInfo(n, face, &charset, &pitch);
      if (EqualFolded(face, wanted)) {
        e.defaultFont = static_cast<int16_t>(FontNumberToIndex(n));
        found = true;
      }
    }
    if (found) break;
  }
  e.started = true;
  return e.defaultFont;
}

void ReadTextEngineSettings() {
  TextEngineState& e = TextEngine();
  e.charShape = IniReadAllgemeinInt("CharShape", 1);
  e.glyphRender = IniReadAllgemeinInt("ScreenGlyphRender", 1);
  SetMaxPaletteIndex(255);
}

void StopTextEngine() {
  FreeTextEngineFaces();
  TextEngine().started = false;
}

int32_t ResolveColourIndex(int32_t colour, int32_t parameterId) {
  if (colour == -2) colour = DrawParInt(kParCurrentColour);
  if (colour == -1) {
    int32_t layer = DrawParInt(kParCurrentLayer);
    if (parameterId == kParAssignColour && g_colourLayerOverride >= 0) layer = g_colourLayerOverride;
    return EBENFARBE(layer);
  }
  if (colour == -3) return 1;
  return colour;
}

void SetColourLayerOverride(int32_t layer) { g_colourLayerOverride = layer; }

ColourRef PaletteIndexToColor(int32_t index) {
  if (index >= 0) return kPaletteRelative | static_cast<ColourRef>(index);
  const bool isDefault = index == -3;
  const int32_t resolved = ResolveColourIndex(isDefault ? -3 : -1, TextEngine().engineParameterIds[0]);
  const RGBQUAD& q = PaletteEntryOf(resolved);
  return RgbColour(q.rgbRed, q.rgbGreen, q.rgbBlue) | (isDefault ? kDefaultMarked : 0);
}

ColourRef PlainColour(ColourRef colour) {
  if (colour & kPaletteRelative) {
    const RGBQUAD& q = PaletteEntryOf(static_cast<int32_t>(colour & 0xFFFF));
    return RgbColour(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  return colour & 0x00FFFFFF;
}

int32_t ColorToPaletteIndex(ColourRef colour) {
  if (colour & kPaletteRelative) return static_cast<int32_t>(colour & 0xFFFF);
  if (colour & kDefaultMarked) return -3;
  return -1;
}

int32_t NearestPaletteIndex(ColourRef rgb) {
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  int32_t best = -1;
  int bestDistance = 0;
  for (int32_t i = 0; i < 256; ++i) {
    const RGBQUAD& q = PaletteEntryOf(i);
    const int dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  if (best <= 0 || best > TextEngine().maxPaletteIndex) return 1;
  return best;
}

void SetMaxPaletteIndex(int32_t value) { TextEngine().maxPaletteIndex = value; }

void FontIndexToCharFormat(int32_t index, RichCharFormat& format) {
  char16_t face[kCadFontNameUnits] = {};
  uint8_t charset = 0, pitch = 0;
  const int32_t number = FontIndexToNumber(index);
  if (number >= 1 && number <= CadFont::GetCount()) {
    CadFontGetInfo(number, face, &charset, &pitch);
    std::copy_n(face, 31, format.faceName);
    format.faceName[31] = 0;
    format.charset = charset;
    format.pitchAndFamily = pitch;
  }
}

int16_t FontIndexFromFace(const char16_t* face) {
  for (int32_t n = 10; n <= CadFont::GetCount(); ++n) {
    char16_t name[kCadFontNameUnits] = {};
    uint8_t charset = 0, pitch = 0;
    CadFontGetInfo(n, name, &charset, &pitch);
    if (EqualFolded(name, face)) return static_cast<int16_t>(FontNumberToIndex(n));
  }
  return TextEngine().defaultFont;
}

int16_t DefaultFontIndex() { return TextEngine().defaultFont; }
int32_t DefaultColourIndex() { return TextEngine().defaultColour; }
long double CentimetresToUnits(double centimetres) { return static_cast<long double>(centimetres) * 1000.0L; }

void ParaFormatToRichEdit(const TirkEditParaFormat& p, RichParaFormat& f, bool clear, bool foreign) {
  if (clear) f = RichParaFormat();
  f.mask = RichParaFormat::kMaskAll;
  f.alignment = (p.flags & TirkEditParaFormat::kCentred)     ? RichParaFormat::kCentre
                : (p.flags & TirkEditParaFormat::kRight)     ? RichParaFormat::kRight
                : (p.flags & TirkEditParaFormat::kJustified) ? RichParaFormat::kJustify
                                                             : RichParaFormat::kLeft;
  if (p.flags & TirkEditParaFormat::kBullet) {
    f.numbering = RichParaFormat::kBullet;
    f.numberingTab = 360;
  } else if (p.flags & TirkEditParaFormat::kNumbered) {
    f.numbering = RichParaFormat::kArabic;
    f.numberingStart = 1;
    f.numberingStyle = 1;
    f.numberingTab = 360;
  }
  auto length = [&](int32_t v) { return foreign ? ToTwips(v) : v; };
  f.startIndent = length(p.startIndent);
  f.rightIndent = length(p.rightIndent);
  f.offset = length(p.offset);
  f.spaceBefore = length(p.spaceBefore);
  f.spaceAfter = length(p.spaceAfter);
  f.lineSpacingRule = static_cast<uint8_t>(p.LineSpacingRule());
  const bool measured = f.lineSpacingRule == 3 || f.lineSpacingRule == 4;
  f.lineSpacing = measured ? length(p.lineSpacing) : p.lineSpacing;
  f.tabCount = std::min<int16_t>(p.tabCount, TirkEditParaFormat::kMaxTabs);
  for (int i = 0; i < f.tabCount; ++i) {
    const int32_t kind = p.tabs[i] & ~TirkEditParaFormat::kTabPositionMask;
    f.tabs[i] = kind | (length(TirkEditParaFormat::TabPosition(p.tabs[i])) & TirkEditParaFormat::kTabPositionMask);
  }
}

void ParaFormatFromRichEdit(TirkEditDocument& d, const RichParaFormat& f, bool normalize) {
  TirkEditParaFormat p;
  if (f.mask & RichParaFormat::kMaskAlignment) {
    if (f.alignment == RichParaFormat::kCentre) p.flags |= TirkEditParaFormat::kCentred;
    if (f.alignment == RichParaFormat::kRight) p.flags |= TirkEditParaFormat::kRight;
    if (f.alignment == RichParaFormat::kJustify) p.flags |= TirkEditParaFormat::kJustified;
  }
  if ((f.mask & RichParaFormat::kMaskNumbering) && f.numberingStyle != RichParaFormat::kNoNumber) {
    if (f.numbering == RichParaFormat::kBullet) p.flags |= TirkEditParaFormat::kBullet;
    else if (f.numbering != 0) p.flags |= TirkEditParaFormat::kNumbered;
  }
  auto length = [&](int32_t v) { return normalize ? FromTwips(v) : v; };
  if (f.mask & RichParaFormat::kMaskStartIndent) p.startIndent = length(f.startIndent);
  if (f.mask & RichParaFormat::kMaskRightIndent) p.rightIndent = length(f.rightIndent);
  if (f.mask & RichParaFormat::kMaskOffset) p.offset = length(f.offset);
  if (f.mask & RichParaFormat::kMaskSpaceBefore) p.spaceBefore = length(f.spaceBefore);
  if (f.mask & RichParaFormat::kMaskSpaceAfter) p.spaceAfter = length(f.spaceAfter);
  if (f.mask & RichParaFormat::kMaskLineSpacing) {
    const int rule = f.lineSpacingRule & 0x0F;
    p.lineSpacing = rule == 3 || rule == 4 ? length(f.lineSpacing) : f.lineSpacing;
    p.flags = static_cast<uint16_t>(p.flags | (rule << 4));
  }
  if (f.mask & RichParaFormat::kMaskTabStops) {
    for (int i = 0; i < std::min<int>(f.tabCount, RichParaFormat::kMaxTabs); ++i) {
      int kind = TirkEditParaFormat::TabKind(f.tabs[i]);
      if (kind == TirkEditParaFormat::kTabDecimal) kind = TirkEditParaFormat::kTabRight;
      if (kind > TirkEditParaFormat::kTabRight) continue;
      const int32_t position = length(TirkEditParaFormat::TabPosition(f.tabs[i])) & TirkEditParaFormat::kTabPositionMask;
      p.tabs[p.tabCount++] = position | (kind << 24);
    }
  }
  TextEngineState& e = TextEngine();
  for (int32_t i = 0; i < d.paragraphCount; ++i) {
    const TirkEditParaFormat& q = d.paragraphs[i];
    if (q.flags != p.flags || q.startIndent != p.startIndent || q.rightIndent != p.rightIndent ||
        q.offset != p.offset || q.spaceBefore != p.spaceBefore || q.spaceAfter != p.spaceAfter ||
        q.lineSpacing != p.lineSpacing || q.tabCount != p.tabCount || !std::equal(p.tabs, p.tabs + p.tabCount, q.tabs))
      continue;
    e.currentParagraph = i;
    return;
  }
  if (d.paragraphCount >= TirkEditDocument::kMaxParagraphs) {
    e.currentParagraph = -1;
    return;
  }
  d.paragraphs[d.paragraphCount] = p;
  e.currentParagraph = d.paragraphCount++;
}

bool IsBlankText(TirkEditDocument& d) {
  if (d.length <= 0) return true;
  auto blank = [](char16_t c) { return c == 9 || c == 11 || c == 13 || c == 32; };
  int32_t cut = d.length;
  bool tailBlank = true;
  for (int32_t i = d.length - 1; i >= 0; --i) {
    tailBlank = tailBlank && blank(d.text[i]);
    if (d.chars[i].flags & TirkEditCharInfo::kLineStart) {
      if (tailBlank) {
        cut = i;
      } else {
        d.length = cut;
        d.text[cut] = 0;
        return false;
      }
    }
  }
  return tailBlank;
}

const TirkEditUnit& EditUnit(int row) {
  static const TirkEditUnit kUnits[kEditUnitCount] = {
      {1440, 180, 720, 1440, 90, 24061, 0}, {568, 142, 284, 568, 142, 24065, 1},
      {20, 120, 720, 720, 100, 24066, 1},   {240, 240, 1440, 1440, 120, 24067, 1},
      {1440, 180, 720, 1440, 90, 24062, 0}, {1440, 180, 720, 1440, 90, 24063, 0},
      {1440, 180, 720, 1440, 90, 24064, 0}, {1000, 250, 500, 1000, 50, 24065, 1},
      {100, 250, 500, 1000, 50, 24079, 1},  {10, 250, 500, 1000, 50, 24080, 1},
  };
  return kUnits[std::clamp(row, 0, kEditUnitCount - 1)];
}

const TirkEditUnit& CurrentEditUnit() { return EditUnit(9); }
double TwipsFromUnit(double value) { return value * CurrentEditUnit().factor; }
double UnitFromTwips(double value) { return value / CurrentEditUnit().factor; }
