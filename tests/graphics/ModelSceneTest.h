#pragma once

// A drawing whose model the scene builders can walk: the model kernel with
// the screen's geometry services and the model's drawing, and a document's
// parameters made current for the test.

#include "io/DrawingTestEnv.h"

#include "geom/GeomKernel.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/ScreenGeomServices.h"
#include "support/RegisteredDocument.h"

class ModelSceneTest : public RegisteredDocumentOn<DrawingFileTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn::SetUp();
    InstallScreenGeomServices();
    InstallModelDrawOps();
  }
  void TearDown() override {
    SetGeomKernel(nullptr);
    RegisteredDocumentOn::TearDown();
  }
};
