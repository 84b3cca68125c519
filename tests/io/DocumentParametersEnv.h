#pragma once
// Drawing-file tests with the program's document parameters: the registry's
// descriptors, one document table current, and the drawing files reading
// and writing it.

#include "io/DrawingTestEnv.h"
#include "support/RegisteredDocument.h"

class DocumentParametersTest : public RegisteredDocumentOn<DrawingFileTest> {
 protected:
  void TearDown() override {
    SetDrawingParameters(nullptr);
    RegisteredDocumentOn::TearDown();
  }
};
