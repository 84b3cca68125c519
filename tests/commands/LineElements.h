#pragma once

// Lines made straight in the kernel for the command tests, and their ends
// read back.
#include <cstdint>
#include <vector>

#include "InputTestEnv.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "store/PktMem.h"

// A line from (x1, y1) to (x2, y2) at height 0, pen 1 and line type 1,
// entered in the object table.
inline int32_t NewLine(double x1, double y1, double x2, double y2) {
  int32_t obj = 0;
  const int32_t points[2] = {PktMemNew(x1, y1, 0), PktMemNew(x2, y2, 0)};
  PUTLIN(obj, 1, 1, points);
  ADDOBJ(obj);
  return obj;
}

// The x and y of both ends of a line object.
inline std::vector<double> LineEnds(int32_t obj) {
  int32_t pen = 0, lineType = 0, p[2] = {0, 0};
  int32_t c, t, a, r;
  GETOBJ(obj, c, t, a, r);
  GETLIN(r, pen, lineType, p);
  std::vector<double> v;
  for (int32_t n : p) {
    double x, y, z;
    PktMemGet(n, x, y, z);
    v.push_back(x);
    v.push_back(y);
  }
  return v;
}

// The key word of a point picked with Ctrl held.
inline constexpr int32_t kCtrl = 2;

// Two lines to edit in the window (0, 0) to (200, 200): line from (5, 5) to
// (20, 5) and other from (100, 100) to (120, 100), an empty undo journal and
// what is picked added to the selection (5166 "++"); the selection runs and
// the drawing go at the end.
class TwoLinesTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    UNDOINIT();
    Window200();
    SetParI(5166, 1);
    line = NewLine(5, 5, 20, 5);
    other = NewLine(100, 100, 120, 100);
  }
  void TearDown() override {
    SetSelectionRuns({});
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  // A window around the first line, by Ctrl on the first corner.
  void MarkFirstLine() {
    view.Manager().InputPoint(view, 0, 0, kCtrl);
    view.Manager().InputPoint(view, 50, 50, 0);
  }

  int32_t line = 0, other = 0;
};
