#pragma once

// The kernel's wall input driven like the wall command drives it, with the
// model's figures, segments and walls: a fixture for the tests that build
// walls from chains of lines and arcs.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/element_list.h"
#include "kernel/points.h"
#include "kernel/wall_input.h"
#include "kernel/wall_segments.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"
#include "model/WallChecks.h"
#include "model/WallKindsEnv.h"
#include "model/WallParameters.h"
#include "store/MemMem.h"
#include "tests/support/UndoJournalSteps.h"

class WallInputTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    SetKernelServices(&params);
    RegisterWallKindsWithPlainLineTurn();
    UNDOINIT();
    WANDINIT();
  }

  // The command's side: the first point of a chain, then lines and arcs
  // from the current point, each handed to the driver as it is accepted.
  void Begin(double x, double y) {
    WANDPARAM();
    NEWPKT(x, y, params.GETPAR(12), current);
  }
  int32_t NewPoint(double x, double y) {
    int32_t p = 0;
    NEWPKT(x, y, params.GETPAR(12), p);
    return p;
  }
  void Add(int32_t figure) {
    figures = LISPUSH(figures, figure);
    int32_t error = 1;
    WANDSEGNEU(figures, current, 1, error);
    EXPECT_EQ(error, 0);
  }
  void LineTo(double x, double y) {
    const int32_t p = NewPoint(x, y);
    PKTREF(current);
    const int32_t pts[2] = {current, p};
    int32_t obj = 0;
    PUTFIG(1, 5, 1, pts, 0, obj);
    current = p;
    Add(obj);
  }
  // Kind 3 counter-clockwise, 4 clockwise, 5 a full circle (to the start).
  void ArcTo(int32_t kind, double cx, double cy, double x, double y) {
    const int32_t m = NewPoint(cx, cy);
    const int32_t e = kind == 5 ? current : NewPoint(x, y);
    PKTREF(current);
    if (kind == 5) PKTREF(current);
    const int32_t pts[3] = {current, m, e};
    int32_t obj = 0;
    PUTFIG(kind, 5, 1, pts, 0, obj);
    current = e;
    Add(obj);
  }
  void TakeBack() { WANDSEGLOES(figures, current); }
  // The finished element: its walls (one, or the members of the run group).
  std::vector<int32_t> Finish() {
    WANDENDE();
    figures = 0;
    const std::vector<int32_t> list = ListValues(GETOBJLIS());
    if (list.empty()) return {};
    const int32_t result = list.back();
    const ObjEntry e = ReadObj(result);
    if (e.cls == 3 && e.type == 3) {
      int32_t walls = 0;
      GETMZUG(e.rec, walls);
      return ListValues(walls);
    }
    return {result};
  }

  static Ao::Wand Wall(int32_t obj) { return LoadWall(obj); }
  static void ExpectClosedBodies(const std::vector<int32_t>& walls) {
    for (int32_t wall : walls) {
      std::string why;
      EXPECT_TRUE(ClosedBody(wall, why)) << wall << ": " << why;
    }
  }
  static std::set<XY> Quad(std::initializer_list<XY> points) { return std::set<XY>(points); }

  WallParameters params;
  int32_t figures = 0;
  int32_t current = 0;
};
