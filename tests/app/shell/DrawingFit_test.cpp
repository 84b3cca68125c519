// An opened drawing is found: when the window it brings shows nothing of
// it, the view fits its window to the drawing.
#include "app/shell/DrawingFit.h"

#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/ViewServices.h"
#include "graphics/GraphikOutput.h"
#include "kernel/KernelServices.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SizedView : public OrvEingabe {
 public:
  void ClientSize(int32_t& w, int32_t& h) override {
    w = 200;
    h = 100;
  }
};

// The model's extent as the test sets it.
class ExtentKernel : public ViewKernelServices {
 public:
  void ObjListExtentInView(int32_t, int32_t, double box[6]) override {
    for (int i = 0; i < 6; ++i) box[i] = extent[i];
  }
  double extent[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
};

class DrawingFitTest : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    SetKernelServices(&kernel);
    SetDrawServices(&draw);
    view = std::make_unique<SizedView>();
    view->CreateOutput();
    OrvEingabe::SetActive(view.get());
    FindParameter(5040)->SetDouble(0.0);
    FindParameter(kParLimitMax)->SetDouble(50.0);
  }
  void TearDown() override {
    OrvEingabe::SetActive(nullptr);
    view.reset();
    SetDrawServices(nullptr);
    SetKernelServices(nullptr);
    DocTest::TearDown();
    FreeParamDescs();
  }
  void SetExtent(double x0, double y0, double x1, double y1) {
    const double e[6] = {x0, y0, 0, x1, y1, 3};
    std::copy(e, e + 6, kernel.extent);
  }
  bool Shows(double x, double y) const {
    const Box& w = view->Output()->Window();
    return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
  }

  ExtentKernel kernel;
  ViewDrawServices draw;
  std::unique_ptr<SizedView> view;
};

}  // namespace

TEST_F(DrawingFitTest, OpenedDrawingFarFromItsWindowIsFitted) {
  // The stored window is the limits 0..50; the drawing lies far away.
  SetExtent(5000, -3000, 5040, -2980);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(5000, -3000));
  EXPECT_TRUE(Shows(5040, -2980));
  EXPECT_FALSE(Shows(25, 25));
}

TEST_F(DrawingFitTest, AWindowShowingPartOfTheDrawingOrAnEmptyDrawingStays) {
  SetExtent(40, 40, 400, 400);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(25, 25));
  EXPECT_FALSE(Shows(400, 400));

  SetExtent(1e20, 1e20, -1e20, -1e20);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(25, 25));
  // A new drawing keeps its limits whatever it holds.
  SetExtent(5000, 5000, 5001, 5001);
  view->DrawingReplaced(true);
  EXPECT_TRUE(Shows(25, 25));
}

TEST(DrawingFit, FittedWindowHasAMarginAndAPointGetsOneUnit) {
  const Box w = FittedWindow(Box(0, 0, 100, 20));
  EXPECT_NEAR(w.xmin, -5, 1e-9);
  EXPECT_NEAR(w.xmax, 105, 1e-9);
  EXPECT_NEAR(w.ymin, -1, 1e-9);
  EXPECT_NEAR(w.ymax, 21, 1e-9);
  const Box p = FittedWindow(Box(7, 8, 7, 8));
  EXPECT_NEAR(p.xmax - p.xmin, 1.1, 1e-9);
  EXPECT_TRUE(ShowsNothingOf(Box(0, 0, 1, 1), Box(2, 0, 3, 1)));
  EXPECT_FALSE(ShowsNothingOf(Box(0, 0, 2, 2), Box(2, 2, 3, 3)));
  EXPECT_FALSE(ShowsNothingOf(Box(0, 0, 1, 1), Box()));
}
