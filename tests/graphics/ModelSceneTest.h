#pragma once

// A drawing whose model the scene builders can walk: the model kernel with
// the screen's geometry services and the model's drawing, and a document's
// parameters made current for the test.

#include "io/DrawingTestEnv.h"

#include "geom/GeomKernel.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/ScreenGeomServices.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

class ModelSceneTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    InstallScreenGeomServices();
    InstallModelDrawOps();
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
    SetGeomKernel(nullptr);
    DrawingFileTest::TearDown();
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
};
