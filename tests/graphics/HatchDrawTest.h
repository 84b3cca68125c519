#pragma once

#include <gtest/gtest.h>

#include "graphics/DcOutput.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/HatchCanvas.h"
#include "tests/graphics/ScreenModelTest.h"

// A 200 x 200 hatch canvas on the output showing the world (0, 0)-(199, 199),
// drawn on by a visitor of its own in drawing mode 1, the pattern files
// open; the model state fresh before and after each test.
template <class Output = DcOutput>
class HatchDrawTest : public ScreenModelTest {
 protected:
  void SetUp() override {
    ScreenModelTest::SetUp();
    visitor.SetOutput(&view.out);
    visitor.SetDrawMode(1);
    view.OpenPatterns();
  }
  void TearDown() override {
    view.ClosePatterns();
    ResetModelState();
    ScreenModelTest::TearDown();
  }
  bool Inked(int x, int y) const { return view.Inked(x, y); }

  HatchCanvasOn<Output> view{200, 200};
  VisitorDraw visitor;
};
