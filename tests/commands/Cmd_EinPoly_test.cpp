#include "commands/Cmd_EinPoly.h"

#include <memory>
#include <vector>

#include "commands/InputTestEnv.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/polyline_input.h"
#include "params/ParamIds.h"
#include "params/SwitchParameters.h"

namespace {

constexpr int32_t kCommandId = 1205;

// An outline command that records the figure types of each finished outline.
class Outline : public Cmd_EinPoly {
 public:
  Outline() : Cmd_EinPoly(kCommandId) {}
  void Finish() override {
    std::vector<int32_t> types;
    for (int32_t figure : ListValues(segmentList)) {
      int32_t type = 0, pen = 0, lineType = 0, pts[5] = {};
      Records().getFig(figure, type, pen, lineType, pts, 5);
      types.insert(types.begin(), type);
    }
    outlines.push_back(types);
    ClearPolygon();
    Cmd_EinPoly::Finish();
  }
  std::vector<std::vector<int32_t>> outlines;
};

class PolyInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    auto owned = std::make_unique<Outline>();
    poly = owned.get();
    view.Manager().Register(kCommandId, kKindInput, std::move(owned));
    view.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
  }
  void Start() { view.Manager().Execute(view, kCommandId, 0); }
  void Form(int32_t f) {
    SetBarInt(kParInputForm, f);
  }
  int32_t Choices() { return static_cast<VarToggleParameter*>(FindParameter(kParInputForm))->GetChoiceCount(); }
  int32_t Segments() { return static_cast<int32_t>(ListValues(poly->SegmentList()).size()); }
  Outline* poly = nullptr;
};

TEST_F(PolyInputTest, TheFormsOfferedNarrowAsTheOutlineGrows) {
  Start();
  EXPECT_EQ(Choices(), 7);
  EXPECT_EQ(ViewPrompt(), "Linie 1. Punkt = <ESC>");
  Pick(10, 10);
  EXPECT_EQ(Choices(), 5);
  EXPECT_EQ(CUNDO.inputState, 2);
  EXPECT_EQ(ViewPrompt(), "Linie: Endpunkt=<ESC>, Ende=<F1>");
  Pick(20, 10);
  EXPECT_EQ(Choices(), 4);
  Pick(20, 20);
  Key(kCodeF1);
  EXPECT_EQ(poly->outlines, (std::vector<std::vector<int32_t>>{{1, 1}}));
  EXPECT_EQ(Choices(), 7);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(CALLG.markerCount, 0);
}

TEST_F(PolyInputTest, CoincidentPointsAreRefusedAndTheStateKept) {
  Start();
  Pick(10, 10);
  Pick(10, 10);  // a line of no length
  EXPECT_EQ(Segments(), 0);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kLineEnd);
  Form(2);
  Pick(10, 10);  // a centre on the current point
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcCentre);
  EXPECT_EQ(CALLG.markerCount, 1);
  Pick(15, 10);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcEndCcw);
  Pick(15, 10);  // an end on the centre
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcEndCcw);
  EXPECT_EQ(Segments(), 0);
  // The end is put onto the circle through the current point.
  Pick(15, 30);
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcCentre);
  double x = 0, y = 0;
  PKTANSICHT(poly->LastPoint(), x, y);
  EXPECT_NEAR(x, 15, 1e-9);
  EXPECT_NEAR(y, 15, 1e-9);
}

TEST_F(PolyInputTest, BackspaceStepsBackThroughMarkersSegmentsAndTheStart) {
  Start();
  Pick(10, 10);
  Pick(20, 10);
  Form(2);
  Pick(20, 20);
  ASSERT_EQ(poly->InputState(), Cmd_EinPoly::kArcEndCcw);
  Key(kCodeBackspace);  // the centre goes, the segment stays
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcCentre);
  EXPECT_EQ(ViewPrompt(), "Kreismittelpunkt=<ESC>, Ende=<F1>");
  EXPECT_EQ(Segments(), 1);
  Key(kCodeBackspace);  // the segment goes, the last point moves back
  EXPECT_EQ(Segments(), 0);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcCentre);
  double x = 0, y = 0;
  PKTANSICHT(poly->LastPoint(), x, y);
  EXPECT_DOUBLE_EQ(x, 10);
  Key(kCodeBackspace);  // the start goes
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kNoStart);
  EXPECT_EQ(poly->LastPoint(), 0);
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  Key(kCodeBackspace);  // nothing left
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kNoStart);
}

TEST_F(PolyInputTest, ChangingTheArcFormKeepsTheCentreAndALineDropsIt) {
  Start();
  Pick(10, 10);
  Form(2);
  Pick(20, 10);
  ASSERT_EQ(poly->InputState(), Cmd_EinPoly::kArcEndCcw);
  Form(3);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArcStartCw);
  EXPECT_EQ(ViewPrompt(), "Anfangspunkt Bogen=<ESC>");
  EXPECT_EQ(CALLG.markerCount, 2);
  Form(1);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kLineEnd);
  EXPECT_EQ(CALLG.markerPoints[2], 0);
}

TEST_F(PolyInputTest, ACircleFormStartsAtItsCentreAndEndsTheFigure) {
  SetPar(5159, 4.0);
  Start();
  Form(6);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kCircleDiameter);
  EXPECT_EQ(ViewPrompt(), "Kreismittelpunkt DM=<ESC>");
  Pick(50, 50);
  EXPECT_EQ(poly->outlines, (std::vector<std::vector<int32_t>>{{5}}));
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kCircleDiameter);
}

TEST_F(PolyInputTest, ARectangleFollowsTheStartAndEndsTheFigure) {
  Start();
  Form(5);
  EXPECT_EQ(ViewPrompt(), "Rechteck 1. Punkt = <ESC>");
  Pick(10, 10);
  EXPECT_EQ(ViewPrompt(), "Endpunkt Rechteck=<ESC>");
  Pick(10, 20);  // on an axis through the first corner: no rectangle
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kRectCorner);
  Pick(30, 20);
  EXPECT_EQ(poly->outlines, (std::vector<std::vector<int32_t>>{{1, 1, 1, 1}}));
}

TEST_F(PolyInputTest, TheThreePointArcTakesItsEndAndThenAPointOnIt) {
  Start();
  Form(4);
  Pick(0, 0);
  Pick(20, 0);
  EXPECT_EQ(ViewPrompt(), "Punkt auf Bogen=<ESC>");
  Pick(10, 5);  // a collinear third point would be refused; this one bends the arc
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArc3End);
  double x = 0, y = 0;
  PKTANSICHT(poly->LastPoint(), x, y);
  EXPECT_DOUBLE_EQ(x, 20);
  Pick(40, 0);
  Pick(30, 0);  // collinear: refused, the end stays marked
  EXPECT_EQ(Segments(), 1);
  EXPECT_EQ(poly->InputState(), Cmd_EinPoly::kArc3Through);
}

TEST_F(PolyInputTest, AFormBeyondTheCountIsSetBackAtStart) {
  FindParameter(kParInputForm)->SetInt(9);
  static_cast<VarToggleParameter*>(FindParameter(kParInputForm))->SetChoiceCount(9);
  FindParameter(kParInputForm)->SetInt(9);
  Start();
  EXPECT_EQ(ParI(kParInputForm), 1);
  EXPECT_EQ(poly->Form(), 1);
}

TEST_F(PolyInputTest, EndingTheCommandClearsTheOutline) {
  Start();
  Pick(10, 10);
  Pick(20, 10);
  view.Manager().Execute(view, 1388, 0);
  EXPECT_EQ(CALLG.markerCount, 0);
  EXPECT_EQ(CUNDO.inputState, 0);
  EXPECT_EQ(CBEFEHL.EINGZPAR, 0);
  EXPECT_TRUE(poly->IsIdle());
}

TEST(ArcSide3P, GivesTheSideOfTheThirdPointAndRefusesCollinearPoints) {
  const double a[2] = {0, 0}, b[2] = {2, 0}, left[2] = {1, 1}, right[2] = {1, -1}, on[2] = {3, 0};
  double c[2] = {};
  EXPECT_EQ(ArcSide3P(a, b, left, c), -1);
  EXPECT_NEAR(c[0], 1, 1e-12);
  EXPECT_NEAR(c[1], 0, 1e-12);
  EXPECT_EQ(ArcSide3P(a, b, right, c), 1);
  EXPECT_EQ(ArcSide3P(a, b, on, c), 0);
}

}  // namespace
