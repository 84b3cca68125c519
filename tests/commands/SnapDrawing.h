#pragma once

#include <initializer_list>
#include <vector>

#include "graphics/RecordingOutput.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoLine.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "model/ModelState.h"
#include "tests/graphics/ScreenModelTest.h"

// A small drawing in the top view, window (0, 0)-(100, 100), so the default
// snap tolerance (a tenth of the window) is 10:
//  - line h from (10, 10) to (50, 10), line v from (30, 0) to (30, 40): they cross at (30, 10);
//  - circle c1 around (70, 50) and circle c2 around (84, 50), radius 10:
//    they cross at (77, 50 +- sqrt(51));
//  - line k from (55, 45) to (65, 45), which meets c1 at (70 - sqrt(75), 45);
//  - a counter-clockwise quarter arc q around (20, 60) from (30, 60) to (20, 70).
class SnapDrawingTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
    SETFENSTER(0, 0, 100, 100);
  }
  void TearDown() override {
    SETOBJLIS(0);
    ScreenModelTest::TearDown();
  }

  static int32_t Pt(double x, double y, double z = 0.0) { return PktMemNew(x, y, z); }
  static int32_t Line(int32_t a, int32_t b) {
    int32_t obj = 0;
    const int32_t points[2] = {a, b};
    PUTLIN(obj, 1, 1, points);
    return obj;
  }
  static int32_t Line(double x1, double y1, double x2, double y2) { return Line(Pt(x1, y1), Pt(x2, y2)); }
  // type 3 counter-clockwise, 4 clockwise, 5 full circle (start = end).
  static int32_t Arc(int32_t type, double cx, double cy, double sx, double sy, double ex, double ey) {
    Ao::Arc arc;
    arc.pen = 1;
    arc.centre = Pt(cx, cy);
    arc.start = Pt(sx, sy);
    arc.end = type == 5 ? arc.start : Pt(ex, ey);
    arc.type = type;
    return arc.CreateObject();
  }
  static int32_t List(std::initializer_list<int32_t> values) {
    std::vector<int32_t> v(values);
    int32_t list = 0;
    for (auto it = v.rbegin(); it != v.rend(); ++it) list = LISPUSH(list, *it);
    return list;
  }
  // The whole drawing becomes the model's object list.
  void BuildDrawing() {
    hA = Pt(10, 10);
    hB = Pt(50, 10);
    h = Line(hA, hB);
    v = Line(30, 0, 30, 40);
    c1 = Arc(5, 70, 50, 80, 50, 0, 0);
    c2 = Arc(5, 84, 50, 94, 50, 0, 0);
    k = Line(55, 45, 65, 45);
    q = Arc(3, 20, 60, 30, 60, 20, 70);
    SETOBJLIS(List({h, v, c1, c2, k, q}));
  }

  RecordingDrawServices services;
  int32_t hA = 0, hB = 0;
  int32_t h = 0, v = 0, c1 = 0, c2 = 0, k = 0, q = 0;
};
