// The running input's helper geometry is snapped to like the drawing: the
// kernel hands its helper lists and marked points to the snap through the
// program's kernel services.
#include <gtest/gtest.h>

#include "commands/SnapServices.h"
#include "geom/Punkt3D.h"
#include "kernel/kernel_state.h"
#include "kernel/element_records.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"
#include "tests/commands/InputTestEnv.h"

namespace {

class HelperGeometrySnap : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(20);
  }
  // A line that is no element of the drawing, from (x, y) one unit along x.
  static int32_t HelperLine(double x, double y) {
    int32_t obj = 0;
    const int32_t points[2] = {PktMemNew(x, y, 0), PktMemNew(x + 1, y, 0)};
    PUTLIN(obj, 1, 1, points);
    return obj;
  }
  // The point the snap finds near (x, y), or nothing.
  static bool SnapsTo(double x, double y, double wantX, double wantY) {
    Punkt3D out;
    if (SnapPointAt(Punkt3D(x, y, 0), out, 0) == 0) return false;
    return std::fabs(out.x - wantX) < 1e-9 && std::fabs(out.y - wantY) < 1e-9;
  }
};

TEST_F(HelperGeometrySnap, EveryHelperListAndMarkedPointIsSnappedTo) {
  struct Place {
    const char* what;
    double x, y;
  } const places[] = {{"a list of helper lists", 2, 2},  {"the second such list", 5, 2}, {"the second helper list", 8, 2},
                      {"the helper list", 11, 2},       {"the polyline's list", 14, 2}, {"a marker point", 2, 8},
                      {"a marked point", 5, 8}};
  // Nothing is found before the helpers are there.
  for (const Place& p : places) EXPECT_FALSE(SnapsTo(p.x + 0.2, p.y + 0.2, p.x, p.y)) << p.what;
  CALLG.auxGeo[3] = LISPUSH(0, LISPUSH(0, HelperLine(2, 2)));
  CALLG.auxGeo[4] = LISPUSH(0, LISPUSH(0, HelperLine(5, 2)));
  CALLG.auxGeo[1] = LISPUSH(0, HelperLine(8, 2));
  CALLG.auxGeo[0] = LISPUSH(0, HelperLine(11, 2));
  CBEFEHL.polylineAux[0] = LISPUSH(0, HelperLine(14, 2));
  CALLG.markerCount = 2;
  CALLG.markerPoints[1] = 0;
  CALLG.markerPoints[2] = PktMemNew(2, 8, 0);
  CALLG.auxGeo[6] = LISPUSH(0, PktMemNew(5, 8, 0));
  for (const Place& p : places) EXPECT_TRUE(SnapsTo(p.x + 0.2, p.y + 0.2, p.x, p.y)) << p.what;
  // A marker slot beyond the count in use is not offered.
  CALLG.markerCount = 1;
  EXPECT_FALSE(SnapsTo(2.2, 8.2, 2, 8));
  for (int32_t& w : CALLG.auxGeo) w = 0;
  CBEFEHL.polylineAux[0] = 0;
  CALLG.markerCount = 0;
}

}  // namespace
