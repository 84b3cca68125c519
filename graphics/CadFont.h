#pragma once

#include <cstdint>
#include <memory>
#include <string>

// CAD fonts: every text of the drawing is drawn with a font chosen by its
// font number 1..2048. Numbers 1..9 are the stroke fonts of the font file
// "Vovu2d.fnt" (CadFont2D), 10 and up TrueType faces of the system
// (CadFontTT). One program-wide table maps numbers to fonts; one font is
// current at a time, and the text drawing of the graphic output reaches it
// through the module operations below:
//   CadFontSelect(number, style), per character CadFontDrawChars (and
//   CadFontCharWidth for layout), CadFontMetrics, then CadFontDeselect.
// Everything here runs on the user-interface thread and is not re-entrant.

// Style bits of Select, StyleFactor and the text flags; other bits are ignored.
inline constexpr int32_t kCadFontBold = 0x80;
inline constexpr int32_t kCadFontItalic = 0x40;

inline constexpr int32_t kCadFontMaxCount = 2048;
// Numbers 1..kCadFontVectorCount belong to the font file.
inline constexpr int32_t kCadFontVectorCount = 9;
inline constexpr int32_t kCadFontNameUnits = 32;

// Point codes of DrawChars.
inline constexpr uint8_t kGlyphLine = 0;          // line to the point / further point of a record
inline constexpr uint8_t kGlyphMove = 1;          // stroke start (vector fonts)
inline constexpr uint8_t kGlyphContour = 2;       // start of a closed contour (TrueType)
inline constexpr uint8_t kGlyphLineRecord = 3;    // first point of a line record (TrueType)
inline constexpr uint8_t kGlyphSplineRecord = 4;  // first point of a quadratic-spline record (TrueType)

// Load errors of the font file.
inline constexpr int32_t kCadFontErrRead = 109;
inline constexpr int32_t kCadFontErrMagic = 110;
inline constexpr int32_t kCadFontErrCodePage = 111;
inline constexpr int32_t kCadFontErrCount = 112;

// The abstract font. Points of DrawChars are in text-height units: 1.0 is the
// text height, the base line is y = 0 and the cell starts at x = 0; advance is
// set also when the glyph yields no points. With proportional 0 every
// character advances by exactly 1.0.
class CadFont {
 public:
  virtual ~CadFont() = default;

  // The code under which the face stores the character.
  virtual int32_t MapChar(int32_t character) = 0;
  // Makes the face usable in the style: 1 ready, 0 failed or nothing to do.
  virtual int32_t Select(int32_t style) = 0;
  virtual void Deselect() = 0;
  // The glyph as a point list (codes kGlyph*); returns the point count.
  virtual int32_t DrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity,
                            int32_t proportional, double* advance) = 0;
  // Advance in text-height units.
  virtual double CharWidth(int32_t character, int32_t proportional) = 0;
  virtual int32_t GetFaceInfo(int32_t fontNumber, char16_t name[kCadFontNameUnits], uint8_t* charset,
                              uint8_t* pitchAndFamily) = 0;
  // 1 for a TrueType face, 0 for a vector font.
  virtual int32_t IsTrueType() = 0;
  virtual double StyleFactor(int32_t style, int32_t kind) = 0;

  // The number of used table entries.
  static int32_t GetCount();

  // Zero-terminated; the last unit is always 0.
  char16_t name[kCadFontNameUnits] = {};
  int16_t descent = 0;          // font units below the base line
  int16_t ascent = 0;           // font units above (vector fonts: the cap height after loading)
  int16_t internalLeading = 0;  // font units
  int16_t maxWidth = 0;         // widest cell in font units
  uint8_t charset = 0;          // 0 ANSI, 2 symbol, 238 Central European, 255 OEM, ...
  double xScale = 0.0;          // 1 / maxWidth
  double heightScale = 0.0;     // 1 / text height in font units
};

// Start-up: empties the table, loads the font file (CadFontLoadFile); only
// when that succeeds the system's TrueType faces follow (CadFontEnumTrueType).
// The entries then present stay for the life of the program. Returns the file
// loader's code (0 or 109..112).
int32_t CadFontLoadAll(const std::string& fontFilePath);
// Adds the system's TrueType faces, sorted by name without regard to case.
void CadFontEnumTrueType();
// Case-insensitive comparison of two fonts' names (<0, 0, >0).
int32_t CadFontCompareNames(const CadFont& a, const CadFont& b);
int32_t CadFontPermanentCount();

// Makes a valid number current (else the current font stays) and returns the
// current font's Select(style); 0 without a current font.
int32_t CadFontSelect(int32_t fontNumber, int32_t style);
void CadFontDeselect();
// The current font (what CadFontSelect made current), null without one.
const CadFont* CadFontCurrent();
int32_t CadFontDrawChars(int32_t character, double points[][2], uint8_t codes[], int32_t capacity, int32_t proportional,
                         double* advance);
double CadFontCharWidth(int32_t character, int32_t proportional);
// The current font's metrics in font units (TrueType: ascent less the
// internal leading); returns IsTrueType, 0 without a current font (nothing written).
int32_t CadFontMetrics(double* ascent, double* descent, double* leading, double* maxWidth);
// 1.0 for a number out of range.
double CadFontStyleFactor(int32_t fontNumber, int32_t style, int32_t kind);
// 0 for a TrueType face, the number for a vector font; a number out of range
// is returned unchanged and nothing is written.
int32_t CadFontGetInfo(int32_t fontNumber, char16_t name[kCadFontNameUnits], uint8_t* charset, uint8_t* pitchAndFamily);
// The creation height of a TrueType face; 0 for a vector font or a bad number.
int32_t CadFontEmHeight(int32_t fontNumber);
// The first number from 10 up whose face has exactly this name, character set
// and pitch-and-family (any when pitchAndFamily is 0); 0 when there is none.
int32_t CadFontFind(const char16_t* name, int32_t charset, int32_t pitchAndFamily);
// Appends a TrueType face and returns its number; a full table adds nothing
// and returns 2048.
int32_t CadFontAddTrueType(const char16_t* name, int32_t charset, int32_t pitchAndFamily);
// Frees the entries above max(keep, permanent count).
void CadFontReleaseAdded(int32_t keep);
// Changes whenever a number may come to name another font (entries freed):
// what is kept per font number is kept with it.
int32_t CadFontTableGeneration();
// Frees every entry and the TrueType machinery.
void CadFontShutdown();
// The code page of a character set: 0 for the symbol set (2); 1252 for ANSI,
// 1250 for Central European, 850 (OEM) for 255, and so on.
int32_t CadFontCharsetToCodePage(int32_t charset);
// Integer part of a 16.16 value, halves rounded up.
int32_t CadFontFixedToInt(int32_t fixed16);

// The table itself, for the font loaders: entry n (1..2048) or null.
CadFont* CadFontAt(int32_t fontNumber);
// A face-name unit without regard to case (ASCII and Latin-1 letters), as
// face names are compared.
char16_t CadFontFoldCase(char16_t c);
// Puts a font at the next number and returns it; 0 (font dropped) when full.
int32_t CadFontAppend(std::unique_ptr<CadFont> font);
