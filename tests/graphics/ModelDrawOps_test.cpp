// What the display does for the model objects: markers kept to the view's
// depth limits, masonry joints in the joint colour.
#include "RecordingOutput.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorGraf.h"
#include "model/AoEMau.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MarkerLines : public VisitorGraf {
 public:
  void LineOut(const Punkt3D& a, const Punkt3D&, int32_t, int32_t) override { centres.push_back(a); }
  std::vector<Punkt3D> centres;
};

class ModelDrawOpsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    InitScreenKinds();
  }
};

// A marker outside the limits is not drawn, one inside them and any in a
// view without limits is.
TEST_F(ModelDrawOpsTest, OnlyMarkersWithinTheDepthLimitsAreDrawn) {
  struct Case {
    int32_t viewKind;
    double z;
    bool drawn;
  } cases[] = {
      {6, 1.0, true}, {6, 2.0, true}, {6, 5.0, false}, {6, -0.5, false},  // a section: limits 0 to 2
      {0, 5.0, true},                                                     // the top view has none
  };
  for (const Case& c : cases) {
    MarkerLines v;
    v.View().viewKind = c.viewKind;
    v.View().depthLow = 0.0;
    v.View().depthHigh = 2.0;
    Ao::Marker marker;
    marker.layer = 1;
    marker.point = PktMemNew(5, 5, c.z);
    marker.size = 0.5;
    marker.Draw(v);
    EXPECT_EQ(!v.centres.empty(), c.drawn) << c.viewKind << " " << c.z;
  }
}

// The joint lines of colour 0 take the joint colour while the masonry
// element draws them, and are left out when no joint colour is set.
TEST_F(ModelDrawOpsTest, JointLinesOfColourZeroTakeTheJointColour) {
  int32_t line = 0;
  const int32_t points[2] = {PktMemNew(1, 1, 0), PktMemNew(9, 1, 0)};
  PUTLIN(line, 0, 1, points);
  Ao::EMau joints;
  joints.layer = 1;
  joints.lists[0] = LISPUSH(0, line);
  for (int32_t jointColour : {5, 0}) {
    RecordingOutput out(10, 10, Box(0, 0, 10, 10));
    VisitorDraw v;
    v.SetOutput(&out);
    v.SetDrawMode(1);
    VisitorGraf::DisplayOptions options = v.GetDisplayOptions();
    options[5] = jointColour;
    v.SetDisplayOptions(options);
    joints.Draw(v);
    if (jointColour == 0) {
      EXPECT_TRUE(out.primitives.empty());
      continue;
    }
    ASSERT_EQ(out.primitives.size(), 1u);
    EXPECT_EQ(out.primitives[0].attributes.lineColour, jointColour);
    EXPECT_EQ(v.substituteColour, 0);  // the mode ends with the element
  }
}

}  // namespace
