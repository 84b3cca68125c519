#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "model/ModelObjectEnv.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "model/light/LightInput.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

class LightSources : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    Kind(1);
    services.intParams.insert(services.intParams.end(),
                              {{7, 3}, {495, 200}, {496, 255}, {497, 128}, {498, 0}, {513, 2}, {514, 2}, {128, 2}});
    Double(501, 2.0);
    Double(502, -90.0 * kDeg);
    Double(499, 90.0 * kDeg);
    Double(509, 1.0);
    Double(500, 360.0 * kDeg);
    Double(510, 0.5);
    Double(735, 2.0);
    Double(736, 1.0);
  }
  void Kind(int32_t kind) { Int(494, kind); }
  void Int(int32_t n, int32_t v) { Set(services.intParams, n, v); }
  void Double(int32_t n, double v) { Set(services.doubleParams, n, v); }
  // The parameter's entry takes the value; a parameter without one gets it.
  template <class T>
  static void Set(std::vector<std::pair<int32_t, T>>& params, int32_t n, T v) {
    for (auto& [k, value] : params)
      if (k == n) {
        value = v;
        return;
      }
    params.emplace_back(n, v);
  }
  // The last element of the drawing.
  static int32_t LastObject() {
    int32_t last = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) last = obj;
    return last;
  }
  static int32_t Record(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(obj, cls, type, act, record);
    return record;
  }
  static Punkt3D At(int32_t point) {
    Punkt3D p;
    PktMemGetPunkt(point, p);
    return p;
  }
  static void ExpectAt(int32_t point, double x, double y, double z) {
    const Punkt3D p = At(point);
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
  }
  // The spot of one click at (1, 2), then an area light at the origin (the
  // kind stays at area lights).
  std::pair<int32_t, int32_t> SpotAndAreaLight() {
    int32_t done = 0;
    LQUSPEING(1.0, 2.0, 1.0, 2.0, done);
    const int32_t spot = LastObject();
    Kind(3);
    LQUFLEING(0.0, 0.0, 5.0, 0.0);
    return {spot, LastObject()};
  }
  struct Spot {
    int32_t layer = 0, kind = 0, a = 0, b = 0, colour = 0, number = 0;
    double angle = 0;
  };
  static Spot SpotOf(int32_t obj) {
    Spot s;
    GETLQUSP(Record(obj), s.layer, s.kind, s.a, s.b, s.colour, s.angle, s.number);
    return s;
  }
};

TEST_F(LightSources, ASpotWithItsAxisDownIsMadeByOneClickWithItsApexAbove) {
  int32_t done = 0;
  LQUSPEING(1.0, 2.0, 1.0, 2.0, done);
  EXPECT_EQ(done, 1);
  const int32_t obj = LastObject();
  ASSERT_GT(obj, 0);
  EXPECT_EQ(GETTYP(obj), 18);
  const Spot s = SpotOf(obj);
  // Radius 1 at 90 degrees: the apex lies 1.0 behind the opening's centre.
  ExpectAt(s.a, 1.0, 2.0, 3.0);
  ExpectAt(s.b, 1.0, 2.0, 2.0);
  EXPECT_EQ(s.kind, 1);
  EXPECT_EQ(s.layer, 3);
  EXPECT_DOUBLE_EQ(s.angle, 90.0 * kDeg);
  EXPECT_EQ(s.colour, Ao::PackLightColour(255, 128, 0, 200));
  EXPECT_EQ(LISVAL(CUNDO.undo[0]), kUndoCreated);
  EXPECT_EQ(services.drawn.back(), (std::pair<int32_t, int32_t>{obj, 1}));
}

TEST_F(LightSources, ALevelLightWaitsForItsDirectionThenPointsAlongIt) {
  Double(502, 0.0);
  Kind(2);
  int32_t done = 0;
  LQUSPEING(0.0, 0.0, 0.0, 0.0, done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(LastObject(), 0);
  LQUSPEING(0.0, 0.0, 0.0, 10.0, done);
  EXPECT_EQ(done, 1);
  // A point light: its second point one radius along the axis.
  Spot s = SpotOf(LastObject());
  ExpectAt(s.a, 0.0, 0.0, 2.0);
  ExpectAt(s.b, 0.0, 0.5, 2.0);
  // A spot: the picked position is its second point, the apex behind it.
  Kind(1);
  LQUSPEING(5.0, 0.0, 9.0, 0.0, done);
  s = SpotOf(LastObject());
  ExpectAt(s.b, 5.0, 0.0, 2.0);
  ExpectAt(s.a, 4.0, 0.0, 2.0);
}

TEST_F(LightSources, AnAreaLightLiesFlatAtMinusNinetyAndStandsAtZero) {
  Kind(3);
  LQUFLEING(0.0, 0.0, 5.0, 0.0);
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
  GETLQUFLACH(Record(LastObject()), layer, state, colour, corners, number);
  EXPECT_EQ(state, 3);
  const double flat[4][3] = {{-1, 0.5, 2}, {1, 0.5, 2}, {1, -0.5, 2}, {-1, -0.5, 2}};
  for (int i = 0; i < 4; ++i) ExpectAt(corners[i], flat[i][0], flat[i][1], flat[i][2]);
  Double(502, 0.0);
  LQUFLEING(0.0, 0.0, 5.0, 0.0);
  GETLQUFLACH(Record(LastObject()), layer, state, colour, corners, number);
  const double upright[4][3] = {{-1, 0, 1.5}, {1, 0, 1.5}, {1, 0, 2.5}, {-1, 0, 2.5}};
  for (int i = 0; i < 4; ++i) ExpectAt(corners[i], upright[i][0], upright[i][1], upright[i][2]);
}

TEST_F(LightSources, NewParametersReplaceTheLightsWithNewPointsOrSharedCorners) {
  const auto [spot, area] = SpotAndAreaLight();
  const Spot before = SpotOf(spot);
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
  GETLQUFLACH(Record(area), layer, state, colour, corners, number);

  // Shape off, colours on.
  Int(514, 1);
  Int(496, 10);
  int32_t list = LISPUSH(LISPUSH(0, area), spot);
  LQUNEU(list);
  EXPECT_EQ(list, 0);
  EXPECT_EQ(LISVAL(CUNDO.undo[0]), kUndoReplaced);
  EXPECT_FALSE(OBJAKTIV(spot));
  EXPECT_FALSE(OBJAKTIV(area));
  const std::vector<int32_t> fresh = ListValues(LISVAL(CUNDO.undo[1]));
  ASSERT_EQ(fresh.size(), 2u);
  for (int32_t obj : fresh) {
    if (GETTYP(obj) == 18) {
      const Spot after = SpotOf(obj);
      EXPECT_NE(after.a, before.a);
      EXPECT_NE(after.b, before.b);
      const Punkt3D a = At(after.a), b = At(before.a);
      EXPECT_EQ(a, b);
      EXPECT_EQ(after.colour, Ao::PackLightColour(10, 128, 0, 200));
    } else {
      int32_t newCorners[4] = {};
      GETLQUFLACH(Record(obj), layer, state, colour, newCorners, number);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(newCorners[i], corners[i]);
    }
  }
  // Undone, the old lights are back.
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_TRUE(OBJAKTIV(spot));
  EXPECT_TRUE(OBJAKTIV(area));
}

TEST_F(LightSources, NewShapesKeepTheAxisAndCentreOfEachLight) {
  const auto [spot, area] = SpotAndAreaLight();
  Double(509, 2.0);
  Double(735, 4.0);
  Double(736, 3.0);
  int32_t list = LISPUSH(LISPUSH(0, area), spot);
  LQUNEU(list);
  for (int32_t obj : ListValues(LISVAL(CUNDO.undo[1]))) {
    if (GETTYP(obj) == 18) {
      const Spot s = SpotOf(obj);
      ExpectAt(s.b, 1.0, 2.0, 2.0);
      ExpectAt(s.a, 1.0, 2.0, 4.0);
    } else {
      int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
      GETLQUFLACH(Record(obj), layer, state, colour, corners, number);
      const double c[4][3] = {{-2, 1.5, 2}, {2, 1.5, 2}, {2, -1.5, 2}, {-2, -1.5, 2}};
      for (int i = 0; i < 4; ++i) ExpectAt(corners[i], c[i][0], c[i][1], c[i][2]);
    }
  }
}

TEST_F(LightSources, ChangingNothingSelectedReportsMessageSix) {
  int32_t list = 0;
  LQUNEU(list);
  ASSERT_FALSE(services.messages.empty());
  EXPECT_EQ(services.messages.back(), 6);
}

TEST_F(LightSources, SwitchingTurnsTheStateAndUndoGivesItBack) {
  const auto [spot, area] = SpotAndAreaLight();
  const int32_t undoBefore = CUNDO.undo[0];

  // Switching on lights that all shine records nothing.
  Int(128, 1);
  int32_t list = LISPUSH(LISPUSH(0, area), spot);
  LQUEINAUS(list);
  EXPECT_EQ(CUNDO.undo[0], undoBefore);

  Int(128, 2);
  list = LISPUSH(LISPUSH(0, area), spot);
  LQUEINAUS(list);
  EXPECT_EQ(GETATT(spot, 22), -1);
  EXPECT_EQ(GETATT(area, 22), -3);
  EXPECT_EQ(LISVAL(CUNDO.undo[0]), kUndoLightSwitch);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(GETATT(spot, 22), 1);
  EXPECT_EQ(GETATT(area, 22), 3);
}

TEST_F(LightSources, AMirroredCopyOfAnAreaLightKeepsItsFacingSide) {
  Kind(3);
  LQUFLEING(0.0, 0.0, 5.0, 0.0);
  const int32_t area = LastObject();
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
  GETLQUFLACH(Record(area), layer, state, colour, corners, number);
  Punkt3D source[4];
  for (int i = 0; i < 4; ++i) source[i] = At(corners[i]);
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror);
    double m[16];
    KernelIdentity(m);
    if (mirror) m[0] = -1.0;
    MANPINIT();
    const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, area), m, -1, 0));
    ASSERT_EQ(copies.size(), 1u);
    int32_t copyCorners[4] = {}, copyNumber = 0;
    GETLQUFLACH(Record(copies[0]), layer, state, colour, copyCorners, copyNumber);
    EXPECT_EQ(copyNumber, number);
    // Corner i of the copy: the image of corner i, or of corner 3 - i when mirrored.
    for (int i = 0; i < 4; ++i) {
      const Punkt3D& s = source[mirror ? 3 - i : i];
      ExpectAt(copyCorners[i], mirror ? -s.x : s.x, s.y, s.z);
    }
  }
}

TEST_F(LightSources, ASpotMovedAloneTakesItsAimPointAlong) {
  int32_t done = 0;
  Double(502, 0.0);
  LQUSPEING(0.0, 0.0, 10.0, 0.0, done);
  const int32_t spot = LastObject();
  const Spot before = SpotOf(spot);
  const Punkt3D a = At(before.a), b = At(before.b);
  PktMemNewStamp(0);
  const int32_t moved = PktMemNew(a.x + 1.0, a.y + 2.0, a.z + 3.0);
  SETERSPKT(before.a, moved);
  PKTSETTAG(moved, 0);
  EXPECT_EQ(TESTERSELE(Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, Record(spot)), 1);
  ERSELE(spot, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, Record(spot));
  const Spot after = SpotOf(spot);
  EXPECT_EQ(after.a, moved);
  ExpectAt(after.b, b.x + 1.0, b.y + 2.0, b.z + 3.0);
}

TEST_F(LightSources, LightNumbersAreGivenOrKept) {
  const int32_t p[4] = {NewPoint(0, 0, 0), NewPoint(1, 0, 0), NewPoint(1, 1, 0), NewPoint(0, 1, 0)};
  int32_t given = 0, kept = 0;
  PUTLQUFLACH(given, 0, 3, 0, p, 0);
  for (int32_t c : p) PKTREF(c);
  PUTLQUFLACH(kept, 0, 3, 0, p, 57);
  int32_t record = 0;
  PKTREF(p[0]);
  PKTREF(p[1]);
  PUTLQUSP(record, 0, 2, p[0], p[1], 0, 0.0, 0);
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0, spotNumber = 0, kind = 0, a = 0, b = 0;
  double angle = 0;
  GETLQUFLACH(Record(given), layer, state, colour, corners, number);
  EXPECT_GT(number, 0);
  GETLQUFLACH(Record(kept), layer, state, colour, corners, number);
  EXPECT_EQ(number, 57);
  GETLQUSP(record, layer, kind, a, b, colour, angle, spotNumber);
  EXPECT_GT(spotNumber, 57);
  EXPECT_FALSE(Ao::LQuSP().HasLayoutFault());
  EXPECT_FALSE(Ao::LquFlach().HasLayoutFault());
}

TEST(LightColour, BytesHoldTheValuesLess128) {
  const int32_t c = Ao::PackLightColour(255, 0, 128, 10);
  EXPECT_EQ(static_cast<uint32_t>(c), 0x8A00807Fu);
  int32_t r = 0, g = 0, b = 0, i = 0;
  Ao::UnpackLightColour(c, r, g, b, i);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 128);
  EXPECT_EQ(i, 10);
  float fr = 0, fg = 0, fb = 0;
  UnpackLightColour(c, fr, fg, fb, i);
  EXPECT_FLOAT_EQ(fr, 1.0f);
  EXPECT_FLOAT_EQ(fb, 128.0f / 255.0f);
}

}  // namespace
