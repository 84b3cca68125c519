#pragma once
// Drawing-file tests with the program's document parameters: the registry's
// descriptors, one document table current, and the drawing files reading
// and writing it.

#include "io/DrawingTestEnv.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

class DocumentParametersTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previous = SetCurrentParamTable(&table);
  }
  void TearDown() override {
    SetCurrentParamTable(previous);
    FreeParamDescs();
    SetDrawingParameters(nullptr);
    DrawingFileTest::TearDown();
  }

  ParamTable table;
  ParamTable* previous = nullptr;
};
