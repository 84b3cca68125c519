// Light sources and the sun written with a drawing, read back unchanged and
// written again byte for byte.
#include <gtest/gtest.h>

#include "io/DrawingTestEnv.h"
#include "kernel/object_table.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

struct LightState {
  int32_t type = 0, layer = 0, kind = 0, colour = 0, number = 0;
  double angle = 0;
  std::vector<std::array<double, 3>> points;
  bool operator==(const LightState&) const = default;
};

std::array<double, 3> Point(int32_t n) {
  std::array<double, 3> p{};
  PktMemGet(n, p[0], p[1], p[2]);
  return p;
}

class LightDrawing : public DrawingFileTest {
 protected:
  // A spot aimed down from (2, 3, 4), a point light and an area light, on
  // the walls' layer.
  static void AddLights() {
    const auto spot = DescriptorOf(ElementKind::LQuSP);
    const struct {
      int32_t kind, colour;
      double angle, x, y, z;
    } lights[] = {{1, 0x00204060, -1.2, 2, 3, 4}, {2, 0x00707070, 0.0, 6, 1, 2.5}};
    int32_t list = 0;
    for (const auto& l : lights) {
      int32_t record = 0, obj = 0;
      PUTLQUSP(record, 1, l.kind, PktMemNew(l.x, l.y, l.z), PktMemNew(l.x, l.y, 0), l.colour, l.angle, 0);
      NEWOBJ(obj, spot.objClass, spot.typeFirst, 1, record);
      list = LISPUSH(list, obj);
    }
    ADDOBJLIS(list);
    const int32_t corners[4] = {PktMemNew(0, 0, 3), PktMemNew(1, 0, 3), PktMemNew(1, 2, 3), PktMemNew(0, 2, 3)};
    int32_t area = 0;
    PUTLQUFLACH(area, 1, 1, 0x00102030, corners, 0);
    ADDOBJLIS(LISPUSH(0, area));
  }
  static std::vector<LightState> Lights() {
    std::vector<LightState> found;
    for (int32_t obj = 1; obj <= IdxMemCount(); ++obj) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act <= 0 || cls != 2) continue;
      LightState s;
      s.type = type;
      if (KindOf(cls, type) == ElementKind::LQuSP) {
        int32_t position = 0, second = 0;
        GETLQUSP(rec, s.layer, s.kind, position, second, s.colour, s.angle, s.number);
        s.points = {Point(position), Point(second)};
      } else if (KindOf(cls, type) == ElementKind::LquFlach) {
        int32_t corners[4] = {};
        GETLQUFLACH(rec, s.layer, s.kind, s.colour, corners, s.number);
        for (int32_t c : corners) s.points.push_back(Point(c));
      } else {
        continue;
      }
      found.push_back(s);
    }
    return found;
  }
};

TEST_F(LightDrawing, LightsAndTheSunComeBackAsTheyWereWritten) {
  BuildHouse();
  AddLights();
  services_.doubleParams = {{129, 0.7}, {130, 0.4}};
  SONNSETZ();
  const std::vector<LightState> before = Lights();
  ASSERT_EQ(before.size(), 3u);
  double sun[3];
  GETSONNE(sun[0], sun[1], sun[2]);
  TempFile first("lights_a"), second("lights_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  EXPECT_TRUE(Lights().empty());
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  EXPECT_EQ(Lights(), before);
  double again[3];
  GETSONNE(again[0], again[1], again[2]);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(again[k], sun[k], 1e-12);
  EXPECT_NEAR(sun[2], std::sin(0.4), 1e-9);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_TRUE(Slurp(first.Path()) == Slurp(second.Path()));
}

}  // namespace
