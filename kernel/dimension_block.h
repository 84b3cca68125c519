#pragma once

#include <cstdint>

// The dimension work block (CBEMA): one dimension's data at a time, shared
// by the dimension builders, loaders and updates, the input back-ends and
// the text and angle routines. Arrays are indexed from 1. Also the
// readable-text rule, the text box, the font-number mapping and the opening
// dimension's record access. Every argument by reference.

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

inline constexpr int32_t kDimMaxRefPoints = 5;
inline constexpr int32_t kDimMaxPoints = 500;
inline constexpr int32_t kChainParamWords = 31;
inline constexpr int32_t kHeightParamWords = 19;

struct KernelDimensionBlock {
  double unitX, unitY;                        // unit direction (c, s) of the dimension line
  double textX, textY;                        // direction of the text last placed
  int32_t angleParams[kAngleParamWords + 1];  // words 1..15
  int32_t angleParamCount;
  double placement[4];  // angle dimension's 2x2 placement matrix, column by column
  int32_t layer;        // layer of chains and opening dimensions

  // Reference points of the record at hand and reference points 1 to 3 as
  // loaded (builders make the new frame points from those).
  int32_t refPoints[kDimMaxRefPoints + 1];
  int32_t refCount;
  int32_t savedFrame[4];
  // The record's measured points, distances, texts, offsets and marker words.
  int32_t recPoints[kDimMaxPoints + 1];
  int32_t recCount;
  double recDist[kDimMaxPoints + 1];
  int32_t recTexts[kDimMaxPoints + 1];
  double recOffsets[kDimMaxPoints + 1];
  int32_t recMarks[kDimMaxPoints + 1];
  // The measured points of the dimension being built (NPKT of them).
  int32_t NPKT;
  int32_t newPoints[kDimMaxPoints + 1];
  double newDist[kDimMaxPoints + 1];
  int32_t newTexts[kDimMaxPoints + 1];
  double newOffsets[kDimMaxPoints + 1];
  int32_t newMarks[kDimMaxPoints + 1];
  // Parameter blocks (words 1..n) and the layers of the other kinds.
  int32_t chainParams[kChainParamWords + 1];
  int32_t heightParams[kHeightParamWords + 1];
  int32_t heightLayer;
  int32_t angleLayer;
  // The frame: world-to-local and local-to-world (rows of 3 x 4, the
  // translation last), the local origin word, the direction D, the
  // extension direction R and the unit direction's normal; the height mark
  // and the angle dimension keep their own unit direction and normal.
  double toLocal[12];
  double toWorld[12];
  double originX, originY;
  double dirX, dirY;
  double extX, extY;
  double normalX, normalY;
  double heightUnitX, heightUnitY, heightNormalX, heightNormalY;
  double angleUnitX, angleUnitY, angleNormalX, angleNormalY;
  int32_t pen;  // pen of the lines a builder makes
};
extern KernelDimensionBlock CBEMA;

float ParamReal(const int32_t* words, int32_t index);
void SetParamReal(int32_t* words, int32_t index, float value);

// 1 when a text running along the unit direction (dx, dy) must be turned by
// 180 degrees to stay readable: dx < -s, or dx < s while dy < 0, with s the
// sine of the readable-text angle.
int32_t LESEKIPP(const double& dx, const double& dy);
// The readable-text angle in radians (option 5819, 5 degrees until set).
void SetReadableTextAngle(double angle);

// Services the dimension modules provide; the base class is the default.
class DimensionServices {
 public:
  virtual ~DimensionServices() = default;
  // Text box (xmin, ymin, xmax, ymax, relative to the text point) of a text
  // of n characters; the default takes each character as wide as high.
  virtual void TEXTBOXD(int32_t n, double height, double widthFactor, double slant, double box[4]);
  // The program's font number of a file's font number, through the
  // drawing's font table (MapFontNrCp).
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
