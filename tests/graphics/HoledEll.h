#pragma once
// The drawing tests' L-shaped solid with an opening through it, the body
// the section tests cut.

#include "io/DrawingTestEnv.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/module_body.h"

class HoledEllTest : public DrawingFileTest {
 protected:
  // The solid over (0, 0) (6, 0) (6, 2) (3, 2) (3, 4) (0, 4) from z 0 to 3,
  // 18 square units in plan, with the opening 1..2 x 1..2 through it, on
  // layer 1 and appended to the drawing; its object number.
  int32_t AddHoledEll() {
    const planbodies::Body ell = planbodies::Prism({{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 4}, {0, 4}}, 0, 3);
    services_.intParams = {{7, 1}, {16, 0}};
    int32_t solid = 0;
    VOLLNEU(planbodies::FaceList(ell), solid);
    ADDOBJ(solid);
    AddOpening(solid, 1, 1, -1, 1, 1, 5);
    return solid;
  }
};
