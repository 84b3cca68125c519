// The height-mark symbol: outline, filled part and reference line by form,
// placement digit and reference-line mode, in the mark's frame.
#include "ElementTestEnv.h"
#include "kernel/dimension_block.h"
#include "kernel/height_mark_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

class HeightMarkSymbolTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    for (int32_t& w : CBEMA.heightParams) w = 0;
    SetReal(11, 2);   // width
    SetReal(12, 3);   // height
    SetReal(13, 8);   // reference-line length
    SetReal(6, 0.5);  // gap to the text
    SetReal(4, 1.5);  // text height
    SetReal(19, 1);   // gap before the reference point
    CHKFRAME = HeightMarkFrame{};
    CHKFRAME.tx = CHKFRAME.ty = 0;
    HKACHSEN(0.0, 0.0, 0.0, 1.0);  // the identity frame
  }
  static void SetReal(int32_t word, float v) { std::memcpy(&CBEMA.heightParams[word], &v, sizeof v); }
  static void SetLineMode(int16_t mode) { std::memcpy(&CBEMA.heightParams[15], &mode, sizeof mode); }
  struct Symbol {
    int32_t nA = -1, nB = -1;
    double xA[3], yA[3], xB[4], yB[4], xR[2], yR[2];
  };
  static Symbol Build(int32_t code) {
    CHKFRAME.code = code;
    Symbol s;
    HKSYMBOL(s.nA, s.xA, s.yA, s.nB, s.xB, s.yB, s.xR, s.yR);
    return s;
  }
  using Points = std::vector<std::pair<double, double>>;
  static void ExpectPoints(const double* x, const double* y, int n, const Points& want) {
    ASSERT_EQ(static_cast<size_t>(n), want.size());
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(x[i], want[static_cast<size_t>(i)].first, 1e-12) << "point " << i;
      EXPECT_NEAR(y[i], want[static_cast<size_t>(i)].second, 1e-12) << "point " << i;
    }
  }
};

TEST_F(HeightMarkSymbolTest, FormsAndDigitsInTheIdentityFrame) {
  const Points triangle = {{0, 0}, {-1, 3}, {1, 3}, {0, 0}};
  const Points down = {{0, 0}, {-1, -3}, {1, -3}, {0, 0}};
  struct Case {
    int32_t code;
    Points a, b;
  } cases[] = {
      {21, {}, triangle},
      {22, {}, down},
      {1, {}, triangle},                                                   // form 0
      {51, {}, triangle},                                                  // form 5
      {11, {{0, 0}, {-1, 3}, {0, 3}}, {{0, 5}, {0, 0}, {-1, 3}, {1, 3}}},  // stem above the text
      {12, {{0, 0}, {-1, -3}, {0, -3}}, {{0, -5}, {0, 0}, {-1, -3}, {1, -3}}},
      {31, {{0, 0}, {1, 3}, {0, 3}}, triangle},
      {42, {{0, 0}, {1, -3}, {-1, -3}}, down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Symbol s = Build(c.code);
    ExpectPoints(s.xA, s.yA, s.nA, c.a);
    ExpectPoints(s.xB, s.yB, s.nB, c.b);
    ExpectPoints(s.xR, s.yR, 2, {{-4, 0}, {4, 0}});  // never mirrored
  }
}

TEST_F(HeightMarkSymbolTest, TheFrameTurnsAndMovesEveryPoint) {
  // Up along +x: the right-hand axis points along -y.
  CHKFRAME.tx = 10, CHKFRAME.ty = 20;
  HKACHSEN(5.0, 5.0, 9.0, 5.0);
  const Symbol s = Build(21);
  ExpectPoints(s.xB, s.yB, 4, {{10, 20}, {13, 21}, {13, 19}, {10, 20}});
  ExpectPoints(s.xR, s.yR, 2, {{10, 24}, {10, 16}});
  HKACHSEN(1.0, 1.0, 1.0, 1.0);
  EXPECT_EQ(CHKFRAME.a11, 0);
  EXPECT_EQ(CHKFRAME.a22, 0);
}

TEST_F(HeightMarkSymbolTest, TheReferenceLineReachesTowardsItsPoint) {
  SetLineMode(2);
  struct Case {
    const char* name;
    double qx, qy;
    Points r;
  } cases[] = {
      {"on the axis", 0, -2, {{0, -2}, {4, 0}}},
      {"left, far", -6, -2, {{-5, -2}, {4, 0}}},
      {"left, nearer than the gap", -0.5, 1, {{-0.5, 1}, {4, 0}}},
      {"right, far", 7, 0, {{-4, 0}, {6, 0}}},
      {"right, nearer than the gap", 0.25, 2, {{-4, 0}, {0.25, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHKFRAME.qx = c.qx, CHKFRAME.qy = c.qy;
    const Symbol s = Build(21);
    ExpectPoints(s.xR, s.yR, 2, c.r);
  }
}

}  // namespace
