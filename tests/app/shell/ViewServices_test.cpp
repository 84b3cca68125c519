// The kernel's and the graphics library's way to the document and the view:
// kernel parameters are the document's, the drawing limits become the view's
// whole-drawing window when a drawing is replaced.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/ViewServices.h"
#include "geom/Box.h"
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

class ViewServicesTest : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    SetKernelServices(&kernel);
    SetDrawServices(&draw);
    view = std::make_unique<SizedView>();
    view->CreateOutput();
    OrvEingabe::SetActive(view.get());
  }
  void TearDown() override {
    OrvEingabe::SetActive(nullptr);
    view.reset();
    SetDrawServices(nullptr);
    SetKernelServices(nullptr);
    DocTest::TearDown();
    FreeParamDescs();
  }

  ViewKernelServices kernel;
  ViewDrawServices draw;
  std::unique_ptr<SizedView> view;
};

TEST_F(ViewServicesTest, KernelParametersAreTheDocumentsParameters) {
  FindParameter(kParLimitMax)->SetDouble(250.0);
  EXPECT_DOUBLE_EQ(kernel.GETPAR(41), 250.0);
  kernel.PUTPAR(40, 10.0);
  EXPECT_DOUBLE_EQ(FindParameter(5040)->GetDouble(), 10.0);
  FindParameter(kParOrthoMode)->SetInt(2);
  EXPECT_EQ(kernel.IGTPAR(30), 2);
  // Numbers outside the table read 0 and take nothing.
  EXPECT_EQ(kernel.GETPAR(-1), 0.0);
  EXPECT_EQ(kernel.GETPAR(2000), 0.0);
  kernel.PUTPAR(3500, 1.0);
}

TEST_F(ViewServicesTest, AReplacedDrawingShowsItsLimitsAsTheWholeDrawingWindow) {
  FindParameter(5040)->SetDouble(0.0);
  FindParameter(kParLimitMax)->SetDouble(50.0);
  view->DrawingReplaced(true);
  Box whole;
  ASSERT_TRUE(view->GetSavedWindow(0, whole));
  EXPECT_DOUBLE_EQ(whole.xmin, 0.0);
  EXPECT_DOUBLE_EQ(whole.xmax, 50.0);
  EXPECT_DOUBLE_EQ(whole.ymax, 50.0);
  EXPECT_EQ(view->CurrentWindow(), 0);
  EXPECT_EQ(FindParameter(kParZoomLevel)->GetInt(), 1);
  // The view's window shows at least the limits.
  const Box& w = view->Output()->Window();
  EXPECT_LE(w.xmin, 0.0);
  EXPECT_GE(w.ymax, 50.0);
  // The kernel reads the view's windows back.
  int32_t number = 0;
  double windows[10][4];
  kernel.GETZOOMBOXES(number, windows);
  EXPECT_EQ(number, 1);
  EXPECT_DOUBLE_EQ(windows[0][2], 50.0);
  EXPECT_GT(windows[1][0], windows[1][2]);
}

TEST_F(ViewServicesTest, TheGraphicsLibraryReachesTheViewsWindowsAndPrompt) {
  EXPECT_TRUE(draw.HasActiveView());
  draw.SetSavedWindow(0, Box(0, 0, 10, 10));
  draw.SetSavedWindow(1, Box(2, 2, 4, 4));
  EXPECT_EQ(draw.SelectSavedWindow(1, 0), 1);
  EXPECT_EQ(draw.GetSavedWindowNumber(), 1);
  draw.SetSavedWindowNumber(-1);
  EXPECT_EQ(draw.GetSavedWindowNumber(), -1);
  EXPECT_EQ(draw.SelectSavedWindow(5, 0), 0);
  draw.SetDocumentModified();
  EXPECT_TRUE(doc->IsModified());
  OrvEingabe::SetActive(nullptr);
  EXPECT_FALSE(draw.HasActiveView());
  EXPECT_EQ(draw.GetSavedWindowNumber(), -1);
}

}  // namespace
