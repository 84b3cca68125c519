// The kernel's graphic services and draw hooks on the drawing view's real
// output and canvas: what they draw in XOR or invert is gone after a second
// draw, and what they draw in copy mode lands on the expected pixels.
#include "RecordingOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/RasterCanvas.h"
#include "kernel/arc_drawing.h"
#include "kernel/kernel_state.h"
#include "kernel/KernelTestEnv.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ScreenOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawOntoCanvas(out, canvas);
    // As the view does with its default DrawCache setting: the lines of one
    // primitive share their joints, so XOR leaves no holes at the corners.
    out.SetBatch(1);
    m_previous = g_curOutput;
    g_curOutput = &out;
    ResetKernelState();
    InstallKernelDrawHooks();
  }
  void TearDown() override {
    SetKernelDrawHooks(KernelDrawHooks{});
    g_curOutput = m_previous;
    out.SetBatch(0);
  }
  std::vector<uint32_t> Pixels() const { return {canvas.Pixels(), canvas.Pixels() + 101 * 101}; }

  RasterCanvas canvas{101, 101};
  OrvEingabeGO out;
  RecordingDrawServices services;

 private:
  GraphikOutput* m_previous = nullptr;
};

}  // namespace

TEST_F(ScreenOutputTest, XorAndInvertDrawingsOfTheKernelAreGoneAfterASecondDraw) {
  const int32_t colour = 2, xorFlag = 0, width = 1, one = 1, ccw = 3;
  const double xs[4] = {10, 80, 70, 20}, ys[4] = {10, 20, 90, 70};
  const double m[3] = {50, 50, 0}, s[3] = {80, 50, 0}, e[3] = {50, 80, 0};
  const std::vector<std::function<void()>> drawings = {
      [&] {
        int32_t err = 0;
        GRLINIEFARBE(5, 5, 95, 60, colour, xorFlag, width, err);
      },
      [&] { GRBOGEN(ccw, 50, 50, 90, 50, 50, 10, colour, xorFlag, width); },
      [&] { GRMARKE(40, 40, one); },
      [&] {
        GRFARBE(colour, xorFlag, width);
        GRFUELLFARBE(colour);
        GRFLAECHE(4, xs, ys, one);
      },
      [&] {
        GRFARBE(colour, xorFlag, width);
        ZEIGBOGEN5(m, s, e);
      },
      [&] {
        const int32_t xorCross = 6;
        MARKPKT(30.0, 60.0, 0.0, xorCross);
      },
  };
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    for (int k = 0; k < 101 * 101; k += 11) canvas.Pixels()[k] = 0x208040;
    const auto before = Pixels();
    drawings[i]();
    EXPECT_NE(Pixels(), before) << i;
    drawings[i]();
    EXPECT_EQ(Pixels(), before) << i;
  }
}

TEST_F(ScreenOutputTest, CopyDrawingsLandOnTheirPixels) {
  const int32_t red = 2, copy = 1, width = 1;
  int32_t err = 0;
  GRLINIEFARBE(10, 20, 30, 20, red, copy, width, err);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(canvas.Pixel(x, 80), 0xFF0000u) << x;
  EXPECT_EQ(canvas.Pixel(31, 80), 0xFFFFFFu);
  const int32_t unused = 0;
  GRLOESCHEN(unused);
  for (uint32_t p : Pixels()) ASSERT_EQ(p, 0xFFFFFFu);
}
