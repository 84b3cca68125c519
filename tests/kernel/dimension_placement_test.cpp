#include "ElementTestEnv.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class DimensionPlacementTest : public ElementTest {
 protected:
};

TEST_F(DimensionPlacementTest, VectorsAlongAndAcrossTheDimension) {
  CBEMA.unitX = 0.6;
  CBEMA.unitY = 0.8;
  struct Case {
    double x, y, along, across;
  } cases[] = {{1, 0, 0.6, -0.8}, {0, 1, 0.8, 0.6}, {3, 4, 5, 0}, {-0.8, 0.6, 0, 1}};
  for (const Case& c : cases) {
    double along = 9, across = 9;
    BEMVEKDREH(c.x, c.y, along, across);
    EXPECT_NEAR(along, c.along, 1e-12);
    EXPECT_NEAR(across, c.across, 1e-12);
  }
  // Within the tolerance of 0 the result is exactly 0.
  double along = 0, across = 1;
  BEMVEKDREH(3, 4 + 1e-9, along, across);
  EXPECT_EQ(across, 0.0);
}

TEST_F(DimensionPlacementTest, OpeningTextBesideItsLineTurnedWhenUnreadable) {
  double x = 0, y = 0, dx = 0, dy = 0;
  int32_t code = 0;
  FKTEXTPOS(0, 0, 4, 0, 0.5, 0.1, 1, 0, x, y, dx, dy, code);
  EXPECT_EQ(code, 1);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 0.1);
  EXPECT_DOUBLE_EQ(CBEMA.textX, 1);
  // Drawn leftwards the text is turned, and moved by its height.
  FKTEXTPOS(4, 0, 0, 0, 0.5, 0.1, 0, 0, x, y, dx, dy, code);
  EXPECT_EQ(code, 3);
  EXPECT_DOUBLE_EQ(dx, 1);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, -0.6);
}

TEST_F(DimensionPlacementTest, SegmentTextPlaceAndTurnedAlignment) {
  struct Case {
    double x2;
    int32_t side, alignment, expectedAlignment;
    double ox;
  } cases[] = {
      {4, 0, 1, 1, 2},   {4, 1, 2, 2, 0},   {4, 3, 3, 3, 4},  // readable: unchanged
      {-4, 0, 1, 7, -2}, {-4, 0, 2, 4, -2}, {-4, 0, 3, 1, -2}, {-4, 0, 5, 5, -2},
  };
  for (const Case& c : cases) {
    int32_t alignment = c.alignment;
    double x = 0, y = 0;
    BEMTEXTPLATZ(0, 0, c.x2, 0, 2.0, 0.5, 0, 0.25, c.side, alignment, x, y);
    EXPECT_EQ(alignment, c.expectedAlignment);
    EXPECT_DOUBLE_EQ(x, c.ox);
    EXPECT_DOUBLE_EQ(std::fabs(y), 1.25);  // height x factor + offset across
  }
}

TEST_F(DimensionPlacementTest, ExtensionLineAlongALeg) {
  SetParamReal(CBEMA.angleParams, kWkGap, 0.5f);
  SetParamReal(CBEMA.angleParams, kWkOverhang, 1.0f);
  struct Case {
    int32_t limit, mode;
    double radius, start, end;
  } cases[] = {
      {0, 1, 3, 0.5, 4},
      {0, 1, 6, 0.5, 7},
      {1, 1, 6, 0.5, 5},
      {1, 2, 6, 0, 5},
  };
  for (const Case& c : cases) {
    CBEMA.angleParams[kWkLimit] = c.limit;
    double start = 0, end = 0;
    int32_t mode = c.mode;
    WKSCHENKEL(1, 1, 4, 5, c.radius, start, end, mode);  // a leg of length 5
    EXPECT_DOUBLE_EQ(start, c.start);
    EXPECT_DOUBLE_EQ(end, c.end);
  }
}

TEST_F(DimensionPlacementTest, AngleTextPointThroughThePlacementMatrix) {
  const double m[4] = {0, 1, -1, 0};  // columns: (0, 1) and (-1, 0)
  std::copy(m, m + 4, CBEMA.placement);
  SetParamReal(CBEMA.angleParams, kWkTextHeight, 2.0f);
  SetParamReal(CBEMA.angleParams, kWkWidthFactor, 0.5f);
  double x = 0, y = 0, box[4];
  int32_t code = 0;
  WKTEXTPKT(10, 20, 3, 1, x, y, 4, box, code);
  EXPECT_DOUBLE_EQ(x, 9);
  EXPECT_DOUBLE_EQ(y, 23);
  EXPECT_EQ(code, 2);
  EXPECT_DOUBLE_EQ(box[2], 4.0);
  EXPECT_DOUBLE_EQ(box[3], 2.0);
}

TEST_F(DimensionPlacementTest, AngleTextFromTheParameterBlock) {
  struct Case {
    double degrees;
    int32_t unit, decimals, rounding;
    std::u16string text;
  } cases[] = {
      {12.26, 1, 1, 2, u"12.5\u00b0"},
      {12.26, 1, 0, 0, u"12\u00b0"},
      {90.0, 0, 2, 0, u"100\x01g"},
      {45.0, 1, 3, 0, u"45\u00b0"},
  };
  for (const Case& c : cases) {
    CBEMA.angleParams[kWkUnit] = c.unit;
    CBEMA.angleParams[kWkDecimals] = c.decimals;
    CBEMA.angleParams[kWkRounding] = c.rounding;
    char16_t out[64];
    int32_t count = 0, length = 0;
    WKTEXT(c.degrees * kKernelPi / 180, out, count, length);
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(count)), c.text);
    EXPECT_EQ(out[count], 0);
    EXPECT_EQ(length, count + 1);
  }
}

TEST_F(DimensionPlacementTest, AngleParameterBlocksOfOlderLayoutsAreWidened) {
  // Layout 13: word 8 packs text pen 3, line pen 4, font 7, extension pen 5.
  int32_t old13[14] = {0, 1, 2, 0, 0, 11, 12, 13, static_cast<int32_t>(0x05070403), 91, 92, 93, 94, 95};
  int32_t old14[15] = {0, 1, 2, 0, 0, 11, 12, 13, static_cast<int32_t>(0x05070403), 91, 92, 93, 96, 94, 95};
  struct Case {
    const int32_t* words;
    int32_t count;
    int32_t error;
  } cases[] = {{old13, 13, 0}, {old14, 14, 0}, {old13, 12, 1}, {old14, 16, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CBEMA = KernelDimensionBlock{};
    CBEMA.angleParams[1] = 77;
    OpenFile(1);
    int32_t err = 0;
    CADWRITEI(CDATEI.file, c.count, err);
    CADWRITEIA(CDATEI.file, c.words + 1, std::min(c.count, 14), err);
    CloseFile();
    OpenFile(0);
    int32_t error = -1;
    LESWKPAR(CDATEI.file, error);
    CloseFile();
    EXPECT_EQ(error, c.error);
    if (c.error != 0) {
      EXPECT_EQ(CBEMA.angleParams[1], 77);  // unchanged
      continue;
    }
    const int32_t* p = CBEMA.angleParams;
    EXPECT_EQ(CBEMA.angleParamCount, 15);
    EXPECT_EQ(p[kWkTextPenFont], 3 | (7 << 16));
    EXPECT_EQ(p[kWkLinePens], 4 | (5 << 16));
    EXPECT_EQ(p[kWkOverhang], 91);
    EXPECT_EQ(p[kWkRadius], 93);
    EXPECT_EQ(p[kWkLimit], c.count == 13 ? 0 : 96);
    EXPECT_EQ(p[15], 95);
  }
  // A block cut short by the end of the file.
  OpenFile(1);
  int32_t err = 0;
  CADWRITEI(CDATEI.file, 15, err);
  CADWRITEIA(CDATEI.file, old14 + 1, 3, err);
  CloseFile();
  OpenFile(0);
  int32_t error = 0;
  LESWKPAR(CDATEI.file, error);
  CloseFile();
  EXPECT_EQ(error, 1);
}

TEST_F(DimensionPlacementTest, OpeningTextFromA2DDrawingBecomesOffsets) {
  struct Opening : DimensionServices {
    bool OpeningDimension(int32_t obj, double line[4], int32_t& text) override {
      text = obj == 1 ? 5 : 0;
      line[0] = 0, line[1] = 0, line[2] = 0, line[3] = 4;  // upwards
      return true;
    }
    void BEMTXTGETW(int32_t, double& a, double& b) override { a = -1, b = 3; }
    int32_t BEMTXTPUTW(int32_t, double a, double b) override {
      put = {a, b};
      return 6;
    }
    void SetOpeningText(int32_t, int32_t text) override { stored = text; }
    void MEMLOESI(int32_t handle) override { freed = handle; }
    std::pair<double, double> put{9, 9};
    int32_t stored = 0, freed = 0;
  } opening;
  SetDimensionServices(&opening);
  FKTEXTREL(2);  // no text: nothing
  EXPECT_EQ(opening.stored, 0);
  FKTEXTREL(1);
  SetDimensionServices(nullptr);
  // Default position (0, 2); the text at (-1, 3) is 1 along and 1 across.
  EXPECT_DOUBLE_EQ(opening.put.first, 1);
  EXPECT_DOUBLE_EQ(opening.put.second, 1);
  EXPECT_EQ(opening.stored, 6);
  EXPECT_EQ(opening.freed, 5);
}

}  // namespace
