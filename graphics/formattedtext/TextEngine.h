#pragma once

#include <cstdint>

#include "graphics/formattedtext/RichFormats.h"
#include "model/formattedtext/TirkEditDocument.h"

// The process-wide state of the rich-text engine that the layout, the glyph
// output, the text objects and the editor share, set up once at start and
// released at the end, with the small conversions around it: colours, font
// indices, paragraph formats and the blank-text test.
//
// Font indices are program font numbers minus 10 (the TrueType faces of the
// CAD font table). Colours are palette-relative colour references
// (0x01000000 | index) inside the editor and plain RGB outside it.

struct TextEngineState {
  // The six parameters the editor shows and edits.
  enum ParamSlot { kColour, kAlignment, kVerticalAlignment, kAlignmentReference, kTextScale, kTextAngle };
  int32_t engineParameterIds[6] = {5780, 5181, 5782, 5783, 5175, 5176};
  // Device coordinates glyphs may be drawn at directly (x and y min and max).
  int32_t coordinateRange[4] = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // Device text only below this size in device units.
  int32_t deviceSizeLimit = 32767;
  int32_t fontSmoothing = 1;
  int32_t charShape = 1;
  int32_t glyphRender = 1;
  int16_t defaultFont = 0;
  int32_t defaultColour = 1;
  int32_t maxPaletteIndex = 127;
  int32_t currentParagraph = -1;
  bool started = false;
};
TextEngineState& TextEngine();

// The clipboard format of the editor's own data beside the standard ones.
inline constexpr const char* kRichTextClipboardFormat = "TirkEdit_RTF_1";
// The engine's default tab interval (10 mm).
inline constexpr int32_t kDefaultTabInterval = 1000;

// Called once by the main frame's creation; the six ids, and the default
// font index (the face "Arial" among the program's TrueType fonts when
// there is one). The settings CharShape and ScreenGlyphRender are read
// right after it (ReadTextEngineSettings).
int16_t StartTextEngine(bool isNT, int32_t colourId, int32_t alignmentId, int32_t verticalAlignmentId,
                        int32_t alignmentReferenceId, int32_t textScaleId, int32_t textAngleId);
void ReadTextEngineSettings();
// Frees the fallback fonts and the engine's faces.
void StopTextEngine();

// -1 (the layer's colour), -2 (the current colour, parameter 5008) and -3
// (the default colour) as a palette index; parameterId 5780 with a layer
// override set takes that layer's colour for -1.
int32_t ResolveColourIndex(int32_t colour, int32_t parameterId);
// The layer whose colour -1 stands for with parameter 5780 (-1 ends it).
void SetColourLayerOverride(int32_t layer);

ColourRef PaletteIndexToColor(int32_t index);
// The plain RGB a colour reference shows: a palette entry's colour for a
// palette-relative one, else the colour without its marks.
ColourRef PlainColour(ColourRef colour);
int32_t ColorToPaletteIndex(ColourRef colour);
int32_t NearestPaletteIndex(ColourRef rgb);
void SetMaxPaletteIndex(int32_t value);

void FontIndexToCharFormat(int32_t index, RichCharFormat& format);
int16_t FontIndexFromFace(const char16_t* face);
inline int32_t FontIndexToNumber(int32_t index) { return index + 10; }
inline int32_t FontNumberToIndex(int32_t number) { return number - 10; }
int16_t DefaultFontIndex();
int32_t DefaultColourIndex();
long double CentimetresToUnits(double centimetres);

// Paragraph formats between the text model and the control's record.
// foreign: lengths in twips, else in 1/100 mm.
void ParaFormatToRichEdit(const TirkEditParaFormat& paragraph, RichParaFormat& format, bool clear, bool foreign);
// Fills a format from the record's masked members (normalize: twips to
// 1/100 mm), finds it in the document's table or appends it; the index
// becomes TextEngine().currentParagraph (-1 with a full table).
void ParaFormatFromRichEdit(TirkEditDocument& document, const RichParaFormat& format, bool normalize);
inline int LineSpacingRule(const TirkEditParaFormat& paragraph) { return paragraph.LineSpacingRule(); }

// Whether the text holds nothing but 9, 11, 13 and 32; cuts the blank lines
// at its end (not the text of a blank text).
bool IsBlankText(TirkEditDocument& document);

// The measuring units of the editor's ruler and dialogs.
struct TirkEditUnit {
  int32_t factor = 0;
  int32_t smallStep = 0;
  int32_t mediumStep = 0;
  int32_t largeStep = 0;
  int32_t snap = 0;
  uint32_t nameId = 0;
  int32_t nameFlag = 0;
  const char16_t* label = u"";
};
// The current unit: tenths of a millimetre for the whole run.
const TirkEditUnit& CurrentEditUnit();
const TirkEditUnit& EditUnit(int row);
inline constexpr int kEditUnitCount = 10;
double TwipsFromUnit(double value);
double UnitFromTwips(double value);
