#include "kernel/drawing_view_state.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/KernelTestEnv.h"
#include "kernel/kernel_state.h"

namespace {

// Keeps the window set the kernel hands to the view.
class ZoomServices : public RecordingServices {
 public:
  void SETZOOMBOXES(int32_t number, const double windows[10][4]) override {
    handedNumber = number;
    std::memcpy(handed, windows, sizeof handed);
  }
  int32_t handedNumber = 0;
  double handed[10][4] = {};
};

class DrawingViewState : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    SetKernelServices(&zoom);
  }
  ZoomServices zoom;
};

const double kMatrix[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 3, 4, 1};

}  // namespace

// A view state taken out of one view and given to another comes back: its
// matrices, depth limits and window; a perspective's near distance is 0.
TEST_F(DrawingViewState, TakenAndRestoredAsTheDrawingWasMade) {
  KernelView& v = CALLG.view;
  std::memcpy(v.worldToView, kMatrix, sizeof kMatrix);
  v.projection = 1;
  const double eye[3] = {5, 6, 40};
  std::memcpy(v.storedEye, eye, sizeof eye);
  v.storedPlane = 7.5;
  v.lowerLimit = -12;
  v.upperLimit = 3;
  v.kind = 5;
  CDATEI.sectionMode = 0;

  int32_t projection = 0, code = -1;
  double w2v[16], v2w[16], window[3], lower = 0, upper = 0, fourth = 0;
  ANSDATENHOL(projection, w2v, v2w, window, lower, upper, fourth, code);
  EXPECT_EQ(projection, 1);
  EXPECT_EQ(std::memcmp(w2v, kMatrix, sizeof kMatrix), 0);
  EXPECT_EQ(window[2], 40);
  EXPECT_EQ(fourth, 7.5);
  EXPECT_EQ(code, 0);

  ResetKernelState();
  SetKernelServices(&zoom);
  ANSDATENSETZ(projection, w2v, v2w, window, lower, upper, fourth, code, -1);
  EXPECT_EQ(v.kind, 5);
  EXPECT_EQ(v.projection, 1);
  EXPECT_EQ(v.storedProjection, 1);
  EXPECT_EQ(v.eye[0], 5);
  EXPECT_EQ(v.eye[2], 40);
  EXPECT_EQ(v.plane, 0);
  EXPECT_EQ(v.lowerLimit, -12);
  EXPECT_EQ(std::memcmp(v.worldToView, kMatrix, sizeof kMatrix), 0);
}

TEST_F(DrawingViewState, GenerationCodesAndViewCodesGiveTheViewKind) {
  const double none[16] = {}, window[3] = {};
  struct Case {
    int32_t projection, code, viewCode, kind;
  };
  const Case cases[] = {
      {0, 1, -1, 6}, {2, 2, -1, 6}, {0, 3, -1, 8}, {0, 0, -1, 7},
      {1, 0, -1, 5}, {0, 0, 3, 3},  {0, 1, 5, 8},  {0, 0, 12, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.projection << " " << c.code << " " << c.viewCode);
    ANSDATENSETZ(c.projection, none, none, window, 0.0, 0.0, 0.0, c.code, c.viewCode);
    EXPECT_EQ(CALLG.view.kind, c.kind);
  }
  // A floor plan always reports code 3.
  int32_t projection = 0, code = -1;
  double w2v[16], v2w[16], w[3], lower = 0, upper = 0, fourth = 0;
  CALLG.view.kind = 8;
  CDATEI.sectionMode = 0;
  ANSDATENHOL(projection, w2v, v2w, w, lower, upper, fourth, code);
  EXPECT_EQ(code, 3);
  ANSDATENSETZ(0, none, none, window, 0.0, 0.0, 0.0, 3, -1);
  ANSDATENHOL(projection, w2v, v2w, w, lower, upper, fourth, code);
  EXPECT_EQ(code, 3);
}

TEST_F(DrawingViewState, WindowSetsGoOutAndComeBackToTheView) {
  double boxes[10][4];
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 4; ++k) boxes[i][k] = i * 10 + k;
  ZOOMLISSETZ(&boxes[0][0], 3);
  EXPECT_EQ(zoom.handedNumber, 3);
  EXPECT_EQ(zoom.handed[9][3], 93);
  double out[10][4] = {};
  int32_t state = 0;
  ZOOMLISHOL(&out[0][0], state);
  EXPECT_EQ(state, 3);
  EXPECT_EQ(std::memcmp(out, boxes, sizeof out), 0);

  CALLG.view.storedProjection = 1;
  CALLG.view.storedEye[1] = 4;
  CALLG.view.storedPlane = 2;
  ZNGFENSTSICH();
  EXPECT_EQ(CALLG.view.projection, 1);
  EXPECT_EQ(CALLG.view.eye[1], 4);
  EXPECT_EQ(CALLG.view.plane, 2);
}
