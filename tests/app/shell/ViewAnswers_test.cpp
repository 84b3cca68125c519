// The drawing view's answers to its base: zoom level parameter, zoom and
// pan warnings, the parameters behind cursor step and layer factor, and the
// status panes.
#include "app/Settings.h"
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/SwitchParameters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class PaneView : public OrvEingabe {
 public:
  void SetStatusText(int32_t pane, const std::u16string& text) override { panes[pane] = text; }
  std::map<int32_t, std::u16string> panes;
};

class ViewAnswers : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    SetZoomWarning(1);  // "Test Zeichnungsgrenzen bei Zoom", on by default
    view = std::make_unique<PaneView>();
    view->CreateOutput();
  }
  void TearDown() override {
    view.reset();
    DocTest::TearDown();
    FreeParamDescs();
  }
  std::unique_ptr<PaneView> view;
};

TEST_F(ViewAnswers, EveryZoomWidensTheZoomLevelChoices) {
  auto* level = dynamic_cast<VarToggleParameter*>(FindParameter(kParZoomLevel));
  ASSERT_NE(level, nullptr);
  view->SelectSavedWindow(0, 0);
  for (int i = 1; i <= 3; ++i) view->ZoomToBox(Box(10 + i, 10 + i, 60 - i, 60 - i));
  EXPECT_EQ(level->GetChoiceCount(), 4);
  EXPECT_EQ(level->GetInt(), 4);
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 0) << "inside the whole drawing";
}

TEST_F(ViewAnswers, ZoomsAndPansLeavingTheDrawingAreWarnedButDone) {
  view->ZoomToBox(Box(-50, 0, 50, 100));
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 1);
  EXPECT_EQ(view->CurrentWindow(), 1) << "the zoom is done";

  view->SelectSavedWindow(0, 0);
  view->ZoomToBox(Box(10, 10, 50, 50));
  Box before;
  view->GetSavedWindow(view->CurrentWindow(), before);
  view->PanTo(0, 0);
  EXPECT_EQ(CountBoxes("Zoomfenster verschieben nicht"), 1);
  Box after;
  view->GetSavedWindow(view->CurrentWindow(), after);
  EXPECT_EQ(after.xmin, before.xmin) << "a zero shift moves nothing";

  view->PanTo(20, 0);  // the window goes to x -10..30: outside
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 2);
  view->GetSavedWindow(view->CurrentWindow(), after);
  EXPECT_NE(after.xmin, before.xmin) << "the pan is done";
}

// A view three times as wide as high shows window 0 (0,0)-(100,100) as x 0
// to about 300: that is the whole drawing, and zooms and pans inside it are
// no steps beyond its limits.
TEST_F(ViewAnswers, OnAWideViewTheWholeDrawingIsWhatTheViewShowsOfIt) {
  class WideView : public PaneView {
   public:
    void ClientSize(int32_t& w, int32_t& h) override {
      w = 300;
      h = 100;
    }
  } wide;
  wide.CreateOutput();
  wide.ZoomToBox(Box(200, 20, 280, 80));
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 0) << "inside the view of the whole drawing";
  wide.PanTo(-10, 0);
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 0) << "still inside";
  wide.SelectSavedWindow(0, 0);
  wide.ZoomToBox(Box(250, 20, 320, 80));
  EXPECT_EQ(CountBoxes("Warnung ZS 001"), 1) << "past its right edge";
}

TEST_F(ViewAnswers, CoordinatesAreShownDividedByTheLayerFactor) {
  FindParameter(kParLayerFactor)->SetDouble(2.0);
  EXPECT_DOUBLE_EQ(view->GetLayerFactor(), 2.0);
  const double p[2] = {10, 5};
  view->ShowCoordinates(p);
  EXPECT_EQ(view->panes[2], u"5.000,2.500");
  view->ShowCoordinates(nullptr);
  EXPECT_EQ(view->panes[2], u"");

  view->SetCursorStep(0.5);
  EXPECT_DOUBLE_EQ(FindParameter(kParCursorStep)->GetDouble(), 0.5);
  EXPECT_DOUBLE_EQ(view->GetCursorStep(), 0.5);
}

TEST_F(ViewAnswers, PromptAndTypedNumberGoToTheFeedbackPanes) {
  view->SetPrompt(u"Wand 1.Punkt");
  EXPECT_EQ(view->panes[0], u"Wand 1.Punkt");
  view->TypeChar(u'1');
  view->TypeChar(u'2');
  view->ShowStatus(u"12");
  EXPECT_EQ(view->panes[1], u"12");
  view->ShowStatus(nullptr);
  EXPECT_EQ(view->panes[1], u"");
  EXPECT_EQ(view->Entry().State(), 0) << "the next character starts a new number";
}

}  // namespace
