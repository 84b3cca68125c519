#include "commands/BemaInputCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/DimHeightInput.h"
#include "commands/DimensionInputTest.h"
#include "commands/InputTestEnv.h"
#include "io/DrawingFileIO.h"
#include "kernel/dimension_block.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/AoBemassung.h"
#include "model/AoLine.h"
#include "model/BemText.h"
#include "model/DimensionArrays.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

namespace {

class ChainInputTest : public DimensionInputTest {};

TEST_F(ChainInputTest, AFreeHorizontalChainMeasuresThePickedCorners) {
  Outline({{10, 10}, {40, 10}, {40, 30}, {25, 60}});
  Run(1241);
  ASSERT_NE(Input(), nullptr);
  EXPECT_EQ(ViewPrompt(), "Position Maßkette");
  Pick(20, 75);
  EXPECT_EQ(ViewPrompt(), "Punkt");
  Pick(41, 29);
  Pick(11, 9);
  Pick(25, 61);
  Pick(12, 11);  // the first corner again: refused
  Key(kCodeF1);
  const std::vector<int32_t> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const Chain c = Read(chains[0]);
  // Sorted along the chain; positions are the x distances from the first corner.
  ASSERT_EQ(c.measured.size(), 3u);
  const XY corners[3] = {{10, 10}, {25, 60}, {40, 30}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(c.measured[i].x, corners[i].x, 1e-9);
    EXPECT_NEAR(c.measured[i].y, corners[i].y, 1e-9);
    EXPECT_NEAR(c.positions[i], corners[i].x - corners[0].x, 1e-9);
  }
  // The dimension line lies at the picked position, from the first to the last corner.
  EXPECT_NEAR(c.lineStart.y, 75, 1e-9);
  EXPECT_NEAR(c.lineEnd.y, 75, 1e-9);
  EXPECT_NEAR(std::fabs(c.lineEnd.x - c.lineStart.x), 30, 1e-9);
  EXPECT_EQ(c.style[0], 1);    // horizontal
  EXPECT_EQ(c.style[78], 0);   // chain kind "Maß"
  // The input is empty again and waits for the next chain.
  EXPECT_EQ(Input()->State(), 0);
  EXPECT_EQ(CBEMA.NPKT, 0);
}

TEST_F(ChainInputTest, TwoPointChainAtTheSetDistanceMeasuresTheSlantedWall) {
  SetParI(5322, 4);
  SetParI(5326, 2);
  SetParI(5321, 3);
  SetPar(5329, 200);
  SetPar(5339, 500);  // 200 paper units at 1:500 are 10 drawing units
  Outline({{10, 10}, {40, 50}});
  Run(1241);
  EXPECT_EQ(ViewPrompt(), "Erster Punkt Maßkette");
  Pick(10, 11);
  EXPECT_EQ(ViewPrompt(), "Zweiter Punkt");
  Pick(39, 50);
  EXPECT_EQ(ViewPrompt(), "Position Maßkette");
  Pick(0, 40);  // left of the wall
  EXPECT_EQ(ViewPrompt(), "Punkt");
  Key(kCodeF1);
  const std::vector<int32_t> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const Chain c = Read(chains[0]);
  ASSERT_EQ(c.positions.size(), 2u);
  EXPECT_NEAR(c.positions[1] - c.positions[0], std::hypot(30.0, 40.0), 1e-9);
  // The dimension line runs parallel to the wall, 10 units to its left.
  const double nx = -40.0 / 50, ny = 30.0 / 50;
  EXPECT_NEAR(c.lineStart.x, 10 + 10 * nx, 1e-9);
  EXPECT_NEAR(c.lineStart.y, 10 + 10 * ny, 1e-9);
  EXPECT_NEAR(c.lineEnd.x, 40 + 10 * nx, 1e-9);
  EXPECT_NEAR(c.lineEnd.y, 50 + 10 * ny, 1e-9);
  EXPECT_EQ(c.style[0], 4);
  EXPECT_EQ(c.style[78], 2);  // "Laufmaß"

  // A second chain on the same side lies 100 paper units beyond the first.
  SetPar(5330, 100);
  Pick(10, 11);
  Pick(39, 50);
  Pick(0, 40);
  Key(kCodeF1);
  const std::vector<int32_t> both = Chains();
  ASSERT_EQ(both.size(), 2u);
  const Chain outer = Read(both[0] == chains[0] ? both[1] : both[0]);
  EXPECT_NEAR(outer.lineStart.x, 10 + 15 * nx, 1e-9);
  EXPECT_NEAR(outer.lineStart.y, 10 + 15 * ny, 1e-9);
}

TEST_F(ChainInputTest, BackspaceTakesBackPointsAndUndoRemovesTheChain) {
  Outline({{10, 10}, {40, 10}, {70, 10}});
  Run(1241);
  Pick(20, 50);
  Pick(10, 10);
  Pick(40, 10);
  Pick(70, 10);
  Key(kCodeBackspace);  // the last point
  EXPECT_EQ(CBEMA.NPKT, 2);
  Key(kCodeBackspace);
  Key(kCodeBackspace);
  EXPECT_EQ(CBEMA.NPKT, 0);
  EXPECT_EQ(Input()->State(), 4);
  Key(kCodeBackspace);  // no point left: the whole input goes
  EXPECT_EQ(Input()->State(), 0);
  EXPECT_TRUE(Chains().empty());

  // One point only: finishing creates nothing.
  Pick(20, 50);
  Pick(10, 10);
  Key(kCodeF1);
  EXPECT_TRUE(Chains().empty());

  // Ending the command creates the chain being entered; undo takes it away.
  Pick(20, 50);
  Pick(10, 10);
  Pick(70, 10);
  view.Manager().EndBelowKind(view, 9, 1);
  ASSERT_EQ(Chains().size(), 1u);
  EXPECT_NEAR(Read(Chains()[0]).positions[1], 60, 1e-9);
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Chains().empty());
}

// How a chain or a height mark is laid out (direction 5322, and for a chain
// the placement 5326) is chosen before its first pick: a change shows the
// first prompt it asks for, and the first pick locks those fields until the
// input is done. "Linie" (5323) stays open.
TEST_F(ChainInputTest, TheLayoutIsChosenBeforeTheFirstPickAndKeptWhileEntered) {
  Outline({{10, 10}, {40, 10}, {40, 30}});
  const auto locked = [](int32_t id) { return FindParameter(id)->IsDisabled() != 0; };
  struct Case {
    int32_t kind;
    std::vector<int32_t> layout;  // the fields the first pick locks
  };
  for (const Case& c : {Case{1, {5322, 5326}}, Case{5, {5322}}}) {
    SCOPED_TRACE(c.kind);
    SetParI(5321, c.kind);
    Run(1241);
    ASSERT_NE(view.Manager().Current().command, nullptr);
    EXPECT_EQ(ViewPrompt(), "Position Maßkette");
    SetBarInt(5322, 4);
    EXPECT_EQ(ViewPrompt(), c.kind == 1 ? "Erster Punkt Maßkette" : "Erster Punkt Höhenkote");
    SetBarInt(5322, 1);
    EXPECT_EQ(ViewPrompt(), "Position Maßkette");
    SetBarInt(5326, 2);
    EXPECT_EQ(ViewPrompt(), c.kind == 1 ? "Erster Punkt Maßkette" : "Position Maßkette");
    SetBarInt(5326, 1);
    for (int32_t id : {5322, 5323, 5326}) EXPECT_FALSE(locked(id)) << id;
    Pick(20, 75);
    EXPECT_EQ(ViewPrompt(), "Punkt");
    for (int32_t id : {5322, 5323, 5326}) {
      const bool layout = std::find(c.layout.begin(), c.layout.end(), id) != c.layout.end();
      EXPECT_EQ(locked(id), layout) << id;
    }
    SetBarInt(5322, 4);  // locked in the bar; the prompt stays
    EXPECT_EQ(ViewPrompt(), "Punkt");
    SetBarInt(5322, 1);
    Key(kCodeBackspace);  // no point yet: the input is given up
    for (int32_t id : {5322, 5326}) EXPECT_FALSE(locked(id)) << id;
    EXPECT_EQ(ViewPrompt(), "Position Maßkette");
    view.Manager().EndBelowKind(view, 9, 1);
  }
  EXPECT_TRUE(Chains().empty());
  EXPECT_TRUE(Objects(12).empty());
}

// Below a view whose depth range leaves out the height of the picked points
// (5332), no input takes its first pick; with the range off each does.
TEST_F(ChainInputTest, NoInputStartsAtAHeightOutsideTheViewsDepthRange) {
  Outline({{10, 10}, {40, 10}});
  const int32_t pts[3] = {PktMemNew(70, 50, 0), PktMemNew(50, 50, 0), PktMemNew(50, 70, 0)};
  int32_t arc = 0;
  PUTFIG(3, 1, 1, pts, 0, arc);
  ADDOBJ(arc);
  SetPar(5332, 10.0);
  struct Case {
    int32_t kind;
    XY pick;
  };
  // A free chain and height mark, an angle's line, an arc, a window dimension's point.
  for (const Case& c :
       {Case{1, {20, 75}}, Case{5, {20, 75}}, Case{6, {25, 10}}, Case{7, {70, 50}}, Case{8, {10, 10}}}) {
    SCOPED_TRACE(c.kind);
    SetParI(5321, c.kind);
    for (const bool outside : {true, false}) {
      SETANSGRENZ(outside ? 1 : 0, 0.0, 3.0);
      Run(1241);
      auto* multi = dynamic_cast<Cmd_BEMA_EING*>(view.Manager().Current().command);
      ASSERT_NE(multi, nullptr);
      const auto* input = dynamic_cast<const StepPointCommand*>(multi->ActiveSub());
      ASSERT_NE(input, nullptr);
      Pick(c.pick.x, c.pick.y);
      EXPECT_EQ(input->State() == 0, outside);
      view.Manager().EndBelowKind(view, 9, 1);
    }
  }
  SETANSGRENZ(0, 0.0, 0.0);
}

// The points a chain's or a height mark's line is laid out by come back
// one by one on backspace, each with the prompt for it again.
TEST_F(ChainInputTest, BackspaceTakesBackTheLinesPointsOneByOne) {
  Outline({{10, 10}, {40, 10}, {40, 50}});
  SetPar(5329, 200);
  SetPar(5339, 500);  // the set distance: 10 drawing units
  struct Step {
    char key;  // 'p' a pick, 'b' backspace, 'f' F1
    XY at;
    const char* prompt;
  };
  struct Case {
    const char* name;
    int32_t kind, direction, placement;
    int32_t objectType;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a chain through two points", 1, 4, 1, 11,
       {{'p', {10.5, 10.5}, "Zweiter Punkt"},
        {'b', {}, "Erster Punkt Maßkette"},
        {'p', {10.5, 10.5}, "Zweiter Punkt"},
        {'p', {40.5, 10.5}, "Position Maßkette"},
        {'b', {}, "Zweiter Punkt"},
        {'p', {40.5, 10.5}, "Position Maßkette"},
        {'p', {20, 0}, "Punkt"},
        {'f', {}, "Erster Punkt Maßkette"}}},
      {"a horizontal chain at the set distance", 1, 1, 2, 11,
       {{'p', {10.5, 10.5}, "Position Maßkette (Abstand)"},
        {'b', {}, "Erster Punkt Maßkette"},
        {'p', {10.5, 10.5}, "Position Maßkette (Abstand)"},
        {'p', {20, 5}, "Punkt"},
        {'p', {40.5, 10.5}, "Punkt"},
        {'f', {}, "Erster Punkt Maßkette"}}},
      {"a height mark through two points", 5, 4, 1, 12,
       {{'p', {10.5, 10.5}, "Zweiter Punkt Höhenkote"},
        {'p', {40.5, 10.5}, "Position Maßkette"},
        {'b', {}, "Zweiter Punkt Höhenkote"},
        {'p', {40.5, 10.5}, "Position Maßkette"},
        {'p', {20, 0}, "Punkt"},
        {'f', {}, "Neue Position Kote = <ESC>, Ende = <F1>"},
        {'f', {}, "Erster Punkt Höhenkote"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetParI(5321, c.kind);
    SetParI(5322, c.direction);
    SetParI(5326, c.placement);
    Run(1241);
    for (const Step& step : c.steps) {
      if (step.key == 'p') Pick(step.at.x, step.at.y);
      if (step.key == 'b') Key(kCodeBackspace);
      if (step.key == 'f') Key(kCodeF1);
      EXPECT_EQ(ViewPrompt(), step.prompt) << step.key << " " << step.at.x;
    }
    const std::vector<int32_t> made = Objects(c.objectType);
    ASSERT_EQ(made.size(), 1u);
    if (c.objectType == 11) {
      const Chain chain = Read(made[0]);
      ASSERT_EQ(chain.measured.size(), 2u);
      EXPECT_NEAR(chain.measured[0].x, 10, 1e-9);
      EXPECT_NEAR(chain.measured[1].x, 40, 1e-9);
      // Through the pick, or the set distance below the corners.
      EXPECT_NEAR(chain.lineStart.y, 0, 1e-9);
    }
    view.Manager().EndBelowKind(view, 9, 1);
    for (int32_t obj : made) AUSOBJ(obj);
  }
}

TEST_F(ChainInputTest, EverySecondPointMakesAWindowDimension) {
  Outline({{10, 10}, {40, 10}, {40, 50}});
  SetParI(5321, 8);
  Run(1241);
  auto* multi = dynamic_cast<Cmd_BEMA_EING*>(view.Manager().Current().command);
  ASSERT_NE(multi, nullptr);
  auto* input = dynamic_cast<Cmd_BEMA_EING_FK*>(multi->ActiveSub());
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(ViewPrompt(), "Fenstermaß: erster Punkt");
  Pick(11, 10);
  EXPECT_EQ(ViewPrompt(), "Fenstermaß: zweiter Punkt");
  Pick(10, 11);  // the same point: refused, the first point stays
  EXPECT_EQ(input->State(), 1);
  EXPECT_TRUE(Objects(15).empty());
  Pick(40, 49);
  EXPECT_EQ(input->State(), 0);
  ASSERT_EQ(Objects(15).size(), 1u);
  int32_t layer = 0, view3 = 0, style = 0, own = 0, points = 0, text = 0;
  GETFK(ReadObj(Objects(15)[0]).rec, layer, view3, style, own, points, text);
  std::vector<int32_t> p(kDimMaxPoints + 1);
  ASSERT_EQ(LoadIntsTo1(points, p.data(), kDimMaxPoints), 2);
  const XY a = At(p[1]), b = At(p[2]);
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), std::hypot(30.0, 40.0), 1e-9);
  std::vector<int32_t> s(kChainParamWords + 1);
  LoadIntsTo1(style, s.data(), kChainParamWords);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s[1])[0], 6);
  // Backspace between the picks starts over.
  Pick(11, 10);
  Key(kCodeBackspace);
  EXPECT_EQ(input->State(), 0);
  Pick(40, 11);
  EXPECT_EQ(input->State(), 1);
  int32_t result = 1;
  Key(kCodeF1);
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Objects(15).empty());
}

TEST_F(ChainInputTest, EnteredDimensionsComeBackFromTheirFileByteForByte) {
  Outline({{10, 10}, {40, 10}, {40, 50}, {70, 60}});
  const int kinds[] = {1, 2, 3, 4};
  for (int kind : kinds) {
    view.Manager().EndBelowKind(view, 9, 1);
    SetParI(5321, kind);
    SetParI(5322, kind);  // horizontal, vertical, at an angle, through two points
    SetPar(5327, 0.3);
    Run(1241);
    if (kind == 4) {
      Pick(10, 10);
      Pick(40, 50);
    }
    Pick(5 + 20 * kind, 90);
    for (XY p : std::vector<XY>{{10, 10}, {40, 10}, {40, 50}, {70, 60}}) Pick(p.x, p.y);
    Key(kCodeF1);
  }
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5321, 8);
  Run(1241);
  Pick(40, 10);
  Pick(40, 50);
  // A height mark and an angle dimension between two crossing lines.
  view.Manager().EndBelowKind(view, 9, 1);
  SetParI(5321, 5);
  SetParI(5322, 2);
  Run(1241);
  Pick(90, 30);
  Pick(10, 10);
  Pick(40, 50);
  Key(kCodeF1);
  Key(kCodeF1);
  view.Manager().EndBelowKind(view, 9, 1);
  RightAngleDimension();
  ASSERT_EQ(Chains().size(), 4u);
  ASSERT_EQ(Objects(15).size(), 1u);
  for (int32_t type : {12, 13}) ASSERT_EQ(Objects(type).size(), 1u) << type;

  // The document's own layer table, which a read fills anew; the first read
  // takes the document's tables over, so the second and third files are
  // compared.
  g_CurLayerTable = &g_LayerTable;
  const TempDir folder("dimension_input");
  ASSERT_FALSE(folder.Path().empty());
  const auto first = folder / "a.3d", second = folder / "b.3d", third = folder / "c.3d";
  ASSERT_TRUE(SaveDrawingFile(first));
  ASSERT_TRUE(OpenDrawingFile(first));
  ASSERT_TRUE(SaveDrawingFile(second));
  ASSERT_TRUE(OpenDrawingFile(second));
  EXPECT_EQ(Chains().size(), 4u);
  for (int32_t type : {12, 13, 15}) EXPECT_EQ(Objects(type).size(), 1u) << type;
  ASSERT_TRUE(SaveDrawingFile(third));
  const auto slurp = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string b = slurp(second), c = slurp(third);
  EXPECT_GT(b.size(), 1000u);
  EXPECT_TRUE(b == c) << b.size() << " " << c.size();
}

// A section line across three walls' faces (vertical lines at x = 20, 30
// and 50) gives the chain every end of a cut face whose foot lies on it.
TEST_F(ChainInputTest, ASectionLineTakesTheEndsOfTheFacesItCuts) {
  for (double x : {20.0, 30.0, 50.0}) Outline({{x, 10}, {x, 60}});
  SetParI(5323, 2);
  Run(1241);
  Pick(20, 75);
  ASSERT_EQ(Input()->State(), 4);
  // Crossing the chain line, or normal to it: refused with their messages.
  for (const auto& [from, to, message] :
       std::vector<std::tuple<XY, XY, int32_t>>{{{10, 40}, {60, 80}, 160}, {{40, 20}, {40, 50}, 161}}) {
    params.messages.clear();
    Pick(from.x, from.y);
    EXPECT_EQ(Input()->State(), 5);
    Pick(to.x, to.y);
    EXPECT_EQ(params.messages, std::vector<int32_t>{message});
    EXPECT_EQ(CBEMA.NPKT, 0);
  }
  Pick(10, 40);
  EXPECT_EQ(ViewPrompt(), "Schnittlinie zweiter Punkt");
  Pick(45, 40);  // cuts the faces at x = 20 and 30 only
  EXPECT_EQ(Input()->State(), 4);
  EXPECT_EQ(CBEMA.NPKT, 4);
  Pick(5, 40);
  Key(kCodeBackspace);  // drops the pending first point
  EXPECT_EQ(Input()->State(), 4);
  Key(kCodeF1);
  ASSERT_EQ(Chains().size(), 1u);
  const Chain c = Read(Chains()[0]);
  std::vector<double> xs;
  for (const XY& p : c.measured) xs.push_back(p.x);
  EXPECT_EQ(xs, (std::vector<double>{20, 20, 30, 30}));
  EXPECT_NEAR(c.positions.back(), 10, 1e-9);
}

// Arc dimensions about a circle or arc of radius 20 about (50, 50), with
// their dimension arc at radius 30. The measured lengths along the arc are
// checked against the angles of the picked points (plain trigonometry).
TEST_F(ChainInputTest, ArcDimensionsMeasureAlongTheirDimensionArc) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    int32_t arcType;      // 3 counter-clockwise, 4 clockwise, 5 full circle
    XY arcStart, arcEnd;  // as stored
    int32_t growth;       // parameter 5436
    int32_t placement;    // 5326: 1 free, 2 at the set distance
    std::vector<double> pickedDegrees;  // further points at radius 40
    std::vector<double> wantDegrees;    // measured angles from the arc's start, ascending
  };
  const std::vector<Case> cases = {
      {"quarter arc, a point inside it", 3, {70, 50}, {50, 70}, 1, 1, {60}, {0, 60, 90}},
      {"clockwise arc is the same arc", 4, {50, 70}, {70, 50}, 1, 1, {30}, {0, 30, 90}},
      {"a point beyond the end moves the end", 3, {70, 50}, {50, 70}, 2, 1, {180}, {0, 90, 180}},
      {"a point before the start moves the start", 3, {70, 50}, {50, 70}, 1, 2, {270}, {0, 90, 180}},
      {"full circle, nothing grows", 5, {70, 50}, {70, 50}, 2, 1, {90, 200}, {0, 90, 200, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Manager().EndBelowKind(view, 9, 1);
    const int32_t before = static_cast<int32_t>(Objects(14).size());
    const int32_t pts[3] = {PktMemNew(c.arcStart.x, c.arcStart.y, 0), PktMemNew(50, 50, 0),
                            c.arcType == 5 ? 0 : PktMemNew(c.arcEnd.x, c.arcEnd.y, 0)};
    int32_t arc = 0;
    const int32_t arcPoints[3] = {pts[0], pts[1], c.arcType == 5 ? pts[0] : pts[2]};
    PUTFIG(c.arcType, 1, 1, arcPoints, 0, arc);
    ASSERT_GT(arc, 0);
    ADDOBJ(arc);
    for (double deg : c.pickedDegrees) {
      const double a = deg * kPi / 180;
      Outline({{50 + 40 * std::cos(a), 50 + 40 * std::sin(a)}, {50 + 45 * std::cos(a), 50 + 45 * std::sin(a)}});
    }
    SetParI(5321, 7);
    SetParI(5436, c.growth);
    SetParI(5326, c.placement);
    SetPar(5329, 200);
    SetPar(5339, 500);  // the set distance: 10 drawing units
    Run(1241);
    EXPECT_EQ(ViewPrompt(), "Definiere Kreisbogen");
    Pick(50 + 20 * std::cos(kPi / 18), 50 + 20 * std::sin(kPi / 18));  // on the arc
    EXPECT_EQ(ViewPrompt(), "Position Maßkette");
    Pick(50 + 30 * std::cos(kPi / 4), 50 + 30 * std::sin(kPi / 4));  // radius 30 either way
    EXPECT_EQ(ViewPrompt(), "Punkt = <ESC>, Ende = <F1>");
    for (double deg : c.pickedDegrees) {
      const double a = deg * kPi / 180;
      Pick(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
    }
    Key(kCodeF1);
    const std::vector<int32_t> made = Objects(14);
    ASSERT_EQ(static_cast<int32_t>(made.size()), before + 1);
    int32_t layer = 0, viewCode = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
    GETBK(ReadObj(made.back()).rec, layer, viewCode, figures, style, own, dist, points, texts);
    std::vector<double> d(kDimMaxPoints + 1);
    const int32_t n = LoadRealsTo1(dist, d.data(), kDimMaxPoints);
    ASSERT_EQ(n, static_cast<int32_t>(c.wantDegrees.size()));
    for (int32_t i = 0; i < n; ++i)
      EXPECT_NEAR(d[static_cast<size_t>(i) + 1], 20 * c.wantDegrees[static_cast<size_t>(i)] * kPi / 180, 1e-9) << i;
    // The dimension arc lies at the picked radius.
    int32_t pen = 0, lineType = 0, ends[2] = {};
    GETLIN(ReadObj(LISVAL(figures)).rec, pen, lineType, ends);
    EXPECT_NEAR(std::hypot(At(ends[0]).x - 50, At(ends[0]).y - 50), 30, 1e-9);
    std::vector<int32_t> s(kChainParamWords + 1);
    LoadIntsTo1(style, s.data(), kChainParamWords);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s[1])[0], 5);
    for (int32_t obj : made) AUSOBJ(obj);
    AUSOBJ(arc);
  }
}

// Angle dimensions between two lines crossing at (50, 50), and of an arc.
// The dimensioned angle (from the dimension arc's first end counter-clockwise
// to its second) is checked against the directions of the picked legs.
// At the set distance a second arc dimension about the same centre lies
// 100 paper units (5 drawing units at 1:500) beyond the dimension arc of
// the first one the cursor is beyond.
TEST_F(ChainInputTest, ASecondArcDimensionAtTheSetDistanceLiesBeyondTheFirst) {
  constexpr double kPi = 3.14159265358979323846;
  const int32_t pts[3] = {PktMemNew(70, 50, 0), PktMemNew(50, 50, 0), PktMemNew(50, 70, 0)};
  int32_t arc = 0;
  PUTFIG(3, 1, 1, pts, 0, arc);
  ASSERT_GT(arc, 0);
  ADDOBJ(arc);
  Outline({{50 + 40 * std::cos(kPi / 3), 50 + 40 * std::sin(kPi / 3)},
           {50 + 45 * std::cos(kPi / 3), 50 + 45 * std::sin(kPi / 3)}});
  SetParI(5321, 7);
  SetParI(5326, 2);
  SetPar(5329, 200);
  SetPar(5330, 100);
  SetPar(5339, 500);
  // The radius of the dimension arc of each arc dimension made, the cursor
  // at radius `cursor` when the dimension arc is placed.
  const auto enter = [&](double cursor) {
    Run(1241);
    Pick(50 + 20 * std::cos(kPi / 18), 50 + 20 * std::sin(kPi / 18));
    Pick(50 + cursor * std::cos(kPi / 4), 50 + cursor * std::sin(kPi / 4));
    Pick(50 + 40 * std::cos(kPi / 3), 50 + 40 * std::sin(kPi / 3));
    Key(kCodeF1);
    view.Manager().EndBelowKind(view, 9, 1);
    const std::vector<int32_t> made = Objects(14);
    int32_t layer = 0, viewCode = 0, figures = 0, style = 0, own = 0, dist = 0, points = 0, texts = 0;
    GETBK(ReadObj(made.back()).rec, layer, viewCode, figures, style, own, dist, points, texts);
    int32_t pen = 0, lineType = 0, ends[2] = {};
    GETLIN(ReadObj(LISVAL(figures)).rec, pen, lineType, ends);
    return std::hypot(At(ends[0]).x - 50, At(ends[0]).y - 50);
  };
  EXPECT_NEAR(enter(25), 30, 1e-9);
  EXPECT_NEAR(enter(45), 35, 1e-9);
  EXPECT_NEAR(enter(25), 30, 1e-9);  // the cursor short of the first: at the set distance again
  EXPECT_EQ(Objects(14).size(), 3u);
}

TEST_F(ChainInputTest, AngleDimensionsMeasureTheAngleOnThePickedSide) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    double leg1, leg2;  // directions of the picked legs in degrees
    double side;        // direction of the radius pick
    double want;        // the dimensioned angle in degrees
  };
  const std::vector<Case> cases = {
      {"the acute angle", 0, 60, 30, 60},
      {"picked the other way round", 60, 0, 30, 60},
      {"the outer angle", 0, 60, 200, 300},
      {"an obtuse angle across the x axis", 150, 290, 220, 140},
  };
  SetParI(5321, 6);
  const auto dir = [&](double deg, double r) {
    return XY{50 + r * std::cos(deg * kPi / 180), 50 + r * std::sin(deg * kPi / 180)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Manager().EndBelowKind(view, 9, 1);
    const std::vector<int32_t> before = Objects(13);
    for (double deg : {c.leg1, c.leg2}) {
      Outline({dir(deg + 180, 15), dir(deg, 40)});
    }
    Run(1241);
    EXPECT_EQ(ViewPrompt(), "Winkelmaß erste Figur");
    const XY p1 = dir(c.leg1, 30), p2 = dir(c.leg2, 30);
    Pick(p1.x, p1.y);
    EXPECT_EQ(ViewPrompt(), "Winkelmaß zweite Line");
    Pick(p2.x, p2.y);
    EXPECT_EQ(ViewPrompt(), "Position Bogen");
    const XY r = dir(c.side, 25);
    Pick(r.x, r.y);
    EXPECT_EQ(ViewPrompt(), "Position Text");
    Pick(5, 95);
    EXPECT_EQ(ViewPrompt(), "Winkelmaß erste Figur");
    std::vector<int32_t> made = Objects(13);
    ASSERT_EQ(made.size(), before.size() + 1);
    int32_t layer = 0, viewCode = 0, style = 0, own = 0, points = 0, text = 0;
    GETWK(ReadObj(made.back()).rec, layer, viewCode, style, own, points, text);
    std::vector<int32_t> refs(kDimMaxRefPoints + 1);
    ASSERT_EQ(LoadIntsTo1(own, refs.data(), kDimMaxRefPoints), 5);
    const XY v = At(refs[1]), a = At(refs[4]), b = At(refs[5]);
    EXPECT_NEAR(v.x, 50, 1e-9);
    EXPECT_NEAR(v.y, 50, 1e-9);
    EXPECT_NEAR(std::hypot(a.x - 50, a.y - 50), 25, 1e-9);
    double angle = std::atan2(b.y - 50, b.x - 50) - std::atan2(a.y - 50, a.x - 50);
    if (angle <= 0) angle += 2 * kPi;
    EXPECT_NEAR(angle * 180 / kPi, c.want, 1e-9);
    std::vector<int32_t> p(kDimMaxPoints + 1);
    EXPECT_EQ(LoadIntsTo1(points, p.data(), kDimMaxPoints), 4);
    // The text lies away from the bisector point: its offset is stored.
    ASSERT_GT(text, 0);
    for (int32_t obj : made) AUSOBJ(obj);
  }

  // An arc: the dimension spans it; backspace after the radius and a
  // text on the bisector point leave no offset.
  view.Manager().EndBelowKind(view, 9, 1);
  const int32_t arcPts[3] = {PktMemNew(70, 50, 0), PktMemNew(50, 50, 0), PktMemNew(50, 70, 0)};
  int32_t arc = 0;
  PUTFIG(3, 1, 1, arcPts, 0, arc);
  ADDOBJ(arc);
  Run(1241);
  Pick(69, 51);
  EXPECT_EQ(ViewPrompt(), "Position Bogen");
  Pick(50 + 30 * std::cos(kPi / 3), 50 + 30 * std::sin(kPi / 3));
  Key(kCodeBackspace);
  EXPECT_EQ(ViewPrompt(), "Position Bogen");
  Pick(50, 80);
  EXPECT_EQ(ViewPrompt(), "Position Text");
  Pick(50 + 30 * std::cos(kPi / 4), 50 + 30 * std::sin(kPi / 4));
  const std::vector<int32_t> made = Objects(13);
  ASSERT_EQ(made.size(), 1u);
  int32_t layer = 0, viewCode = 0, style = 0, own = 0, points = 0, text = 0;
  GETWK(ReadObj(made[0]).rec, layer, viewCode, style, own, points, text);
  EXPECT_EQ(text, 0);
  std::vector<int32_t> refs(kDimMaxRefPoints + 1);
  LoadIntsTo1(own, refs.data(), kDimMaxRefPoints);
  const XY a = At(refs[4]), b = At(refs[5]);
  EXPECT_NEAR(a.x, 80, 1e-9);
  EXPECT_NEAR(a.y, 50, 1e-9);
  EXPECT_NEAR(b.x, 50, 1e-9);
  EXPECT_NEAR(b.y, 80, 1e-9);
  // Undo takes the dimension away.
  int32_t result = 1;
  UNDOEINGSTAT(0);
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Objects(13).empty());
}

}  // namespace

namespace {

// Height marks on the corners (10, 10), (25, 60) and (40, 10): the heights
// they label are the corners' distances along the reference direction from
// the first entry, checked against the corners' coordinates.
class HeightMarkInputTest : public DimensionInputTest {
 protected:
  void SetUp() override {
    DimensionInputTest::SetUp();
    Outline({{10, 10}, {25, 60}, {40, 10}});
    SetParI(5321, 5);
    SetParI(5334, 1);
    SetParI(5390, 2);
    SetPar(5335, 2.5);
  }
  Cmd_BEMA_EING_HK* Input() {
    auto* multi = dynamic_cast<Cmd_BEMA_EING*>(view.Manager().Current().command);
    return multi ? dynamic_cast<Cmd_BEMA_EING_HK*>(multi->ActiveSub()) : nullptr;
  }
  struct Mark {
    std::vector<XY> measured;
    std::vector<double> heights, offsets;
    std::vector<int32_t> codes;
    XY origin{}, along{};
    float firstHeight = 0;
  };
  static Mark Read(int32_t obj) {
    int32_t layer = 0, viewCode = 0, style = 0, own = 0, heights = 0, points = 0, texts = 0, offsets = 0, codes = 0;
    GETHK(ReadObj(obj).rec, layer, viewCode, style, own, heights, points, texts, offsets, codes);
    Mark m;
    std::vector<int32_t> p(kDimMaxPoints + 1);
    const int32_t n = LoadIntsTo1(points, p.data(), kDimMaxPoints);
    for (int32_t i = 1; i <= n; ++i) m.measured.push_back(At(p[static_cast<size_t>(i)]));
    std::vector<double> d(kDimMaxPoints + 1);
    m.heights.assign(d.begin() + 1, d.begin() + 1 + LoadRealsTo1(heights, d.data(), kDimMaxPoints));
    m.offsets.assign(d.begin() + 1, d.begin() + 1 + LoadRealsTo1(offsets, d.data(), kDimMaxPoints));
    m.codes.assign(p.begin() + 1, p.begin() + 1 + LoadIntsTo1(codes, p.data(), kDimMaxPoints));
    std::vector<int32_t> refs(kDimMaxRefPoints + 1);
    if (LoadIntsTo1(own, refs.data(), kDimMaxRefPoints) >= 4) {
      m.origin = At(refs[1]);
      const XY r4 = At(refs[4]);
      m.along = {r4.x - m.origin.x, r4.y - m.origin.y};
    }
    std::vector<int32_t> s(kHeightParamWords + 1);
    LoadIntsTo1(style, s.data(), kHeightParamWords);
    std::memcpy(&m.firstHeight, reinterpret_cast<const uint8_t*>(&s[1]) + 64, sizeof m.firstHeight);
    return m;
  }
};

TEST_F(HeightMarkInputTest, AVerticalMarkLabelsTheHeightsOfItsPointsAndMovesAsAWhole) {
  SetParI(5322, 2);
  Run(1241);
  ASSERT_NE(Input(), nullptr);
  EXPECT_EQ(ViewPrompt(), "Position Maßkette");
  Pick(80, 30);
  EXPECT_EQ(Input()->State(), 3);
  EXPECT_EQ(ViewPrompt(), "Punkt");
  Pick(10.5, 10.5);
  Pick(25.5, 60.5);
  Pick(10.5, 9.5);  // the first corner again: refused
  Pick(40.5, 10.5);
  Pick(40.5, 9.5);
  Key(kCodeBackspace);  // takes back the last corner only
  Pick(40.5, 10.5);
  Key(kCodeF1);
  EXPECT_EQ(Input()->State(), 4);
  EXPECT_EQ(ViewPrompt(), "Neue Position Kote = <ESC>, Ende = <F1>");
  Pick(90, 0);  // the whole mark moves to x = 90
  EXPECT_EQ(Input()->State(), 3);
  Key(kCodeF1);
  Key(kCodeF1);
  EXPECT_EQ(Input()->State(), 0);
  const std::vector<int32_t> marks = Objects(12);
  ASSERT_EQ(marks.size(), 1u);
  const Mark m = Read(marks[0]);
  const XY corners[3] = {{10, 10}, {25, 60}, {40, 10}};
  ASSERT_EQ(m.measured.size(), 3u);
  ASSERT_EQ(m.heights.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.measured[i].x, corners[i].x, 1e-9);
    EXPECT_NEAR(m.heights[i], corners[i].y - corners[0].y, 1e-9) << i;
    EXPECT_NEAR(m.offsets[i], 0, 1e-9) << i;
    EXPECT_EQ(m.codes[i], 21);  // top edge, mark type 2
  }
  // The reference line runs upwards through the moved position at the first corner's height.
  EXPECT_NEAR(m.origin.x, 90, 1e-9);
  EXPECT_NEAR(m.origin.y, 10, 1e-9);
  EXPECT_NEAR(m.along.x, 0, 1e-9);
  EXPECT_NEAR(m.along.y, 1, 1e-9);
  EXPECT_FLOAT_EQ(m.firstHeight, 2.5f);
  UNDOEINGSTAT(0);
  int32_t result = 1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Objects(12).empty());
}

TEST_F(HeightMarkInputTest, TwoPointsFixTheDirectionAndBackspaceDropsAnEmptyInput) {
  SetParI(5322, 4);
  Run(1241);
  EXPECT_EQ(ViewPrompt(), "Erster Punkt Höhenkote");
  Pick(10.5, 10.5);
  EXPECT_EQ(ViewPrompt(), "Zweiter Punkt Höhenkote");
  Key(kCodeBackspace);
  EXPECT_EQ(Input()->State(), 0);
  Pick(10.5, 10.5);
  Pick(25.5, 60.5);
  EXPECT_EQ(ViewPrompt(), "Position Maßkette");
  Pick(60, 20);
  EXPECT_EQ(Input()->State(), 3);
  Key(kCodeF1);
  Key(kCodeF1);
  std::vector<int32_t> marks = Objects(12);
  ASSERT_EQ(marks.size(), 1u);
  const Mark m = Read(marks[0]);
  ASSERT_EQ(m.heights.size(), 2u);
  EXPECT_NEAR(m.heights[1], std::hypot(15.0, 50.0), 1e-9);
  EXPECT_NEAR(m.along.x, 15 / std::hypot(15.0, 50.0), 1e-9);
  // No point entered yet: backspace drops the whole input and creates nothing.
  SetParI(5322, 1);
  Pick(50, 90);
  EXPECT_EQ(Input()->State(), 3);
  Key(kCodeBackspace);
  EXPECT_EQ(Input()->State(), 0);
  EXPECT_EQ(Objects(12).size(), 1u);
  EXPECT_EQ(CBEMA.NPKT, 0);
}

// The symbol of a collected height-mark point: a triangle opening along
// the reference direction (digit 1) or against it (digit 2) and the bar
// across it; other digits give the bar alone.
TEST(HeightEntrySymbolTest, TheTriangleOpensByTheMarkDigitAndTheBarCrossesTheFoot) {
  KernelDimensionBlock& b = CBEMA;
  const KernelDimensionBlock saved = b;
  b.dirX = 1, b.dirY = 0, b.extX = 0, b.extY = 1;
  b.newDist[1] = 2, b.newOffsets[1] = 3;
  using Segments = std::vector<std::vector<double>>;
  const auto symbol = [](int32_t code) {
    CBEMA.newMarks[1] = code;
    double s[4][4];
    const int32_t n = HeightEntrySymbol(1, 1.0, s);
    Segments out;
    for (int32_t k = 0; k < n; ++k) out.push_back({s[k][0], s[k][1], s[k][2], s[k][3]});
    return out;
  };
  EXPECT_EQ(symbol(21), (Segments{{2, 3, 3, 4}, {3, 4, 3, 2}, {3, 2, 2, 3}, {2, 4, 2, 2}}));
  EXPECT_EQ(symbol(12), (Segments{{2, 3, 1, 4}, {1, 4, 1, 2}, {1, 2, 2, 3}, {2, 4, 2, 2}}));
  EXPECT_EQ(symbol(13), (Segments{{2, 4, 2, 2}}));
  b = saved;
}

}  // namespace

namespace {

// A pick that finds no element point to measure, or one the chain holds
// already, is refused with a message the user sees; the input stays where
// it was. Free chains, chains at the set distance and through two points.
TEST_F(ChainInputTest, APickAwayFromEveryElementPointIsRefusedWithAMessage) {
  const std::string noPoint = "Fehler 106:\nKein Punkt eines Zeichnungselements am Cursor !";
  const std::string taken = "Fehler 107:\nPunkt ist schon bemaßt !";
  Outline({{10, 10}, {40, 10}, {40, 30}});
  struct Case {
    int32_t direction, placement;
    std::vector<XY> before;  // picks that lay the chain out
  };
  const Case cases[] = {{1, 1, {{20, 75}}}, {1, 2, {}}, {4, 1, {{10, 11}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + "/" + std::to_string(c.placement));
    SetParI(5322, c.direction);
    SetParI(5326, c.placement);
    Run(1241);
    ASSERT_NE(Input(), nullptr);
    for (const XY& p : c.before) Pick(p.x, p.y);
    const int32_t state = Input()->State();
    boxes.texts.clear();
    Pick(25, 50);  // 20 from the nearest corner
    EXPECT_EQ(boxes.texts, std::vector<std::string>{noPoint});
    EXPECT_EQ(Input()->State(), state);
    view.Manager().EndBelowKind(view, 9, 1);
  }
  // A free chain measuring a corner a second time.
  SetParI(5322, 1);
  SetParI(5326, 1);
  Run(1241);
  Pick(20, 75);
  Pick(41, 29);
  boxes.texts.clear();
  Pick(39, 31);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{taken});
  EXPECT_EQ(CBEMA.NPKT, 1);
}

}  // namespace
