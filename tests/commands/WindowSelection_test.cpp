// Window and crossing selection, also in a turned window, over walls (with
// an opening), wall runs, polygons, arcs and lines, through the kernel's
// selection routines and the filters of the editing commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/shell/ViewServices.h"
#include "commands/KernelSnapServices.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorSnapFenster.h"
#include "graphics/RecordingOutput.h"
#include "graphics/ScreenStartup.h"
#include "kernel/copy_move.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/kernel_lists.h"
#include "kernel/marker_lists.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoPoly.h"
#include "model/AoWand.h"
#include "model/AoWandDB.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "tests/support/ListValues.h"
#include "tests/support/RegisteredDocument.h"
#include "model/ModelState.h"

namespace {

int32_t Pt(double x, double y) { return PktMemNew(x, y, 0.0); }

int32_t Line(int32_t a, int32_t b) {
  int32_t obj = 0;
  const int32_t points[2] = {a, b};
  PUTLIN(obj, 1, 1, points);
  return obj;
}

std::vector<int32_t> Sorted(int32_t list) {
  std::vector<int32_t> v;
  int32_t cursor = list, value = 0;
  while (MemListNext(cursor, value)) v.push_back(value);
  std::sort(v.begin(), v.end());
  return v;
}

// Parameter 5166: 1 adds to the selection, 2 takes away; the kernel reads
// it through the program's services.
class WindowSelectionTest : public RegisteredDocumentOn<StoreTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn<StoreTest>::SetUp();
    ResetModelState();
    previous_ = SetKernelServices(&parameters);
    FindParameter(5166)->SetInt(1);
    InitScreenKinds();
    CKONST.window[0] = 0;
    CKONST.window[1] = 0;
    CKONST.window[2] = 200;
    CKONST.window[3] = 200;
    InstallKernelSelectionRuns();
    // A wall from x 20 to 120 between y 20 and 30 with an opening; a run of
    // two walls; a triangle; the upper half circle of radius 30 about
    // (150, 120); a short line.
    wall = Wall(20, 20, 120, 30);
    int32_t opening = 0;
    PUTWANDDB(opening, 0, 0, 0, wall);
    this->opening = opening;
    SetOpenings(wall, NewList({opening}));
    run = 0;
    PUTMZUG(run, NewList({Wall(140, 60, 190, 65), Wall(185, 65, 190, 100)}));
    const int32_t a = Pt(30, 100), b = Pt(90, 100), c = Pt(60, 150);
    PUTPOLY(polygon, 0, NewList({Line(a, b), Line(b, c), Line(c, a)}), 0, 0);
    Ao::Arc half;
    arcCentre = Pt(150, 120);
    arcStart = Pt(180, 120);
    half.pen = 4;
    half.centre = arcCentre;
    half.start = arcStart;
    half.end = Pt(120, 120);
    half.type = 3;
    arc = half.CreateObject();
    lineStart = Pt(0, 180);
    line = Line(lineStart, Pt(40, 180));
    for (int32_t obj : {wall, run, polygon, arc, line}) ADDOBJ(obj);
  }
  void TearDown() override {
    SetSelectionRuns({});
    SetKernelServices(previous_);
    SETOBJLIS(0);
    RegisteredDocumentOn<StoreTest>::TearDown();
  }

  static int32_t ReadRecord(int32_t obj) {
    int32_t c, t, a, r;
    GETOBJ(obj, c, t, a, r);
    return r;
  }
  static void SetOpenings(int32_t wall, int32_t openings) {
    int32_t layer, material, edges[9], faces[9], attached, connections, number, label;
    GETWAND(ReadRecord(wall), layer, material, edges, 9, faces, 9, attached, connections, number, label);
    SETWAND(ReadRecord(wall), layer, material, edges, 9, faces, 9, openings, connections, number, label);
  }
  // The edges of a rectangular wall.
  static int32_t Wall(double x1, double y1, double x2, double y2) {
    const int32_t a = Pt(x1, y1), b = Pt(x2, y1), c = Pt(x2, y2), d = Pt(x1, y2);
    const int32_t edges[1] = {NewList({Line(a, b), Line(b, c), Line(c, d), Line(d, a)})};
    int32_t obj = 0;
    PUTWAND(obj, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
    return obj;
  }
  std::vector<int32_t> Window(int32_t kind, int32_t mode, double x1, double y1, double x2, double y2) {
    int32_t found = 0;
    WAHLFENSTER(kind, mode, 0, x1, y1, x2, y2, found);
    std::vector<int32_t> v = Sorted(found);
    DELLIS(found);
    return v;
  }

  RecordingDrawServices services;
  ViewKernelServices parameters;
  KernelServices* previous_ = nullptr;
  int32_t arcCentre = 0, arcStart = 0, lineStart = 0;
  int32_t wall = 0, opening = 0, run = 0, polygon = 0, arc = 0, line = 0;
};

TEST_F(WindowSelectionTest, WindowTakesWhatIsWhollyInsideAndCrossingAlsoWhatIsPartlyInside) {
  constexpr int32_t kMove = 2;
  enum Which { kNothing, kWall, kRun, kPolygon, kArc };
  struct Case {
    int32_t mode;
    double x1, y1, x2, y2;
    Which expected;
    const char* what;
  };
  const Case cases[] = {
      {2, 10, 10, 130, 40, kWall, "wall inside"},
      {2, 10, 10, 60, 40, kNothing, "wall half inside"},
      {3, 10, 10, 60, 40, kWall, "crossing"},
      // A segment crossing the window with both ends outside is outside.
      {3, 60, 0, 70, 50, kNothing, "crossing, no end in"},
      {2, 135, 55, 195, 105, kRun, "run"},
      {3, 135, 55, 188, 70, kRun, "run partly"},
      {2, 135, 55, 188, 70, kNothing, "run partly, window"},
      {3, 20, 90, 50, 110, kPolygon, "corner"},
      {2, 20, 90, 100, 160, kPolygon, "polygon"},
      // The arc's top lies at y 150: its end points alone do not make it inside.
      {2, 115, 110, 185, 155, kArc, "arc"},
      {2, 115, 110, 185, 140, kNothing, "arc cut"},
      {3, 115, 110, 185, 140, kArc, "arc partly"},
      {3, 170, 110, 190, 130, kArc, "arc end"},
  };
  const int32_t objects[] = {0, wall, run, polygon, arc};
  for (const Case& c : cases) {
    const std::vector<int32_t> expected =
        c.expected == kNothing ? std::vector<int32_t>{} : std::vector<int32_t>{objects[c.expected]};
    EXPECT_EQ(Window(kMove, c.mode, c.x1, c.y1, c.x2, c.y2), expected) << c.what;
  }
}

TEST_F(WindowSelectionTest, ATurnedWindowLeavesWhatLiesOnlyInItsBox) {
  // A rectangle turned by 45 degrees from (100, 50): 20 along the diagonal, 5 across.
  const int32_t inside = Line(Pt(102, 53), Pt(108, 59));
  const int32_t inBoxOnly = Line(Pt(112, 52), Pt(113, 53));
  ADDOBJ(inside);
  ADDOBJ(inBoxOnly);
  const double c = std::sqrt(0.5);
  for (int32_t mode : {2, 3}) {
    VisitorSnapFenster visitor;
    VisFilter1::MANP_VER filter(&visitor);
    filter.windowMode = mode;
    visitor.SetWindow(100, 50, 100 + 20 * c - 5 * c, 50 + 20 * c + 5 * c, std::atan(1.0), Box(0, 0, 200, 200));
    visitor.VisitList(GETOBJLIS(), 0);
    EXPECT_EQ(Sorted(visitor.collected), std::vector<int32_t>{inside}) << mode;
    DELLIS(visitor.collected);
  }
}

TEST_F(WindowSelectionTest, TheSelectionGrowsShrinksAndCompletesWithTheOpeningsOfItsWalls) {
  int32_t selection = 0;
  WAHLFENSTERMARK(2, 2, selection, 10, 10, 130, 40);
  WAHLFENSTERMARK(2, 3, selection, 20, 90, 50, 110);
  WAHLFENSTERMARK(2, 3, selection, 20, 90, 50, 110);  // nothing twice
  EXPECT_EQ(Sorted(selection), (std::vector<int32_t>{std::min(wall, polygon), std::max(wall, polygon)}));
  int32_t slot = 0;
  GETMARKLIS(4, slot);
  EXPECT_EQ(slot, selection);
  FindParameter(5166)->SetInt(2);
  WAHLFENSTERMARK(2, 3, selection, 20, 90, 50, 110);
  EXPECT_EQ(Sorted(selection), std::vector<int32_t>{wall});

  int32_t moving = LISPUSH(0, wall);
  AUSWERG(moving, 2);
  EXPECT_EQ(Sorted(moving), (std::vector<int32_t>{std::min(wall, opening), std::max(wall, opening)}));
  DELLIS(moving);
  int32_t copying = LISPUSH(0, wall);
  AUSWERG(copying, 0);
  EXPECT_EQ(Sorted(copying), std::vector<int32_t>{wall});
  DELLIS(copying);
  RESWAHL(selection);
  EXPECT_EQ(selection, 0);
}

TEST_F(WindowSelectionTest, PointWindowCollectsTheStoredPointsInside) {
  struct Case {
    double x1, y1, x2, y2;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {170, 110, 190, 130, {arcStart}},             // the centre outside does not spoil
      {140, 110, 190, 130, {arcCentre, arcStart}},  // the end outside spoils nothing at top level
      {-5, 170, 20, 190, {lineStart}},
  };
  for (const Case& c : cases) {
    VisitorSnapFensterPoint visitor;
    VisFilter1::MANP_PVER filter(&visitor);
    filter.windowMode = 3;
    visitor.SetWindow(c.x1, c.y1, c.x2, c.y2, 0.0, Box(0, 0, 200, 200));
    visitor.VisitList(GETOBJLIS(), 0);
    std::vector<int32_t> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sorted(visitor.collected), expected) << c.x1 << " " << c.y1;
    DELLIS(visitor.collected);
  }
}

TEST_F(WindowSelectionTest, AScopeKeepsItsPointsOnlyWhenAllLieInside) {
  VisitorSnapFensterPoint visitor;
  VisFilter1::MANP_PVER filter(&visitor);
  filter.windowMode = 3;
  visitor.SetWindow(-5, 170, 50, 190, 0.0, Box(0, 0, 200, 200));
  {
    VisitorSnapFensterPoint::PushAlleInnen scope(&visitor);
    visitor.VisitObject(line, 0);
  }
  EXPECT_EQ(LENLIS(visitor.collected), 2);
  DELLIS(visitor.collected);
  visitor.SetWindow(-5, 170, 20, 190, 0.0, Box(0, 0, 200, 200));
  {
    VisitorSnapFensterPoint::PushAlleInnen scope(&visitor);
    visitor.VisitObject(line, 0);
  }
  EXPECT_EQ(visitor.collected, 0);
}

}  // namespace
