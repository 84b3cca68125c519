#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenDraw.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "model/ModelState.h"
#include "store/StoreTestEnv.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/graphics/ScreenModelTest.h"

// A white 200 x 200 canvas showing the world (0, 0)-(199, 199): world
// (x, y) is column x, row 199 - y. Its visitor is the current draw visitor
// while a test runs.
class CanvasDrawTest : public ScreenModelTest {
 protected:
  static constexpr uint32_t kWhite = 0xFFFFFF;

  void SetUp() override {
    ScreenModelTest::SetUp();
    canvas.Clear(kWhite);
    DrawOntoCanvas(out, canvas);
    visitor.SetOutput(&out);
    CurrentDrawVisitor = &visitor;
  }
  void TearDown() override {
    CurrentDrawVisitor = &g_visitorDraw;
    ScreenModelTest::TearDown();
  }
  // The object drawn alone in the second pass.
  void Draw(int32_t obj) {
    visitor.SetDrawMode(1);
    visitor.drawPass = 2;
    visitor.VisitObject(obj, 0);
  }
  uint32_t At(int x, int y) const { return canvas.Pixel(x, 199 - y); }

  RasterCanvas canvas{200, 200};
  DcOutput out;
  VisitorDraw visitor;
};
