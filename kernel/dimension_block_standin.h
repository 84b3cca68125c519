#pragma once

#include <cstdint>

// Stand-in for the least of the dimension work block (CBEMA) and the
// dimension services that the dimension text and angle routines need, until
// the dimension modules land with the full block: the frame's unit direction
// and normal, the text direction, the angle dimension's parameter block and
// placement matrix, the readable-text rule, the text box, the font-number
// mapping and the opening dimension's record access. Every argument by
// reference.

// Words of the angle-dimension parameter block, numbered from 1 (layout 15).
// Reals are 32-bit floats stored in their words.
enum AngleParamWord : int32_t {
  kWkUnit = 1,           // 1 degrees, otherwise gon
  kWkDecimals = 2,       // decimals of the angle text
  kWkRounding = 3,       // 2: to halves of the last decimal
  kWkSmallDecimals = 4,  // 1: the last decimal raised
  kWkTextHeight = 5,     // real
  kWkWidthFactor = 6,    // real
  kWkSlant = 7,          // real, radians
  kWkTextPenFont = 8,    // low 16 bits text pen, high 16 bits font number
  kWkLinePens = 9,       // low 16 bits line pen, high 16 bits extension-line pen
  kWkOverhang = 10,      // real: extension line beyond the dimension arc
  kWkGap = 11,           // real: gap between the leg's start and the extension line
  kWkRadius = 12,        // real
  kWkLimit = 13,         // 1: extension lines end at the leg's end (not in layout 13)
};
inline constexpr int32_t kAngleParamWords = 15;
// Layouts 13 and 14 kept the four pens and the font number as bytes of
// word 8: text pen, line pen, font number, extension-line pen.

struct KernelDimensionBlock {
  double unitX, unitY;                        // unit direction (c, s) of the dimension line
  double textX, textY;                        // direction of the text last placed
  int32_t angleParams[kAngleParamWords + 1];  // words 1..15
  int32_t angleParamCount;
  double placement[4];  // angle dimension's 2x2 placement matrix, column by column
  int32_t layer;
};
extern KernelDimensionBlock CBEMA;

float ParamReal(const int32_t* words, int32_t index);
void SetParamReal(int32_t* words, int32_t index, float value);

// 1 when a text running along (dx, dy) must be turned by 180 degrees to
// stay readable: it would run leftwards, or straight downwards.
int32_t LESEKIPP(const double& dx, const double& dy);

// Services the dimension modules provide; the base class is the stand-in.
class DimensionServices {
 public:
  virtual ~DimensionServices() = default;
  // Text box (xmin, ymin, xmax, ymax, relative to the text point) of a text
  // of n characters; the stand-in takes each character as wide as high.
  virtual void TEXTBOXD(int32_t n, double height, double widthFactor, double slant, double box[4]);
  // The program's font number of a file's font number (identity here).
  virtual int32_t MAPFONTNRCP(int32_t fileFont);
  // An opening dimension: its frame (origin and end of the dimension line
  // in plane coordinates) and its text handle; false for none or an empty
  // dimension. The two numbers of a text, a new text record with new numbers
  // (the old one is the caller's to free).
  virtual bool OpeningDimension(int32_t obj, double line[4], int32_t& text);
  virtual void BEMTXTGETW(int32_t text, double& a, double& b);
  virtual int32_t BEMTXTPUTW(int32_t text, double a, double b);
  virtual void SetOpeningText(int32_t obj, int32_t text);
  virtual void MEMLOESI(int32_t handle);
};
DimensionServices& Dimensions();
DimensionServices* SetDimensionServices(DimensionServices* services);
